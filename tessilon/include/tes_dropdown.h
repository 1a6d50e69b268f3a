#ifndef TES_DROPDOWN_H
#define TES_DROPDOWN_H

#include <string>

#include "tes_context.h"
#include "tes_control.h"

namespace kestrune
{
namespace tessilon
{
// A one-line value picker: shows the current value (its caption) and opens a popup of the
// options right below itself. Choosing another option reports ACTION_DROPDOWN_CHANGED.
class Dropdown : public Control
{
public:
    Dropdown();

    Control* clone() override;
    void load(xml::IteratorConst& pTag) override;
    bool acceptEvents(Event& pEvent) override;
    int handleEvent(Event& pEvent) override;
    void draw(Area pLocal, Area pParent, Area pClip) override;
    virtual void deleteOptions();
    // The first option added to an empty dropdown becomes its value.
    virtual void addOption(std::string pOption, std::string pId);
    virtual void setOption(std::string pOption, int32 pIndex);
    virtual std::string getSelectedValue();
    virtual void setSelectedValue(std::string pValue);
    virtual std::string getSelectedId();
    virtual int getSelectedIndex();
    virtual void setSelectedIndex(int pIndex);

    Context& getPopup() { return mContext; }

private:
    void open();
    void choose(const std::string& pAction);

    int mIndex;
    Context mContext;
};
}
}

#endif
