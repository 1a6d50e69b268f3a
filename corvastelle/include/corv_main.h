#ifndef CORV_MAIN_H
#define CORV_MAIN_H

#include "am.h"
#include "am_videofile.h"
#include "corv_displayclock.h"
#include "corv_music.h"
#include "corv_playback.h"
#include "corv_settings.h"
#include "dis_listener.h"

#include <map>
#include <memory>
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
class Effect;
class EffectFactoryBase;
class Gui;

// The application: reads the settings, keeps the effect factories and the line-up, opens the
// display and the sound, loads the effect scripts, builds the editor, runs the frame loop and,
// when destroyed after a normal run, writes the settings and the scripts back. It is the
// display's first listener: it draws the effects of each frame, the progress bar, dumps the
// frames and answers the application keys.
//
// Calling order: construct, setup, addFactory..., addEffect..., run, destroy.
class Corvastelle : public display::Listener
{
public:
    Corvastelle();
    ~Corvastelle() override;

    // The letterbox aspect (width / height, 0 or less for none); the settings are read on the
    // first call only.
    void setup(float pAspect);
    // A factory of the same type registered before is replaced.
    void addFactory(const std::string& pType, EffectFactoryBase* pFactory);
    // Null, with "Effect %s not found." logged, when no factory makes that type.
    Effect* addEffect(const std::string& pType, const std::string& pName);
    void run();

    void openDisplay(int pWidth, int pHeight, bool pFullscreen, const std::string& pTitle);
    void openSound(const char* pFilename);
    void openDevices();
    // Writes "setup.local.xml" (when it exists) and every loaded effect script; a failure is
    // logged and the remaining files are still written.
    void saveXml();

    int onKeyDown(const display::KeyEvent& pEvent) override;
    void onResize(int pOldWidth, int pOldHeight) override;
    void onDraw() override;

    // Seeks the timeline (and the music); shows the progress bar.
    void setTime(float pTime) { mPlayback.setTime(pTime); }
    float getDemoLength() const { return mPlayback.getSongLength(); }
    float getSystemTime() const { return mPlayback.getSystemTime(); }
    float getStartTime() const { return mSettings.startTime; }

private:
    void readSettings();
    void drawEffects();
    void dumpFrame();
    void drawOsd();
    // The song ended with looping off: writes back, then ends the process with status 0.
    [[noreturn]] void endRun();
    void closeDump() noexcept;

    // The factories, the effects and the editor live until the process ends: an effect's
    // tracks are its member objects and also children of its box, so it is never destroyed.
    std::map<std::string, EffectFactoryBase*> mFactory;
    std::vector<Effect*> mEffect;
    std::unique_ptr<display::DisplayGL> mDisplay;
    DisplayClock mClock;
    Gui* mGui;
    Settings mSettings;
    // Silent this run: no music, a dump, no device, an undecodable file; never written back.
    bool mNosound;
    Music mMusic;
    Playback mPlayback;
    bool mSetup;
    bool mWrittenBack;
    float mAspect;
    am::ArchiveManager mArchive;
    std::unique_ptr<am::VideoFile> mDumpVideo;
    std::string mDumpName;
    int mDumpedFrames;
    am::Image mDumpImage;
};
}
}

#endif
