#ifndef TES_RADIOBUTTON_H
#define TES_RADIOBUTTON_H

#include <string>
#include <vector>

#include "tes_control.h"

namespace kestrune
{
namespace tessilon
{
// A vertical list of named options, one row each. In radio mode the last clicked option is the
// chosen one; in checkbox mode every option is switched on and off by itself.
class RadioButton : public Control
{
public:
    struct BoxData
    {
        std::string name;
        bool on;
    };

    static const uint32 none = uint32(-1);

    RadioButton();

    Control* clone() override;
    void load(xml::IteratorConst& pTag) override;
    int handleEvent(Event& pEvent) override;
    void draw(Area pLocal, Area pParent, Area pClip) override;
    virtual void setCheckbox();
    virtual void setRadiobutton();
    // The name of the chosen option; empty when there is none.
    virtual std::string getSelected();
    virtual void setSelected(std::string pSelect, bool pSelected);
    // The checkbox state of the first option named pName.
    virtual bool getSelected(const std::string& pName);
    virtual void addOption(const std::string& pName, bool pSet);
    virtual void clearOptions();

    // The row at pLocal.y (in the control's frame), or -1.
    int32 rowAt(const mathbase::Vector2f& pLocal);
    // The indicator box of row pRow for a control whose rectangle starts at pOrigin.
    Area indicatorArea(const mathbase::Vector2f& pOrigin, int32 pRow);
    int32 getOptionMouseOver() const { return mOptionMouseOver; }
    const std::vector<BoxData>& getOptions() const { return mOption; }

protected:
    // One row per option, as high as the font's glyph cell.
    virtual float rowHeight();

    bool mCheckbox;

private:
    bool isMarked(size_t pIndex) const;
    void drawIndicator(const Area& pBox);

    std::vector<BoxData> mOption;
    uint32 mSelected;
    int32 mOptionMouseOver;
    int32 mOptionMouseDown;
};
}
}

#endif
