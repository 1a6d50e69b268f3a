#ifndef TES_SLIDER_H
#define TES_SLIDER_H

#include "tes_control.h"
#include "tes_typedef.h"

namespace kestrune
{
namespace tessilon
{
// A horizontal or vertical slider between a minimum and a maximum. The position is kept as a
// fraction (the percent) that glides on page steps and wheel turns and jumps while dragged.
class Slider : public Control
{
public:
    Slider();

    Control* clone() override;
    void load(xml::IteratorConst& pTag) override;
    bool acceptEvents(Event& pEvent) override;
    int handleEvent(Event& pEvent) override;
    void draw(Area pLocal, Area pParent, Area pClip) override;
    virtual void setDirection(Direction pDirection);
    virtual float getSize();
    virtual void setSize(float pSize);
    virtual float getPercent(bool pAbsolute);
    virtual void setPercent(float pPercent, bool absolute);
    virtual float getMin();
    virtual void setMin(float pMin);
    virtual float getMax();
    virtual void setMax(float pMax);
    virtual float getValue(bool pAbsolute);
    virtual void setValue(float pValue, bool absolute);

    // The handle for percent pPercent inside pBox (percent 0 at the left or top end).
    Area handleArea(const Area& pBox, float pPercent) const;
    // The 2-pixel groove along the middle of pBox.
    Area grooveArea(const Area& pBox) const;
    // Whether pLocal (in the slider's frame) lies on the handle, widened by 2 pixels along it.
    bool overHandle(const mathbase::Vector2f& pLocal, float pPercent);
    bool isDragged() const { return mClicked; }

private:
    float now();
    float along(const mathbase::Vector2f& pPoint) const;
    float length(const Area& pBox) const;
    void glideBy(float pStep);

    Direction mDirection;
    bool mClicked;
    // Half the handle's length.
    float mSize;
    float mHighlight;
    float mMin;
    float mMax;
    Interval mPercent;
};
}
}

#endif
