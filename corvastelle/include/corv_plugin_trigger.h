#ifndef CORV_PLUGIN_TRIGGER_H
#define CORV_PLUGIN_TRIGGER_H

#include "corv_plugin.h"
#include "kst_system.h"
#include "mb_vector2.h"
#include "tes_context.h"
#include "tes_control.h"

#include <vector>

namespace kestrune
{
namespace corvastelle
{
// The event track of an effect: series of equally spaced hits in effect-local seconds. Each
// frame update(t) counts the hits that fell since the previous frame and get(t) reports them.
// In the timeline box it is a bar with a tick per hit; the first series can be moved, stretched
// and cut to length with the mouse.
class Trigger : public PluginBase, public tessilon::Control
{
public:
    struct ActionData
    {
        // Effect-local time of the first hit.
        float mStart;
        float mDelay;
        uint32 mRepeat;
        // Hits counted in the current pass.
        uint32 mCount;
    };

    // Starts with the one default series a script without any gives, so that a track saved
    // before it had a script reads back as it was.
    Trigger();
    ~Trigger() override;

    tessilon::Control* getControl() override;
    // Replaces the actions by the element's (one default action when it has none); every action
    // is kept. A start or delay that is not finite and a repeat that is negative or past uint32
    // read as the default action's, and a delay of 0 or less is raised to the editor's minimum,
    // each with a warning.
    void load(xml::IteratorConst& pElement) override;
    void save(xml::Iterator& pElement) override;
    void setupControl(float pWidth) override;
    void update(float pTime) override;

    // Tracks are never cloned: the control part itself.
    tessilon::Control* clone() override;
    // The hits counted by the last update, 0 for a time before it.
    virtual uint32 get(float pTime) const;
    bool acceptEvents(tessilon::Event& pEvent) override;
    int handleEvent(tessilon::Event& pEvent) override;
    void draw(tessilon::Area pLocal, tessilon::Area pParent, tessilon::Area pClip) override;

    const std::vector<ActionData>& getActions() const { return mAction; }
    // Flash level of the bar: 1 in the frame of a hit, fading to 0 in 0.2 s.
    float getFlash() const { return mDiff; }
    int32 getHighlight() const { return mHighlight; }
    bool isPushed() const { return mPushed; }

private:
    void dragTo(const tessilon::Event& pEvent);
    void openMenu(const tessilon::Event& pEvent);
    void drawTick(const ActionData& pAction, uint32 pIndex, const tessilon::Area& pLocal);

    std::vector<ActionData> mAction;
    float mLastTime;
    uint32 mCurrent;
    float mDiff;
    float mHit;
    int32 mHighlight;
    bool mPushed;
    tessilon::Context mContext;
    mathbase::Vector2f mStretchPos;
};
}
}

#endif
