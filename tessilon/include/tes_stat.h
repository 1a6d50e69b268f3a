#ifndef TES_STAT_H
#define TES_STAT_H

#include <vector>

#include "tes_control.h"

namespace kestrune
{
namespace tessilon
{
// A scrolling line graph: samples are averaged per interval and the last 2000 averages are
// drawn one pixel apart, newest at the right edge, on a scale that eases toward the largest.
// Hovering shows the value at the mouse's height.
class Stat : public Control
{
public:
    static constexpr size_t historyLength = 2000;

    Stat();

    Control* clone() override;
    void load(xml::IteratorConst& pTag) override;
    void setArea(Area pArea) override;
    using Control::setArea;
    bool acceptEvents(Event& pEvent) override;
    int handleEvent(Event& pEvent) override;
    void draw(Area pLocal, Area pParent, Area pClip) override;
    virtual void addValue(float pValue);
    virtual void setInterval(float pInterval);

    // Closes the collected interval when it is over, by the display's clock.
    void evaluate();
    void evaluateAt(float pTime);
    // One drawn frame's step of the scale toward the largest kept value.
    void easeScale();
    // The window position of history element pIndex in the graph box pLocal.
    mathbase::Vector2f graphPoint(size_t pIndex, const Area& pLocal) const;
    // Moves pPosition so that a text of half length pHalfLength stays inside pLocal.
    static mathbase::Vector2f keepTextInside(mathbase::Vector2f pPosition, const Area& pLocal, float pHalfLength,
                                             float pHalfCharHeight);

    const std::vector<float>& getHistory() const { return mValue; }
    float getValueMax() const { return mValueMax; }
    float getValueMaxWannabe() const { return mValueMaxWannabe; }
    float getCurrent() const { return mCurrent; }
    const mathbase::Vector2f& getMousePos() const { return mMousePos; }

private:
    float mInterval;
    float mStartTime;
    float lTime;
    mathbase::Vector2f mMousePos;
    float mCurrent;
    std::vector<float> mValue;
    float mCurrentValue;
    float mCurrentIndex;
    float mValueMax;
    float mValueMaxWannabe;
};
}
}

#endif
