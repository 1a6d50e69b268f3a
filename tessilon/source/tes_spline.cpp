/*
 * Draws a curve of time and value keys in a box and lets the user edit it with the mouse, the
 * keyboard and two popup menus. getSplineSpace turns a pointer position into a curve point, and
 * getWorldSpace turns curve points into pixels for drawing and hit tests. Edits set mDirty, upon
 * which the next draw samples the curve again. Hovered, dragged, selected and menu keys are
 * remembered as indices, so whatever adds, removes or reorders keys must adjust those too.
 */
#include "tes_spline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "dis_font.h"
#include "dis_glinclude.h"
#include "tes_render.h"
#include "xml_tag.h"

namespace kestrune
{
namespace tessilon
{
using mathbase::Vector2f;
using mathbase::Vector4f;
typedef mathbase::Spline Curve;
typedef mathbase::SplineBaseKey<float> Key;

namespace
{
const Vector4f flat(0.0f, 0.0f, 0.0f, -1.0f);
const Vector4f tangentColor(0.0f, 0.5f, 0.0f, 1.0f);
const char* const separator = "-------";

void addChoices(Context* pMenu, std::initializer_list<const char*> pCaptions)
{
    for (const char* caption : pCaptions)
    {
        pMenu->addOption(caption, "");
    }
}

// Pairs a menu choice with its change to the curve. The action is the path of menu captions joined
// by dots, such as "spline", "type" and "square", so a caption changed in the constructor must be
// changed here as well.
struct ModeChoice
{
    const char* action;
    void (*apply)(Curve&);
};

const ModeChoice modeChoices[] = {
    {"spline.type.square", [](Curve& c) { c.setInterpolation(Curve::SQUARE); }},
    {"spline.type.linear", [](Curve& c) { c.setInterpolation(Curve::LINEAR); }},
    {"spline.type.smooth", [](Curve& c) { c.setInterpolation(Curve::SMOOTH); }},
    {"spline.repeat.before.none", [](Curve& c) { c.setExtrapolationBefore(Curve::EXT_CONSTANT); }},
    {"spline.repeat.before.identical", [](Curve& c) { c.setExtrapolationBefore(Curve::EXT_REPEAT); }},
    {"spline.repeat.before.added", [](Curve& c) { c.setExtrapolationBefore(Curve::EXT_REPEAT_ADD); }},
    {"spline.repeat.after.none", [](Curve& c) { c.setExtrapolationAfter(Curve::EXT_CONSTANT); }},
    {"spline.repeat.after.identical", [](Curve& c) { c.setExtrapolationAfter(Curve::EXT_REPEAT); }},
    {"spline.repeat.after.added", [](Curve& c) { c.setExtrapolationAfter(Curve::EXT_REPEAT_ADD); }},
};
}

std::string getModeName(Curve::InterpolationMode pMode)
{
    switch (pMode)
    {
    case Curve::SQUARE:
        return "square";
    case Curve::LINEAR:
        return "linear";
    case Curve::SMOOTH:
        return "smooth";
    }
    return "unknown";
}

Spline::Spline()
    : m_ownSplineMemory(false),
      m_spline(nullptr),
      mShowTangents(false),
      mStartTime(0.0f),
      mEndTime(1.0f),
      mMinValue(-1.0f),
      mMaxValue(1.0f),
      mDirty(true),
      mPointSize(3.5f),
      mMouseOverX(0.0f),
      mMouseOverIndex(-1),
      mSelection(-1),
      mClicked(-1),
      mDeleteIndex(-1)
{
    mType = mId = "spline";
    mStyle.mBack.mBorder1 = Vector4f(0.55f, 0.51f, 0.51f, 1.0f);
    mStyle.mBack.mBorder2 = Vector4f(0.31f, 0.31f, 0.41f, 1.0f);
    mStyle.mBack.mColor1 = Vector4f(0.01f, 0.01f, 0.01f, 0.91f);
    mStyle.mBack.mColor2 = Vector4f(0.05f, 0.15f, 0.31f, 0.91f);
    mStyle.mText.mColor1 = Vector4f(0.6f, 0.6f, 0.6f, 1.0f);

    // This menu serves a click beside the keys, mContext2 one on a key. The captions form the
    // action strings that handleChoice compares.
    mContext.setCaption("spline");
    addChoices(&mContext, {"add key", separator});
    addChoices(mContext.addOption("type", ""), {"square", "linear", "smooth"});
    Context* repeat = mContext.addOption("repeat", "");
    addChoices(repeat->addOption("before", ""), {"none", "identical", "added"});
    addChoices(repeat->addOption("after", ""), {"none", "identical", "added"});
    addChoices(&mContext, {separator});
    addChoices(mContext.addOption("tangents", ""), {"show", "hide"});

    mContext2.setCaption("spline");
    addChoices(&mContext2, {"delete key"});
}

Spline::~Spline()
{
    if (m_ownSplineMemory)
    {
        delete m_spline;
    }
}

Control* Spline::clone()
{
    return new Spline();
}

// With pOwn the control deletes the curve later; without it the caller must keep the curve alive
// while it is set. Passing the current curve again deletes nothing and only changes who owns it. A
// null curve is allowed: drawing and event handling then stop early.
void Spline::setSpline(Curve* pSpline, bool pOwn)
{
    if (m_ownSplineMemory && pSpline != m_spline)
    {
        delete m_spline;
    }
    m_spline = pSpline;
    m_ownSplineMemory = pOwn;
    mDirty = true;
    // Indices into the old curve mean nothing in the new one.
    mMouseOverIndex = mSelection = mClicked = mDeleteIndex = -1;
}

// An unknown name keeps the present interpolation.
void Spline::setSplineType(std::string pType)
{
    if (m_spline)
    {
        if (pType == "square")
        {
            m_spline->setInterpolation(Curve::SQUARE);
        }
        else if (pType == "linear")
        {
            m_spline->setInterpolation(Curve::LINEAR);
        }
        else if (pType == "smooth")
        {
            m_spline->setInterpolation(Curve::SMOOTH);
        }
        m_spline->updateTangents(0, 1, 1);
    }
    mDirty = true;
}

// The two ends must differ, since getWorldSpace divides by their distance.
void Spline::setTimeInterval(float pStart, float pEnd)
{
    mStartTime = pStart;
    mEndTime = pEnd;
    mDirty = true;
}

void Spline::setValueInterval(float pMin, float pMax)
{
    mMinValue = pMin;
    mMaxValue = pMax;
    mDirty = true;
}

// Value 1 lies on the top edge, 0 in the middle and -1 on the bottom edge. In a box of 200 by 80
// at world (100, 50) showing times 0 to 1, the point (0.25, 0.5) lands at x 100 + 50 = 150 and y
// 50 + 40 - 20 = 70.
Vector2f Spline::getWorldSpace(const Vector2f& pPoint)
{
    const Area world = getAreaWorld();
    const float width = world.getWidth();
    const float half = world.getHeight() * 0.5f;
    const float range = mEndTime - mStartTime;
    return Vector2f(world.mMin.x + width * (pPoint.x - mStartTime) / range, world.mMin.y + half - half * pPoint.y);
}

// The inverse of getWorldSpace, except that the position is in the parent's frame, so callers with
// a local position add getArea().mMin first. For a 200 by 80 box at (10, 20) showing times 0 to 1,
// (60, 40) gives time 50 / 200 = 0.25 and value 20 / 40 = 0.5.
Vector2f Spline::getSplineSpace(const Vector2f& pPosition)
{
    const Area area = getArea();
    const float width = area.getWidth();
    const float half = area.getHeight() * 0.5f;
    const float range = mEndTime - mStartTime;
    return Vector2f(mStartTime + (pPosition.x - area.mMin.x) * range / width,
                    -(pPosition.y - area.mMin.y - half) / half);
}

// Dividing by a zero width or height gives infinity or NaN, which this filters out before a key is
// written.
bool Spline::isCurvePoint(const Vector2f& pPoint)
{
    return std::isfinite(pPoint.x) && std::isfinite(pPoint.y);
}

// Also answers false for -1, the mark for no key, and when there is no curve.
bool Spline::isKey(int pIndex) const
{
    return m_spline && pIndex >= 0 && pIndex < m_spline->getNumKeys();
}

// Compares in pixels, so a key is equally easy to hit at any time range: 3.5 + 1 = 4.5 pixels to
// each side. Where keys overlap, the lowest index wins.
int Spline::keyAt(const Vector2f& pWorld)
{
    if (m_spline == nullptr)
    {
        return -1;
    }
    const float tolerance = mPointSize + 1.0f;
    for (int i = 0; i < m_spline->getNumKeys(); ++i)
    {
        const Key& key = (*m_spline)[i];
        const Vector2f dot = getWorldSpace(Vector2f(key.time, key.value));
        if (pWorld.x - tolerance <= dot.x && dot.x < pWorld.x + tolerance && pWorld.y - tolerance <= dot.y &&
            dot.y < pWorld.y + tolerance)
        {
            return i;
        }
    }
    return -1;
}

void Spline::load(xml::IteratorConst& pTag)
{
    // Loading starts from a fresh curve owned by the control, so keys from an earlier load are
    // gone and the items below have a curve to go into.
    setSpline(new Curve(Curve::SMOOTH, true), true);
    Control::load(pTag);
    setSplineType(pTag->getValue("type"));
    xml::IteratorConst items = pTag.createIterator("item");
    while (++items)
    {
        m_spline->addKey(Key(items->getValueFloat("x"), items->getValueFloat("y")));
    }
    mDirty = true;
}

// Keeps a dragged key following the pointer outside the box.
bool Spline::acceptEvents(Event& pEvent)
{
    return Control::acceptEvents(pEvent) || mClicked != -1;
}

void Spline::dragTo(const Vector2f& pLocal)
{
    // The curve may have lost the key since the press (a deletion, a reload by the owner).
    if (!isKey(mClicked))
    {
        mClicked = -1;
        return;
    }
    const Vector2f point = getSplineSpace(pLocal + getArea().mMin);
    // A box without size maps to no curve point; writing one would corrupt the curve.
    if (!isCurvePoint(point))
    {
        return;
    }
    Key& key = (*m_spline)[mClicked];
    key.time = std::min(std::max(point.x, mStartTime), mEndTime);
    key.value = std::min(std::max(point.y, -1.0f), 1.0f);
    // Moving a key past a neighbour changes its place in the order. updateKey answers the new
    // index, and the indices follow it so that the drag keeps hold of the same key.
    mClicked = mSelection = mMouseOverIndex = m_spline->updateKey(mClicked);
    mDirty = true;
    sendAction(ACTION_SPLINE_CHANGED, nullptr);
}

// The choice arrives later as a context event, when the pointer has moved on and a release has
// cleared mMouseOverIndex. The key or the position is therefore stored now. The position is kept
// in the parent's frame, as getSplineSpace expects.
void Spline::openMenu(const Vector2f& pLocal, const Vector2f& pWorld)
{
    Context* menu = &mContext;
    if (isKey(mMouseOverIndex))
    {
        menu = &mContext2;
        mDeleteIndex = mMouseOverIndex;
    }
    else
    {
        mAddPosition = pLocal + getArea().mMin;
    }
    menu->setPosition(pWorld);
    setContext(menu);
}

// With a key after the selected one, the new key is the average of both: (0.2, -0.5) and (0.6,
// 0.5) give (0.4, 0). On the last key it goes to time 1 with that key's value, and an empty curve
// gets a default key.
void Spline::insertKey()
{
    const int count = m_spline->getNumKeys();
    Key key;
    if (mSelection >= 0 && mSelection + 1 < count)
    {
        key = ((*m_spline)[mSelection] + (*m_spline)[mSelection + 1]) * 0.5f;
    }
    else if (count > 0)
    {
        key = Key(1.0f, (*m_spline)[count - 1].value);
    }
    keyInserted(m_spline->addKey(key));
    mDirty = true;
}

void Spline::handleKey(display::Key pKey)
{
    if (pKey == display::KEY_LEFT)
    {
        --mSelection;
    }
    else if (pKey == display::KEY_RIGHT)
    {
        ++mSelection;
    }
    const int count = m_spline->getNumKeys();
    // Brings the selection into range before it is used, whatever key was pressed: with 5 keys,
    // stepping right from 4 gives 5 and then 4 again. An empty curve ends at -1, which isKey
    // rejects.
    mSelection = std::max(mSelection, 0);
    if (mSelection >= count)
    {
        mSelection = count - 1;
    }
    if (pKey == display::KEY_DEL && isKey(mSelection))
    {
        m_spline->removeKey(mSelection);
        keyRemoved(mSelection);
        mDirty = true;
        const int left = m_spline->getNumKeys();
        // The selection keeps its index and so falls on the key that followed the deleted one.
        // Only after deleting the last key does it step back: with 3 keys and index 2 selected, 2
        // are left and the selection becomes 1.
        if (left == 0)
        {
            mSelection = -1;
        }
        else if (mSelection == left && mSelection >= 1)
        {
            --mSelection;
        }
    }
    else if (pKey == display::KEY_INSERT)
    {
        insertKey();
    }
}

// Needs a curve, which handleEvent has checked. The tangents are updated after a change of mode.
void Spline::handleChoice(const std::string& pAction)
{
    for (const ModeChoice& choice : modeChoices)
    {
        if (pAction == choice.action)
        {
            choice.apply(*m_spline);
            m_spline->updateTangents(0, 1, 1);
        }
    }
    if (pAction == "spline.delete key")
    {
        std::printf("hallo was deleting spline key\n");
        if (isKey(mDeleteIndex))
        {
            m_spline->removeKey(mDeleteIndex);
            keyRemoved(mDeleteIndex);
        }
    }
    else if (pAction == "spline.add key")
    {
        const Vector2f point = getSplineSpace(mAddPosition);
        if (isCurvePoint(point))
        {
            keyInserted(m_spline->addKey(Key(point.x, point.y)));
        }
    }
    else if (pAction == "spline.tangents.show")
    {
        mShowTangents = true;
    }
    else if (pAction == "spline.tangents.hide")
    {
        mShowTangents = false;
    }
    mDirty = true;
}

// Call after the curve dropped key pIndex. With key 2 removed, an index of 2 becomes -1, 4 becomes
// 3 and 1 stays.
void Spline::keyRemoved(int pIndex)
{
    for (int* index : {&mMouseOverIndex, &mClicked, &mDeleteIndex})
    {
        if (*index == pIndex)
        {
            *index = -1;
        }
        else if (*index > pIndex)
        {
            --*index;
        }
    }
}

// Call after the insertion, with the new key's index. The key that held that place moved up, hence
// the >=: for a key inserted at 2, an index of 2 becomes 3. A value of -1 stays, as it is below
// any index.
void Spline::keyInserted(int pIndex)
{
    for (int* index : {&mMouseOverIndex, &mClicked, &mDeleteIndex})
    {
        if (*index >= pIndex)
        {
            ++*index;
        }
    }
}

int Spline::handleEvent(Event& pEvent)
{
    const int result = Control::handleEvent(pEvent);
    if (m_spline == nullptr)
    {
        return result;
    }
    // Read after the base class has routed the event, when the position counts from this box's
    // corner. Adding the corner's world position gives the coordinates keyAt compares with.
    const Vector2f local = pEvent.mousePos;
    const Vector2f world = local + getAreaWorld().mMin;
    if (pEvent.type == "mousemove")
    {
        mMouseOverX = local.x;
        if (mClicked != -1)
        {
            dragTo(local);
        }
        else
        {
            mMouseOverIndex = keyAt(world);
        }
    }
    else if (pEvent.type == "mousedown")
    {
        if (pEvent.button == display::MOUSE_LEFT)
        {
            // Takes the key found by the last mousemove. A press beside the keys clears the
            // selection.
            mClicked = mSelection = isKey(mMouseOverIndex) ? mMouseOverIndex : -1;
        }
        else
        {
            openMenu(local, world);
        }
    }
    else if (pEvent.type == "mouseup")
    {
        mClicked = mMouseOverIndex = -1;
    }
    else if (pEvent.type == "keydown")
    {
        handleKey(pEvent.key);
    }
    else if (pEvent.type == "context")
    {
        handleChoice(pEvent.action);
    }
    return result;
}

// Samples at least every second pixel and keeps a fifth more than needed, so that small widenings
// reuse the samples. A width of 200 needs 100 and stores 120, enough up to a width of 241. The
// minimum of 10 makes the count at least 12, which keeps the step's divisor above zero.
void Spline::updateSamples(float pWidth)
{
    const int least = std::max(int(pWidth * 0.5f), 10);
    if (!mDirty && int(m_cachedValues.size()) >= least)
    {
        return;
    }
    const int count = int(float(least) * 1.2f);
    const float step = (mEndTime - mStartTime) / float(count - 1);
    m_cachedValues.clear();
    float time = mStartTime;
    for (int k = 0; k < count; ++k)
    {
        m_cachedValues.push_back(Vector2f(time, m_spline ? m_spline->evaluate(time) : 0.0f));
        time += step;
    }
    mDirty = false;
}

// The dots grow from 2 to mPointSize while the control has the focus.
float Spline::dotRadius()
{
    return mParent && mParent->getFocus() == this ? mPointSize : 2.0f;
}

// The key under the pointer is decided first, so its hover or drag colour hides the selection
// colour. The selection shows only with the focus.
const Vector4f& Spline::keyColor(int pIndex)
{
    if (pIndex == mMouseOverIndex)
    {
        return mClicked == -1 ? mStyle.mCaption.mHighlight1 : mStyle.mCaption.mPushed1;
    }
    if (pIndex == mSelection && mParent && mParent->getFocus() == this)
    {
        return mStyle.mCaption.mPushed2;
    }
    return mStyle.mCaption.mColor1;
}

void Spline::drawKey(int pIndex)
{
    Render& render = getRender();
    const Curve& curve = *m_spline;
    const Key& key = curve[pIndex];
    const Vector2f dot = getWorldSpace(Vector2f(key.time, key.value));
    const Vector4f color = keyColor(pIndex);
    if (mShowTangents && curve.getInterpolation() == Curve::SMOOTH)
    {
        // A tangent line covers this share of the gap to the neighbour, with the tangent taken as
        // the value change over the whole gap. For a selected key at time 0.4 with its predecessor
        // at 0.2, the left line ends at 0.3. The first key has no left line and the last no right
        // one.
        const float reach = pIndex == mSelection ? 0.5f : 0.25f;
        render.setColor(tangentColor, flat);
        if (pIndex > 0)
        {
            const float before = key.time - curve[pIndex - 1].time;
            render.drawLine(dot, getWorldSpace(Vector2f(key.time - reach * before, key.value - reach * key.tangentIN)));
        }
        if (pIndex + 1 < curve.getNumKeys())
        {
            const float after = curve[pIndex + 1].time - key.time;
            render.drawLine(dot, getWorldSpace(Vector2f(key.time + reach * after, key.value + reach * key.tangentOUT)));
        }
    }
    const float radius = dotRadius();
    render.setColor(color, flat);
    render.drawCircle(Area(dot.x - radius, dot.y - radius, dot.x + radius, dot.y + radius), -1, 0.0f);
}

void Spline::draw(Area pLocal, Area, Area)
{
    if (m_spline == nullptr)
    {
        return;
    }
    drawFramedBox(pLocal);
    Render& render = getRender();
    render.setColor(mStyle.mText.mColor1, flat);
    render.setAlign(display::Font::ALIGN_LEFT);
    render.drawText(getModeName(m_spline->getInterpolation()), Vector2f(pLocal.mMin.x + 2.0f, pLocal.mMin.y + 4.0f));
    // The width is state of the GL context and may still hold what was set elsewhere.
    glLineWidth(1.0f);
    updateSamples(pLocal.getWidth());
    render.setColor(mStyle.mCaption.mColor2, flat);
    for (size_t i = 1; i < m_cachedValues.size(); ++i)
    {
        render.drawLine(getWorldSpace(m_cachedValues[i - 1]), getWorldSpace(m_cachedValues[i]));
    }
    // Keys come after the curve so that their dots lie on top of it.
    for (int i = 0; i < m_spline->getNumKeys(); ++i)
    {
        drawKey(i);
    }
}
}
}
