#ifndef TES_COLOR_CHOOSER_WHEEL_H
#define TES_COLOR_CHOOSER_WHEEL_H

#include "mb_vector3.h"
#include "tes_control.h"

namespace kestrune
{
namespace tessilon
{
// The colour strip: six segments of fully saturated hues from left to right, fading downward
// into a grey of level mIntensity. A press or drag picks the colour under the mouse.
class ColorChooserWheel : public Control
{
public:
    static constexpr int segmentCount = 6;

    ColorChooserWheel();

    Control* clone() override;
    bool acceptEvents(Event& pEvent) override;
    int handleEvent(Event& pEvent) override;
    void draw(Area pLocal, Area pParent, Area pClip) override;

    mathbase::Vector3f getColor() const { return mCurrentColor; }
    void setIntensity(float pIntensity) { mIntensity = pIntensity; }
    float getIntensity() const { return mIntensity; }
    const mathbase::Vector2f& getClickedPos() const { return mClickedPos; }
    bool isClicked() const { return mClicked; }

    // Where segment pSegment of a strip pWidth pixels wide starts.
    static float segmentStart(int pSegment, float pWidth);
    // The hue a fraction pT into segment pSegment (pT is not clamped).
    static mathbase::Vector3f segmentHue(int pSegment, float pT);
    // The colour at pPosition of a pWidth by pHeight strip whose bottom is grey pIntensity; false,
    // leaving pColor, when the point lies in no segment or the strip has no size.
    static bool colorAt(const mathbase::Vector2f& pPosition, float pWidth, float pHeight, float pIntensity,
                        mathbase::Vector3f& pColor);

private:
    void pick(const mathbase::Vector2f& pPosition);
    void updateColor(float pWidth, float pHeight);

    float mIntensity;
    mathbase::Vector2f mClickedPos;
    mathbase::Vector3f mCurrentColor;
    bool mClicked;
};
}
}

#endif
