/*
 * Runs the demo from settings to shutdown. setup reads the settings, addFactory and addEffect fill
 * the effect list, and run opens the devices, loads the effects, builds the gui and then blocks in
 * the display's loop. That loop calls back into onDraw, which advances the playback and draws the
 * effects active at the current time. Settings and effect scripts are written back once, either
 * when the song ends or in the destructor.
 */
#include "corv_main.h"

#include "corv_console.h"
#include "corv_effect.h"
#include "corv_factory.h"
#include "corv_gui.h"
#include "corv_keys.h"
#include "corv_letterbox.h"
#include "corv_settingsfile.h"
#include "dis_display.h"
#include "kst_system.h"

#include <cstdlib>

namespace kestrune
{
namespace corvastelle
{
namespace
{
// Objects that live until the process ends stay reachable from here, so that leak checkers
// do not take them for lost.
template <class T>
T* keepForProcess(T* pObject)
{
    // The list itself is on the heap and never deleted: a plain static vector would be destroyed
    // at exit and drop its pointers.
    static std::vector<T*>* kept = new std::vector<T*>;
    kept->push_back(pObject);
    return pObject;
}

// Both ends are strict: an effect never runs at exactly its start or end, nor at a NaN time.
bool isActiveAt(Effect& pEffect, float pTime)
{
    return pEffect.mStart < pTime && pTime < pEffect.mEnd && !pEffect.getInactive();
}
}

Corvastelle::Corvastelle()
    : mGui(nullptr),
      mNosound(false),
      mPlayback(mSettings, mClock),
      mSetup(false),
      mWrittenBack(false),
      mAspect(-1.0f),
      mDumpedFrames(0)
{
}

Corvastelle::~Corvastelle()
{
    // Saving comes first, while everything it reads still exists. After endRun both calls find
    // their work done and do nothing.
    if (mSetup)
        saveXml();
    closeDump();
    mDisplay.reset();
    mDumpImage.release();
}

void Corvastelle::setup(float pAspect)
{
    mAspect = pAspect;
    // The aspect can be changed by every call, but the settings are read only once. A failed load
    // leaves mSetup false, which makes run return at once and keeps the destructor from saving.
    if (mSetup)
        return;
    mArchive.addArchive("./");
    std::optional<Settings> settings = SettingsFile::load(mArchive);
    if (!settings)
        return;
    mSettings = *settings;
    readSettings();
    mSetup = true;
}

void Corvastelle::readSettings()
{
    // The archives come before the dumps because the dump's video file is created through
    // mArchive.
    for (const std::string& path : mSettings.archives)
    {
        KST_LOG("log", "app", "Corvastelle: Adding archive: %s\n", path.c_str());
        mArchive.addArchive(path);
    }
    for (const DumpSettings& dump : mSettings.dumps)
    {
        am::VideoFile::Format format;
        format.frameRate = static_cast<int>(dump.rate);
        format.frameRateBase = 1;
        // The last dump element is the one that writes; the ones before it write nothing.
        mDumpVideo.reset(am::VideoFile::createForWrite(dump.name, format, &mArchive));
        mDumpName = dump.name;
        mPlayback.setDumpRate(dump.rate);
        KST_LOG("log", "app", "Dumping to '%s' (rate='%f'fps)", dump.name.c_str(), static_cast<double>(dump.rate));
    }
    // A run is silent for its own reasons too (a dump, no music to play); the stored mute
    // value stays what the settings and the m key make it.
    mNosound = mSettings.noSound || mDumpVideo || !mSettings.foundMusic || mSettings.musicFilename.empty();
}

void Corvastelle::addFactory(const std::string& pType, EffectFactoryBase* pFactory)
{
    // Registering a type again replaces the factory for later effects; the earlier factory stays
    // allocated.
    mFactory[pType] = keepForProcess(pFactory);
}

Effect* Corvastelle::addEffect(const std::string& pType, const std::string& pName)
{
    auto factory = mFactory.find(pType);
    if (factory == mFactory.end())
    {
        KST_LOG("log", "app", "Effect %s not found.", pType.c_str());
        return nullptr;
    }
    Effect* effect = keepForProcess(factory->second->create());
    effect->mType = pType;
    effect->mName = pName;
    // This span of 0 to 10 s holds until something else sets the times.
    effect->mStart = 0.0f;
    effect->mEnd = 10.0f;
    mEffect.push_back(effect);
    return effect;
}

void Corvastelle::openDevices()
{
    // Without display settings mDisplay stays null, and run then returns before it loads any
    // effect.
    if (mSettings.foundDisplay)
        openDisplay(mSettings.width, mSettings.height, mSettings.fullscreen, mSettings.title);
    if (!mNosound)
        openSound(mSettings.musicFilename.c_str());
}

void Corvastelle::run()
{
    if (!mSetup)
        return;
    openDevices();
    if (!mDisplay)
        return;
    // The effects need the open display, and loading them before the music starts keeps a slow
    // load from running over the song.
    for (Effect* effect : mEffect)
        effect->load(mDisplay.get());
    if (!mNosound)
        mPlayback.startMusic(mMusic);

    printConsoleLine("\nLoading gui");
    mGui = keepForProcess(new Gui(mDisplay.get(), this));
    mDisplay->addListener(mGui);
    mGui->setup();
    mGui->addBoxes(mEffect);
    for (Effect* effect : mEffect)
        effect->setup();
    printConsoleLine("\n---");

    // This has to come last: it puts music and clock at the start time, so the time spent on the
    // gui and the effects' setup is not lost from the timeline.
    mPlayback.start();
    mDisplay->updateBlocking();
}

void Corvastelle::openDisplay(int pWidth, int pHeight, bool pFullscreen, const std::string& pTitle)
{
    display::WindowMode mode(pTitle, pWidth, pHeight, pFullscreen);
    mode.canResize = true;
    mDisplay.reset(display::DisplayGL::create());
    mDisplay->addListener(this);
    if (mDumpVideo)
    {
        // A dump hands its own rate to the display, matching Playback::updateTime, which moves the
        // timeline by 1 / rate per frame however long drawing takes.
        mode.fps = mPlayback.getDumpRate();
        mode.fpsMode = display::WindowMode::FPS_DELTA;
        if (mDumpImage.isNull())
        {
            // The video is attached to this one image, so later size changes resize it in
            // dumpFrame and do not replace it.
            mDumpImage.assign(new am::ImageObject(pWidth, pHeight, nullptr, nullptr, ""));
            mDumpVideo->attach(mDumpImage);
        }
    }
    else
    {
        mode.fpsMode = mSettings.vsync ? display::WindowMode::FPS_VSYNC : display::WindowMode::FPS_VARIABLE;
    }
    mDisplay->open(mode);
    mDisplay->setArchive(&mArchive);
}

void Corvastelle::openSound(const char* pFilename)
{
    if (mNosound)
        return;
    am::File file = mArchive.readFile(pFilename, -1);
    // A music file that cannot be read ends the start with an exception, while a song that fails
    // to set up only makes the run silent.
    if (file.isNull())
        throw Exception("Could not open the file '%s'!", pFilename);
    mNosound = !mMusic.setup(file);
}

void Corvastelle::saveXml()
{
    if (mWrittenBack)
        return;
    // Set before the attempt, so a failed write is not tried again by the destructor after endRun.
    mWrittenBack = true;
    try
    {
        // If save returns false, the effect scripts are left alone too; an exception is logged and
        // the scripts are still written.
        if (!SettingsFile::save(mArchive, mSettings))
            return;
    }
    catch (const std::exception& e)
    {
        KST_LOG("error", "app", "Corvastelle: the settings were not written back: %s", e.what());
    }
    for (Effect* effect : mEffect)
    {
        // An effect that is not loaded keeps its script as it is on disk, so default values do not
        // replace it.
        if (!effect->isLoaded())
            continue;
        // Each effect has its own try block, so one failing script does not cost the others
        // theirs, and nothing is thrown out of the destructor.
        try
        {
            effect->save();
        }
        catch (const std::exception& e)
        {
            KST_LOG("error", "app", "Corvastelle: the script of %s was not written back: %s", effect->mName.c_str(),
                    e.what());
        }
    }
}

void Corvastelle::closeDump() noexcept
{
    if (!mDumpVideo)
        return;
    try
    {
        mDumpVideo->close();
        if (mDumpedFrames > 0)
            printConsoleLine(("Dumped " + std::to_string(mDumpedFrames) + " frames as '" + mDumpName +
                              "', numbered from 000000")
                                 .c_str());
    }
    catch (const std::exception& e)
    {
        KST_LOG("error", "app", "Corvastelle: the frame dump did not finish: %s", e.what());
    }
    // Reset even when closing failed, so a second call returns at the top.
    mDumpVideo.reset();
}

int Corvastelle::onKeyDown(const display::KeyEvent& pEvent)
{
    return applyKey(mPlayback, pEvent);
}

void Corvastelle::onResize(int, int)
{
    // The negated test also turns away NaN. The initial aspect of -1 therefore leaves the
    // display's active resolution alone.
    if (!(mAspect > 0.0f) || !mDisplay)
        return;
    const display::WindowMode& mode = mDisplay->getWindowMode();
    const Resolution active = letterbox(mode.width, mode.height, mAspect);
    mDisplay->setActiveResolution(active.width, active.height);
}

void Corvastelle::onDraw()
{
    // The song is checked before the time is updated, so a looped song already draws this frame
    // from its beginning.
    if (mPlayback.checkSong() == Playback::SongState::Ended)
        endRun();
    mPlayback.updateTime();
    drawEffects();
    mPlayback.finishFrame();
    // The frame is captured before the bar is drawn, which keeps the bar out of the dumped
    // pictures.
    if (mDumpVideo)
        dumpFrame();
    if (mPlayback.isOsdShown())
    {
        mDisplay->resetStates();
        drawOsd();
    }
}

void Corvastelle::drawEffects()
{
    const float t = mPlayback.getSystemTime();
    const float delta = t - mPlayback.getLastTime();
    // The list is read again on every step: an effect may add to it.
    for (size_t i = 0; i < mEffect.size(); ++i)
    {
        Effect& effect = *mEffect[i];
        if (!isActiveAt(effect, t))
            continue;
        // Effects get time relative to their own start, plus progress from 0 to 1: for a span of
        // 10 to 30 at t = 15, local is 5 and progress 0.25.
        const float local = t - effect.mStart;
        effect.update(local);
        effect.draw(local, delta, local / (effect.mEnd - effect.mStart));
    }
}

void Corvastelle::dumpFrame()
{
    const display::WindowMode& mode = mDisplay->getWindowMode();
    if (mDumpImage->getWidth() != mode.width || mDumpImage->getHeight() != mode.height)
    {
        KST_LOG("log", "app", "Dumping: the window is now %dx%d, the frames follow it", mode.width, mode.height);
        mDumpImage->resize(mode.width, mode.height);
    }
    mDisplay->getScreenShot(mDumpImage);
    mDumpVideo->writeFrame();
    ++mDumpedFrames;
}

void Corvastelle::endRun()
{
    // std::exit does not destroy local objects, so the destructor cannot be relied on to save and
    // to close the dump.
    saveXml();
    closeDump();
    std::exit(0);
}
}
}
