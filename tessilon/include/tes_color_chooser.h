#ifndef TES_COLOR_CHOOSER_H
#define TES_COLOR_CHOOSER_H

#include "mb_vector3.h"
#include "tes_color_chooser_wheel.h"
#include "tes_flow.h"

namespace kestrune
{
namespace tessilon
{
class Slider;

// The row of the chooser: the strip with a 16-pixel vertical slider for the grey at its right.
class ColorChooserFrame : public Flow
{
public:
    ColorChooserFrame();

    Control* clone() override;
    void deleteControl(uint32 pIndex) override;
    void deleteControls() override;
    // The frame, the strip and the slider all report to pCallback.
    void setCallback(Callback* pCallback) override;

    // Null once deleted.
    ColorChooserWheel* getWheel() { return mWheel; }
    Slider* getSlider() { return mSlider; }

private:
    ColorChooserWheel* mWheel;
    Slider* mSlider;
};

// The empty row under the strip, zero pixels high.
class ColorChooserStatFrame : public Control
{
public:
    Control* clone() override;
};

// Picks an RGB colour on a strip of hues that fades downward into a grey set by a slider.
// Every pick and slider change ends in one ACTION_COLOR from the chooser.
class ColorChooser : public Flow, public Callback
{
public:
    ColorChooser();

    Control* clone() override;
    void load(xml::IteratorConst& pTag) override;
    void deleteControl(uint32 pIndex) override;
    void deleteControls() override;
    void draw(Area pLocal, Area pParent, Area pClip) override;
    void controlAction(Control* pControl, Action pAction) override;

    // Black once the strip is gone.
    mathbase::Vector3f getColor();
    ColorChooserWheel* getWheel();
    ColorChooserFrame* getFrame() { return mFrame; }
    ColorChooserStatFrame* getStatFrame() { return mStatFrame; }

private:
    ColorChooserFrame* mFrame;
    ColorChooserStatFrame* mStatFrame;
};
}
}

#endif
