#ifndef TES_CHECKBOX_H
#define TES_CHECKBOX_H

#include "tes_radiobutton.h"

namespace kestrune
{
namespace tessilon
{
// A list of options that starts in checkbox mode.
class Checkbox : public RadioButton
{
public:
    Checkbox();

    Control* clone() override;
};
}
}

#endif
