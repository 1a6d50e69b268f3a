/*
 * Forms the base of the control tree: ownership of children, areas, focus, events, actions and
 * drawing. Children are held twice, in mChild from bottom to top and in mOrder by insertion place.
 * Mouse events go down from the topmost child, with positions made relative at each level; actions
 * climb to the nearest control with listeners. setFocus also raises a control in mChild, so an
 * index into that list can go stale after a press.
 */
#include "tes_control.h"

#include <algorithm>
#include <cassert>

#include "tes_context.h"
#include "tes_render.h"

namespace kestrune
{
namespace tessilon
{
using mathbase::Vector2f;
using mathbase::Vector4f;

namespace
{
// Answers getRender for a control that is not under a workspace: without a display it sets no
// clip box and measures every text as 0 pixels wide.
Render& detachedRender()
{
    static Render render;
    return render;
}
}

Area clipArea(const Area& pArea, const Area& pClip)
{
    Area clipped(pArea);
    clipped.setIntersect(pClip);
    return clipped;
}

Control::Control()
    : mId("control"),
      mCaption("control"),
      mType("control"),
      mParent(nullptr),
      mFocus(nullptr),
      mMouseOver(false),
      mInactive(false),
      mVisible(true),
      mMaximized(false),
      mRenderCache(nullptr)
{
    mStyle.mBack.mColor1 = Vector4f(0.1f, 0.1f, 0.1f, 1.0f);
    mStyle.mBack.mColor2 = Vector4f(0.0f, 1.0f, 0.0f, 1.0f);
}

Control::~Control()
{
    for (Control* child : mChild)
    {
        delete child;
    }
}

std::string Control::getType()
{
    return mType;
}

display::DisplayGL* Control::getDisplay()
{
    return mParent ? mParent->getDisplay() : nullptr;
}

void Control::setParent(Control* pParent)
{
    mParent = pParent;
}

Control* Control::getParent()
{
    return mParent;
}

Control* Control::getRoot()
{
    return mParent ? mParent->getRoot() : this;
}

size_t Control::getChildCount()
{
    return mChild.size();
}

Control* Control::getChild(uint32 pIndex)
{
    return pIndex < mChild.size() ? mChild[pIndex] : nullptr;
}

// Reads the list that focus changes leave alone, so an index stays steady when getChild's would
// shift.
Control* Control::getOrder(uint32 pIndex)
{
    return pIndex < mOrder.size() ? mOrder[pIndex] : nullptr;
}

std::string Control::getId()
{
    return mId;
}

void Control::setName(std::string pId)
{
    mId = pId;
}

std::string Control::getCaption()
{
    return mCaption;
}

void Control::setCaption(std::string pCaption)
{
    mCaption = pCaption;
}

void Control::setInactive(bool pInactive)
{
    mInactive = pInactive;
}

bool Control::getInactive()
{
    return mInactive;
}

void Control::setVisible(bool pVisible)
{
    mVisible = pVisible;
    if (pVisible)
    {
        // Showing a control raises it and puts it at the end of the focus chain.
        setFocus(nullptr);
    }
}

bool Control::getVisible()
{
    return mVisible;
}

// The result is in the parent's coordinates. A maximized control fills the parent from (0, 0);
// otherwise the parent's scroll offset is taken off, so a stored corner (10, 100) with offset (0,
// 30) gives (10, 70).
Area Control::getArea()
{
    if (mParent == nullptr)
    {
        return mArea;
    }
    if (mMaximized)
    {
        const Area parent = mParent->getArea();
        return Area(0.0f, 0.0f, parent.getWidth(), parent.getHeight());
    }
    return mArea - mParent->getOffset();
}

Area Control::getAreaWorld()
{
    Area area = getArea();
    if (mParent)
    {
        const Vector2f origin = mParent->getAreaWorld().mMin;
        area = area + origin;
    }
    return area;
}

void Control::setArea()
{
    for (Control* child : mChild)
    {
        child->setArea();
    }
}

void Control::setArea(Area pArea)
{
    mArea = pArea;
    setArea();
}

// Keeps the size. Children need no update, because their areas are relative to this control.
void Control::setPosition(Vector2f pPosition)
{
    const Vector2f size = mArea.mMax - mArea.mMin;
    mArea = Area(pPosition, pPosition + size);
}

Vector2f Control::getOffset()
{
    return mOffset;
}

void Control::setOffset(Vector2f pOffset)
{
    mOffset = pOffset;
}

bool Control::getMaximized()
{
    return mMaximized;
}

void Control::setMaximized(bool pMaximized)
{
    mMaximized = pMaximized;
}

Area Control::getOccupiedArea()
{
    Area occupied = getArea();
    for (Control* child : mChild)
    {
        occupied.setUnion(child->getArea());
    }
    return occupied;
}

// Takes ownership. A negative or too large pIndex appends. setFocus then moves the new control to
// the end of mChild whatever pIndex was, so with three children present an insert at 0 ends up
// first in mOrder and last in mChild.
void Control::addControl(Control* pControl, int32 pIndex)
{
    assert(pControl);
    const size_t position = pIndex < 0 ? mChild.size() : std::min<size_t>(size_t(pIndex), mChild.size());
    pControl->mParent = this;
    mChild.insert(mChild.begin() + position, pControl);
    mOrder.insert(mOrder.begin() + std::min(position, mOrder.size()), pControl);
    setFocus(pControl);
}

void Control::deleteControl(uint32 pIndex)
{
    if (pIndex >= mChild.size())
    {
        return;
    }
    Control* child = mChild[pIndex];
    mOrder.erase(std::find(mOrder.begin(), mOrder.end(), child));
    // Has to happen while the child is alive, since setFocus walks all children to clear their
    // focus.
    if (child == mFocus)
    {
        setFocus(nullptr);
    }
    mChild.erase(std::find(mChild.begin(), mChild.end(), child));
    delete child;
}

void Control::deleteControls()
{
    // The lists are emptied before the first delete, so code reached from a child's destructor
    // finds no dead pointers in them.
    std::vector<Control*> children;
    children.swap(mChild);
    mOrder.clear();
    mFocus = nullptr;
    for (Control* child : children)
    {
        delete child;
    }
}

Control* Control::findControl(const std::string& pId)
{
    if (mId == pId)
    {
        return this;
    }
    for (Control* child : mChild)
    {
        if (Control* found = child->findControl(pId))
        {
            return found;
        }
    }
    return nullptr;
}

void Control::clearCallbacks()
{
    mCallback.clear();
}

// Adds a listener and keeps the earlier ones; one registered twice is told twice. The destructor
// does not delete listeners.
void Control::setCallback(Callback* pCallback)
{
    mCallback.push_back(pCallback);
}

// Listeners on this control end the climb; without them the action goes to the parent. The source
// stays the control that sent it first.
void Control::sendAction(Action pAction, Control* pSource)
{
    Control* source = pSource ? pSource : this;
    if (!mCallback.empty())
    {
        // A copy: a listener may change the list while it is told.
        const std::vector<Callback*> callbacks = mCallback;
        for (Callback* callback : callbacks)
        {
            callback->controlAction(source, pAction);
        }
    }
    else if (mParent)
    {
        mParent->sendAction(pAction, source);
    }
}

void Control::sendContextAction(Context* pContext, std::string pAction)
{
    const std::vector<Callback*> callbacks = mCallback;
    for (Callback* callback : callbacks)
    {
        callback->contextAction(pContext, pAction);
    }
}

// Tells whether the control wants an event even outside its area. A visible child in mid-drag
// answers true, which makes its ancestors answer true, and so the event finds its way down to it.
bool Control::acceptEvents(Event& pEvent)
{
    if (mMouseOver)
    {
        return true;
    }
    Event local(pEvent);
    local.mousePos = pEvent.mousePos - getArea().mMin;
    for (Control* child : mChild)
    {
        if (child->acceptEvents(local) && child->getVisible())
        {
            return true;
        }
    }
    return false;
}

void Control::routeReset(Event& pEvent)
{
    for (size_t i = 0; i < mChild.size(); ++i)
    {
        mChild[i]->handleEvent(pEvent);
    }
}

void Control::focusChildUnder(Event& pEvent)
{
    for (size_t i = mChild.size(); i-- > 0;)
    {
        Control* child = mChild[i];
        const bool hit = child->getArea().isInside(pEvent.mousePos) || child->acceptEvents(pEvent);
        if (hit && child->getVisible())
        {
            // setFocus reorders mChild, so the loop must end here.
            setFocus(child);
            return;
        }
    }
}

int Control::dispatchToChild(Event& pEvent, const Vector2f& pIncoming, const Area& pOwnArea)
{
    const bool insideSelf = pOwnArea.isInside(pIncoming);
    for (size_t i = mChild.size(); i-- > 0;)
    {
        Control* child = mChild[i];
        if (!child->getVisible())
        {
            continue;
        }
        // A child's area counts just where it lies inside this control; acceptEvents can still
        // claim events beyond it.
        if ((insideSelf && child->getArea().isInside(pEvent.mousePos)) || child->acceptEvents(pEvent))
        {
            return child->handleEvent(pEvent);
        }
    }
    return 0;
}

int Control::handleEvent(Event& pEvent)
{
    if (mFocus && pEvent.isKeyEvent())
    {
        return mFocus->handleEvent(pEvent);
    }
    if (pEvent.type == "reset")
    {
        mMouseOver = false;
        routeReset(pEvent);
        return 0;
    }
    const Area ownArea = getArea();
    if (pEvent.type == "mousemove")
    {
        mMouseOver = ownArea.isInside(pEvent.mousePos);
        // At most one child gets the move, so the hover flags below are cleared first; the child
        // that receives it sets its own again.
        Event reset;
        reset.type = "reset";
        routeReset(reset);
    }
    const Vector2f incoming = pEvent.mousePos;
    // The shift stays in pEvent after the return, and overrides that call this first read it as a
    // local position: a pointer at (50, 45) over a control at (20, 30) becomes (30, 15).
    pEvent.mousePos = incoming - ownArea.mMin;
    if (pEvent.type == "mousedown")
    {
        // Comes before dispatch, so the pressed child is already raised and focused when it
        // handles the press.
        focusChildUnder(pEvent);
    }
    return dispatchToChild(pEvent, incoming, ownArea);
}

Render& Control::getRender()
{
    if (mRenderCache == nullptr)
    {
        if (mParent == nullptr)
        {
            return detachedRender();
        }
        mRenderCache = &mParent->getRender();
    }
    return *mRenderCache;
}

Control* Control::getFocus()
{
    return mFocus;
}

// Puts pControl next in the focus chain, or ends the chain here when null. The parent call clears
// focus throughout the tree, this control's included, so mFocus must be set after it. Raising
// pControl changes mChild but not mOrder.
void Control::setFocus(Control* pControl)
{
    clearFocus();
    if (mParent)
    {
        mParent->setFocus(this);
    }
    mFocus = pControl;
    if (pControl == nullptr)
    {
        return;
    }
    const auto found = std::find(mChild.begin(), mChild.end(), pControl);
    if (found != mChild.end() && found + 1 != mChild.end())
    {
        mChild.erase(found);
        mChild.push_back(pControl);
    }
}

void Control::clearFocus()
{
    mFocus = nullptr;
    for (Control* child : mChild)
    {
        child->clearFocus();
    }
}

void Control::setContext(Context* pContext)
{
    // The first control asked becomes the menu's parent and later receives its choices; ancestors
    // then find the parent set and leave it.
    if (pContext->getParent() == nullptr)
    {
        pContext->setParent(this);
    }
    if (mParent)
    {
        mParent->setContext(pContext);
    }
}

void Control::resetContext()
{
    if (mParent)
    {
        mParent->resetContext();
    }
}

void Control::drawFramedBox(const Area& pArea)
{
    Render& render = getRender();
    render.setColor(mStyle.mBack.mColor1, mStyle.mBack.mColor2);
    render.drawBox(pArea, 0);
    render.setColor(mStyle.mBack.mBorder1, mStyle.mBack.mBorder2);
    render.drawBorder(pArea);
}

// pParent is the parent's area in world units, the base for this control's own. Children are drawn
// in mChild order, so the last raised lands on top. With a parent at (100, 50) and a control at
// (10, 10), a child at (5, 5) starts at (115, 65).
void Control::draw(Area, Area pParent, Area pClip)
{
    const Area own = getArea();
    const Area world = own + pParent.mMin;
    const bool drawsAnySize = mType == "workspace";
    Render& render = getRender();
    for (size_t i = 0; i < mChild.size(); ++i)
    {
        Control* child = mChild[i];
        const Area childWorld = child->getArea() + world.mMin;
        const Area clip = clipArea(childWorld, pClip);
        render.setClipArea(clip);
        // Children with less than one visible unit either way are skipped, except directly under a
        // workspace.
        const bool largeEnough = clip.getWidth() >= 1.0f && clip.getHeight() >= 1.0f;
        if ((largeEnough || drawsAnySize) && child->getVisible())
        {
            child->draw(childWorld, world, clip);
        }
    }
}
}
}
