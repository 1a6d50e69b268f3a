#ifndef TES_SPLINE_H
#define TES_SPLINE_H

#include <string>
#include <vector>

#include "mb_splinebase.h"
#include "mb_vector2.h"
#include "tes_context.h"
#include "tes_control.h"

namespace kestrune
{
namespace tessilon
{
// "square", "linear", "smooth", or "unknown" for any other value.
std::string getModeName(mathbase::Spline::InterpolationMode pMode);

// The key editor of one keyed float curve: time runs left to right over mStartTime to mEndTime,
// value from -1 at the bottom edge to 1 at the top. Keys are hovered, selected, dragged, added
// and deleted with the mouse, the keyboard and two popup menus.
class Spline : public Control
{
public:
    Spline();
    ~Spline() override;

    Control* clone() override;
    void load(xml::IteratorConst& pTag) override;
    bool acceptEvents(Event& pEvent) override;
    int handleEvent(Event& pEvent) override;
    void draw(Area pLocal, Area pParent, Area pClip) override;
    // A mode change here or from the menu recomputes the automatic tangents, as reading the
    // curve back from its keys and modes will.
    virtual void setSplineType(std::string pType);

    // An owned curve is deleted when it is replaced or the editor goes.
    void setSpline(mathbase::Spline* pSpline, bool pOwn);
    mathbase::Spline* getSpline() { return m_spline; }
    void setTimeInterval(float pStart, float pEnd);
    // Stored only: the value axis stays -1 to 1.
    void setValueInterval(float pMin, float pMax);

    // The world position of the curve point (time, value).
    mathbase::Vector2f getWorldSpace(const mathbase::Vector2f& pPoint);
    // The curve point under pPosition, given in the frame of the editor's parent.
    mathbase::Vector2f getSplineSpace(const mathbase::Vector2f& pPosition);
    // The lowest key whose dot lies within the hover tolerance of the world point, or -1.
    int keyAt(const mathbase::Vector2f& pWorld);
    // Rebuilds the drawing samples for a box pWidth pixels wide when they are stale or too few.
    void updateSamples(float pWidth);
    const std::vector<mathbase::Vector2f>& getSamples() const { return m_cachedValues; }
    // Key dots are larger while the editor is its parent's focus.
    float dotRadius();
    const mathbase::Vector4f& keyColor(int pIndex);

    int getSelection() const { return mSelection; }
    int getMouseOverIndex() const { return mMouseOverIndex; }
    int getClicked() const { return mClicked; }
    bool getShowTangents() const { return mShowTangents; }
    Context& getAreaMenu() { return mContext; }
    Context& getKeyMenu() { return mContext2; }

private:
    bool isKey(int pIndex) const;
    static bool isCurvePoint(const mathbase::Vector2f& pPoint);
    void dragTo(const mathbase::Vector2f& pLocal);
    void openMenu(const mathbase::Vector2f& pLocal, const mathbase::Vector2f& pWorld);
    void handleKey(display::Key pKey);
    void insertKey();
    void handleChoice(const std::string& pAction);
    // Keep the hovered, dragged and menu keys on the same keys while others come and go; the
    // selection moves by the keyboard's own rules.
    void keyRemoved(int pIndex);
    void keyInserted(int pIndex);
    void drawKey(int pIndex);

    bool m_ownSplineMemory;
    mathbase::Spline* m_spline;
    std::vector<mathbase::Vector2f> m_cachedValues;
    bool mShowTangents;
    float mStartTime;
    float mEndTime;
    float mMinValue;
    float mMaxValue;
    bool mDirty;
    float mPointSize;
    float mMouseOverX;
    int mMouseOverIndex;
    int mSelection;
    int mClicked;
    int mDeleteIndex;
    mathbase::Vector2f mAddPosition;
    Context mContext;
    Context mContext2;
    Context mContext_Type;
};
}
}

#endif
