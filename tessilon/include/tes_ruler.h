#ifndef TES_RULER_H
#define TES_RULER_H

#include <vector>

#include "tes_frame.h"

namespace kestrune
{
namespace tessilon
{
// A horizontal time scale: a strip of minor and major ticks with a number at every major tick,
// above a content frame that holds the measured controls. It follows the mouse with a line and
// draws two marker lines its owner sets.
class Ruler : public Frame
{
public:
    Ruler();

    Control* clone() override;
    void load(xml::IteratorConst& pTag) override;
    using Control::setArea;
    void setArea() override;
    // Both go to the content frame, so the ruler keeps its one child.
    void addControl(Control* pControl, int32 pIndex) override;
    void deleteControl(uint32 pIndex) override;
    void deleteControls() override;
    int handleEvent(Event& pEvent) override;
    void draw(Area pLocal, Area pParent, Area pClip) override;
    virtual void setScale(float pScale);
    virtual void setInterval(float pInterval);
    virtual void setSubIntervals(float pSubIntervals);
    // A marker is drawn only at a position above 0, in pixels from the ruler's left edge.
    virtual void setShadow(float pShadow);
    virtual void setShadow2(float pShadow);

    float minorStep() const { return mInterval / mScale / mSubIntervals; }
    float majorStep() const { return mInterval / mScale; }
    // 0, step, 2 step, ... below pWidth, accumulated as the drawing does; none for a step under
    // half a pixel.
    static std::vector<float> tickPositions(float pStep, float pWidth);
    // Labels vanish within 30 pixels of the mouse line and are full from 50 pixels on.
    static float labelAlpha(float pMouseX, float pLabelX);
    // The y of a label over a major tick, never above the strip.
    float labelY(float pTop, float pHalfCharHeight) const;
    float getMouseX() const { return mX; }
    Frame* getFrame() { return mFrame; }

private:
    void drawTicks(const Area& pLocal, float pStep, float pHeight);
    void drawMarker(const Area& pWorld, float pX, const mathbase::Vector4f& pColor1, const mathbase::Vector4f& pColor2);

    Frame* mFrame;
    float mScale;
    float mInterval;
    float mSubIntervals;
    float mHeight;
    float mX;
    float mShadowX;
    float mShadowX2;
};
}
}

#endif
