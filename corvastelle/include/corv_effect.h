#ifndef CORV_EFFECT_H
#define CORV_EFFECT_H

#include "corv_effectscript.h"
#include "tes_context.h"
#include "tes_layout_stack.h"

#include <string>
#include <vector>

namespace kestrune
{
namespace display
{
class DisplayGL;
}

namespace corvastelle
{
class PluginBase;

// A visual effect on the timeline: a span of seconds with GL set-up and drawing, a list of
// animation tracks kept in its script file, and its own timeline box in the editor (10 pixels
// a second, a 20-pixel header with draggable edges and body, a right-button menu).
// An effect class that overrides draw(pTimer, pDelta, pPercent) adds `using Effect::draw;`,
// so that the box's own drawing stays visible beside it.
class Effect : public tessilon::LayoutStack
{
public:
    Effect();
    ~Effect() override;

    using tessilon::LayoutStack::load;

    // Effects are made by their factories, never by the GUI's control factory.
    tessilon::Control* clone() override;
    // A locked box occupies only its header strip.
    tessilon::Area getOccupiedArea() override;
    bool acceptEvents(tessilon::Event& pEvent) override;
    int handleEvent(tessilon::Event& pEvent) override;
    void draw(tessilon::Area pLocal, tessilon::Area pParent, tessilon::Area pClip) override;

    // Creates the effect's textures, shaders and render targets through mDisplay.
    virtual void setup() = 0;
    // Effect-local time: seconds from mStart.
    virtual void update(float pTime);
    virtual void draw(float pTimer, float pDelta, float pPercent) = 0;
    virtual void updatePlugins();

    // Prints the registration; a track must be registered before load.
    void addPlugin(const std::string& pName, PluginBase& pPlugin);
    // Reads "script/<type>.<name>.xml" from the working directory; a missing script keeps the
    // defaults, a malformed one throws.
    void load(display::DisplayGL* pDisplay);
    // Rewrites the script whole (creating it, and its folder, when missing). A script of
    // another kind found by load is left untouched. Write failures throw.
    void save();
    // Builds the timeline box once it sits in the editor's "effects" stack.
    void setupControl();

    // Whether load ran in this run: only such scripts are written back.
    bool isLoaded() const { return mLoaded; }
    bool isLocked() const { return mLocked; }

    // Shadows the control's own type: this is the factory key.
    std::string mType;
    std::string mName;
    std::string mFilename;
    float mStart;
    float mEnd;
    display::DisplayGL* mDisplay;

protected:
    std::vector<PluginBase*> mPlugin;

private:
    void applyDrag(const tessilon::Event& pEvent);
    void applyMenuChoice(const std::string& pAction);
    bool isFocusedChild();

    // The tracks' controls sit among the box's children but are members of the effect.
    std::vector<tessilon::Control*> mTrackControls;
    int mMouseOverIndex;
    bool mMouseDown;
    tessilon::Context mContext;
    bool mLocked;
    bool mLoaded;
    ScriptStatus mScriptStatus;
};
}
}

#endif
