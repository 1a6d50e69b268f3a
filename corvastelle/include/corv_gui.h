#ifndef CORV_GUI_H
#define CORV_GUI_H

#include "corv_framespeed.h"
#include "corv_gamepad.h"
#include "dis_listener.h"
#include "tes_callback.h"
#include "tes_ruler.h"
#include "tes_stat.h"
#include "tessilon.h"

#include <vector>

namespace kestrune
{
namespace corvastelle
{
class Corvastelle;
class Effect;

// The editor window: the GUI root with the layout "layout.xml", shown and hidden with Tab, and
// the game pad that seeks the timeline whether the editor is shown or not.
class Gui : public tessilon::Callback, public display::Listener
{
public:
    // The GUI root registers itself with the display; the application registers the editor.
    Gui(display::DisplayGL* pDisplay, Corvastelle* pCorvastelle);

    // Loads the layout, sizes the timeline to the song and takes the first game pad present.
    void setup();
    // Puts the effects' timeline boxes into the layout's "effects" stack, the last one on top,
    // and makes the body tall enough to scroll every box into view.
    void addBoxes(const std::vector<Effect*>& pEffects);
    void controlAction(tessilon::Control* pControl, tessilon::Action pAction) override;
    // Tab toggles the workspace; the key goes on to the GUI root in any case.
    int onKeyDown(const display::KeyEvent& pEvent) override;
    // After the GUI root drew: the ruler's start and play markers, the speed figure and its
    // graph, then the game pad.
    void onDraw() override;
    // Seeks as the game pad's held buttons ask; nothing without a pad.
    virtual void updatePad();

    tessilon::Tessilon* getTessilon() { return &mTessilon; }

private:
    // The control of that id, or null with the missing id logged.
    tessilon::Control* layoutControl(const char* pId);
    void makeRoomFor(tessilon::Control& pBoxes);

    tessilon::Tessilon mTessilon;
    Corvastelle* mCorvastelle;
    tessilon::Ruler* mRuler;
    tessilon::Stat* mStat;
    tessilon::Control* mFps;
    FrameSpeed mSpeed;
    GamePad mPad;
};
}
}

#endif
