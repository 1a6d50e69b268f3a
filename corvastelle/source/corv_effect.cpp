/*
 * Holds one effect's time span, flags and tracks, and is also the timeline box that edits them.
 * Tracks are registered by address first; load then fills them and the span from the script,
 * setupControl builds the box from the result, and save writes the same state back. Mouse events
 * go to the child controls first, and what they leave moves or stretches the box. After a drag the
 * box's pixel edges decide the new start and end, and the tracks are laid out again.
 */
#include "corv_effect.h"

#include "am.h"
#include "corv_console.h"
#include "corv_effectbox.h"
#include "corv_plugin.h"
#include "dis_font.h"
#include "kst_system.h"
#include "tes_container.h"
#include "tes_render.h"

#include <algorithm>

namespace kestrune
{
namespace corvastelle
{
namespace
{
// Scripts come from the working directory only, never from the settings' archives.
void openWorkingDirectory(am::ArchiveManager& pArchive)
{
    pArchive.addArchive("./");
}
}

Effect::Effect()
    : mStart(0.0f),
      mEnd(10.0f),
      mDisplay(nullptr),
      mMouseOverIndex(effectbox::PART_NONE),
      mMouseDown(false),
      mLocked(false),
      mLoaded(false),
      mScriptStatus(ScriptStatus::Missing)
{
    mContext.deleteOptions();
    // The choice comes back with "context." in front, so applyMenuChoice must be changed along
    // with these captions.
    mContext.addOption("on/off", "");
    mContext.addOption("lock/unlock", "");
}

Effect::~Effect()
{
    // The tracks went with the derived effect's members: the box must not delete them.
    for (tessilon::Control* control : mTrackControls)
    {
        // The derived part is already destroyed here, so the pointers are only compared, never
        // followed.
        mChild.erase(std::remove(mChild.begin(), mChild.end(), control), mChild.end());
        mOrder.erase(std::remove(mOrder.begin(), mOrder.end(), control), mOrder.end());
        if (mFocus == control)
            mFocus = nullptr;
    }
}

tessilon::Control* Effect::clone()
{
    // A member-wise copy would be wrong: mPlugin would still point at this object's tracks.
    return nullptr;
}

tessilon::Area Effect::getOccupiedArea()
{
    // Locking folds the box to its header. setupControl takes the box's height from here too, so
    // an effect loaded as locked starts folded.
    if (mLocked)
        return effectbox::headerStrip(mArea);
    return Control::getOccupiedArea();
}

bool Effect::acceptEvents(tessilon::Event& pEvent)
{
    // A hovered part keeps events coming when the base class declines them, so a drag that outruns
    // the box still gets its moves and the button's release.
    return Control::acceptEvents(pEvent) || mMouseOverIndex > effectbox::PART_NONE;
}

void Effect::update(float pTime)
{
    for (PluginBase* plugin : mPlugin)
        plugin->update(pTime);
}

// Needed after each change of the box's width, because the tracks place their keys and hits by it.
void Effect::updatePlugins()
{
    for (PluginBase* plugin : mPlugin)
        plugin->setupControl(mArea.getWidth());
    recalculate(true);
}

void Effect::addPlugin(const std::string& pName, PluginBase& pPlugin)
{
    printConsoleLine(("Adding " + pName + " to list of plugins").c_str());
    pPlugin.mName = pName;
    mPlugin.push_back(&pPlugin);
}

void Effect::load(display::DisplayGL* pDisplay)
{
    mDisplay = pDisplay;
    am::ArchiveManager workingDirectory;
    openWorkingDirectory(workingDirectory);
    mFilename = scriptFilename(mType, mName);
    KST_LOG("log", "app", "effect::load: filename: %s\n", mFilename.c_str());
    // The members are copied back only after the read returns, so an exception leaves the span,
    // the flags and mLoaded as they were.
    ScriptState state{getInactive(), mLocked, mStart, mEnd};
    mScriptStatus = readEffectScript(workingDirectory, mFilename, state, mPlugin);
    mLoaded = true;
    setInactive(state.inactive);
    mLocked = state.locked;
    mStart = state.start;
    mEnd = state.end;
}

void Effect::save()
{
    mFilename = scriptFilename(mType, mName);
    KST_LOG("log", "app", "effect::save: filename: %s\n", mFilename.c_str());
    // This is the status found by the last load; the file is not examined again. An effect that
    // was never loaded counts as Missing and is written.
    if (mScriptStatus == ScriptStatus::Foreign)
    {
        KST_LOG("log", "app", "effect::save: '%s' is no effect script, left as it is\n", mFilename.c_str());
        return;
    }
    am::ArchiveManager workingDirectory;
    openWorkingDirectory(workingDirectory);
    writeEffectScript(workingDirectory, mFilename, ScriptState{getInactive(), mLocked, mStart, mEnd}, mPlugin);
}

void Effect::setupControl()
{
    xml::IteratorConst style = getStyle("effect");
    if (++style)
        loadStyle(style);
    setArea(tessilon::Area(0, 0, 0, 0));
    tessilon::Container* header = new tessilon::Container;
    header->setCaption("hej");
    header->setArea(tessilon::Area(0, 0, 200, effectbox::kHeaderHeight));
    // The box deletes its children, which suits this allocated header. The track controls are
    // members of the effect, so they are also noted in mTrackControls for the destructor to take
    // out. A second call would add everything again.
    addControl(header, 0);
    for (PluginBase* plugin : mPlugin)
    {
        tessilon::Control* control = plugin->getControl();
        addControl(control, 0);
        mTrackControls.push_back(control);
    }
    const tessilon::Area occupied = getOccupiedArea();
    // Height comes from the children, width from the time span: at 10 pixels a second, 0 to 10 s
    // is 100 pixels.
    setArea(effectbox::spanArea(mStart, mEnd, occupied.mMin.y, occupied.mMax.y));
    updatePlugins();
}

int Effect::handleEvent(tessilon::Event& pEvent)
{
    // In the parent's frame, as the box's own area is.
    const mathbase::Vector2f mouse = pEvent.mousePos;
    const tessilon::Area box = mArea;
    if (pEvent.type == "reset" && !mMouseDown)
        mMouseOverIndex = effectbox::PART_NONE;
    // Runs before the box's own handling, so a press that a track uses does not also start
    // dragging the box.
    const int result = Control::handleEvent(pEvent);
    if (result != 0)
        return result;
    const bool inHeader = mouse.y < box.mMin.y + effectbox::kHeaderHeight;
    if (pEvent.type == "mousemove" && !mLocked)
    {
        // The hovered part is not recomputed while the button is down, so a drag keeps the part it
        // began with.
        if (mMouseDown)
            applyDrag(pEvent);
        else
            mMouseOverIndex = effectbox::hoverPart(box, mouse, getMouseOver());
    }
    else if (pEvent.type == "mousedown" && pEvent.button == display::MOUSE_LEFT && getMouseOver())
    {
        if (box.isInside(mouse) && inHeader)
            mMouseDown = true;
    }
    else if (pEvent.type == "mousedown" && pEvent.button == display::MOUSE_RIGHT && inHeader)
    {
        const tessilon::Area menu = mContext.getArea();
        // Moves the menu's corner to the mouse and keeps its size: 80 by 40 at (300, 200) ends at
        // (380, 240).
        mContext.setArea(tessilon::Area(pEvent.mousePosWorld, pEvent.mousePosWorld + menu.getSize()));
        setContext(&mContext);
    }
    else if (pEvent.type == "mouseup" && pEvent.button == display::MOUSE_LEFT)
    {
        mMouseDown = false;
    }
    else if (pEvent.type == "context")
    {
        applyMenuChoice(pEvent.action);
    }
    return 0;
}

void Effect::applyDrag(const tessilon::Event& pEvent)
{
    setArea(effectbox::drag(mArea, mMouseOverIndex, pEvent.mouseDelta.x, pEvent.shift()));
    // The times follow the area, not the reverse: an edge moved 30 pixels shifts its time by 3 s.
    mStart = effectbox::secondsAt(mArea.mMin.x);
    mEnd = effectbox::secondsAt(mArea.mMax.x);
    updatePlugins();
}

void Effect::applyMenuChoice(const std::string& pAction)
{
    if (pAction == "context.on/off")
    {
        setInactive(!getInactive());
    }
    else if (pAction == "context.lock/unlock")
    {
        mLocked = !mLocked;
        // Locking changes the occupied area, so a new layout is due; switching on or off changes
        // no size.
        updatePlugins();
    }
}

bool Effect::isFocusedChild()
{
    return mParent && mParent->getFocus() == this;
}

void Effect::draw(tessilon::Area pLocal, tessilon::Area pParent, tessilon::Area pClip)
{
    tessilon::Render& render = getRender();
    const tessilon::Control::style& colors = mStyle;
    const bool focused = isFocusedChild();

    render.setColor(colors.mCaption.mBorder1, colors.mCaption.mBorder2);
    render.drawBox(pLocal, 0);
    render.setColor(colors.mBack.mBorder1, colors.mBack.mBorder2);
    render.drawBorder(pLocal);
    render.drawBox(effectbox::headerStrip(pLocal), 0);

    const tessilon::Area inset = effectbox::insetHeader(pLocal);
    // The order sets the precedence: locked hides inactive, and inactive hides focus.
    if (mLocked)
        render.setColor(colors.mCaption.mInactive1, colors.mCaption.mInactive2);
    else if (getInactive())
        render.setColor(colors.mBack.mInactive1, colors.mBack.mInactive2);
    else if (focused)
        render.setColor(colors.mBack.mPushed1, colors.mBack.mPushed2);
    else
        render.setColor(colors.mBack.mColor1, colors.mBack.mColor2);
    render.drawBox(inset, 0);
    if (mMouseOverIndex == effectbox::PART_BODY)
    {
        if (mMouseDown)
            render.setColor(colors.mBack.mPushed1, colors.mBack.mPushed2);
        else
            render.setColor(colors.mBack.mHighlight1, colors.mBack.mHighlight2);
        render.drawBox(inset, 0);
    }

    const std::pair<int, tessilon::Area> handles[] = {{effectbox::PART_LEFT, effectbox::leftHandle(pLocal)},
                                                      {effectbox::PART_RIGHT, effectbox::rightHandle(pLocal)}};
    for (const auto& handle : handles)
    {
        if (mMouseOverIndex != handle.first)
            render.setColor(colors.mCaption.mColor1, colors.mCaption.mColor2);
        else if (mMouseDown)
            render.setColor(colors.mCaption.mPushed1, colors.mCaption.mPushed2);
        else
            render.setColor(colors.mCaption.mHighlight1, colors.mCaption.mHighlight2);
        render.drawBox(handle.second, 0);
    }

    const bool pushedName = focused && mMouseOverIndex != effectbox::PART_BODY;
    render.setColor(pushedName ? colors.mText.mPushed1 : colors.mText.mColor1, mathbase::Vector4f(0, 0, 0, -1));
    render.setAlign(display::Font::ALIGN_CENTER);
    const float x = effectbox::nameX(pLocal, pClip, render.getTextLength(mName));
    render.drawText(mName, mathbase::Vector2f(x, inset.getCenter().y));

    // Drawn last so that the tracks lie over the box's fill.
    Control::draw(pLocal, pParent, pClip);
}
}
}
