#ifndef CORV_GUI_H
#define CORV_GUI_H

#include "corv_framespeed.h"
#include "dis_listener.h"
#include "tes_callback.h"
#include "tes_ruler.h"
#include "tes_stat.h"
#include "tessilon.h"

namespace kestrune
{
namespace corvastelle
{
class Corvastelle;

// The editor window: the GUI root with the layout "layout.xml", shown and hidden with Tab.
class Gui : public display::Listener, public tessilon::Callback
{
public:
    // The GUI root registers itself with the display; the application registers the editor.
    Gui(display::DisplayGL* pDisplay, Corvastelle* pCorvastelle);

    // Loads the layout and sizes the timeline to the song.
    void setup();
    void controlAction(tessilon::Control* pControl, tessilon::Action pAction) override;
    // Tab toggles the workspace; the key goes on to the GUI root in any case.
    int onKeyDown(const display::KeyEvent& pEvent) override;
    // After the GUI root drew: the ruler's start and play markers, the speed figure and its graph.
    void onDraw() override;

    tessilon::Tessilon* getTessilon() { return &mTessilon; }

private:
    // The control of that id, or null with the missing id logged.
    tessilon::Control* layoutControl(const char* pId);

    tessilon::Tessilon mTessilon;
    Corvastelle* mCorvastelle;
    tessilon::Ruler* mRuler;
    tessilon::Stat* mStat;
    tessilon::Control* mFps;
    FrameSpeed mSpeed;
};
}
}

#endif
