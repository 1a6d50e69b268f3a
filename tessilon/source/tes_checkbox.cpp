/*
 * Sets up a checkbox by turning mCheckbox on in the constructor.
 */
#include "tes_checkbox.h"

namespace kestrune
{
namespace tessilon
{
Checkbox::Checkbox()
{
    mType = mId = "checkbox";
    mCheckbox = true;
}

Control* Checkbox::clone()
{
    return new Checkbox();
}
}
}
