#ifndef TES_CONTROL_H
#define TES_CONTROL_H

#include <cstddef>
#include <string>
#include <vector>

#include "kst_system.h"
#include "mb_box2.h"
#include "mb_vector2.h"
#include "mb_vector4.h"
#include "tes_callback.h"
#include "tes_event.h"
#include "xml_iteratorconst.h"

namespace kestrune
{
namespace display
{
class DisplayGL;
}

namespace tessilon
{
typedef mathbase::Area Area;

class Render;

// The part of pArea inside pClip; (0, 0)-(0, 0) when they do not overlap.
Area clipArea(const Area& pArea, const Area& pClip);

// A node of the GUI tree: owns its children, keeps a rectangle relative to its parent, routes
// events down the tree, keeps the focus chain and draws its children clipped.
class Control
{
public:
    struct colorInfo
    {
        mathbase::Vector4f mBorder1, mBorder2;
        mathbase::Vector4f mColor1, mColor2;
        mathbase::Vector4f mHighlight1, mHighlight2;
        mathbase::Vector4f mPushed1, mPushed2;
        mathbase::Vector4f mInactive1, mInactive2;
    };

    struct style
    {
        colorInfo mBack;
        colorInfo mCaption;
        colorInfo mText;
    };

    Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    // A new default-constructed object of the concrete class; no state is copied.
    virtual Control* clone() = 0;
    virtual std::string getType();
    virtual display::DisplayGL* getDisplay();
    virtual void setParent(Control* pParent);
    virtual Control* getParent();
    virtual Control* getRoot();
    virtual size_t getChildCount();
    virtual Control* getChild(uint32 pIndex);
    virtual Control* getOrder(uint32 pIndex);
    virtual mathbase::Vector4f hex2vec(const std::string& pText);
    virtual void load(xml::IteratorConst& pElement);
    virtual void loadStyle(xml::IteratorConst& pElement);
    virtual xml::IteratorConst getStyle(const std::string& pName);
    virtual std::string getId();
    virtual void setName(std::string pId);
    virtual std::string getCaption();
    virtual void setCaption(std::string pCaption);
    virtual void setInactive(bool pInactive);
    virtual bool getInactive();
    virtual void setVisible(bool pVisible);
    virtual bool getVisible();
    // Returned by value: a caller may hold one answer while asking for another.
    virtual Area getArea();
    virtual Area getAreaWorld();
    virtual void setArea();
    virtual void setArea(Area pArea);
    virtual void setPosition(mathbase::Vector2f pPosition);
    virtual mathbase::Vector2f getOffset();
    virtual void setOffset(mathbase::Vector2f pOffset);
    virtual bool getMaximized();
    virtual void setMaximized(bool pMaximized);
    virtual Area getOccupiedArea();
    virtual void addControl(Control* pControl, int32 pIndex);
    virtual void deleteControl(uint32 pIndex);
    virtual void deleteControls();
    virtual Control* findControl(const std::string& pId);
    virtual void clearCallbacks();
    virtual void setCallback(Callback* pCallback);
    virtual void sendAction(Action pAction, Control* pSource);
    virtual void sendContextAction(Context* pContext, std::string pAction);
    virtual bool acceptEvents(Event& pEvent);
    virtual int handleEvent(Event& pEvent);
    virtual Render& getRender();
    virtual Control* getFocus();
    virtual void setFocus(Control* pControl);
    virtual void clearFocus();
    virtual void setContext(Context* pContext);
    virtual void resetContext();
    virtual void draw(Area pLocal, Area pParent, Area pClip);

    style& getStyleColors() { return mStyle; }
    bool getMouseOver() const { return mMouseOver; }

protected:
    // Fills pArea with the mBack colour gradient (top to bottom) and outlines it in mBack's border.
    void drawFramedBox(const Area& pArea);

    Area mArea;
    style mStyle;
    std::string mId;
    std::string mCaption;
    std::string mType;
    Control* mParent;
    Control* mFocus;
    mathbase::Vector2f mOffset;
    // Drawing order: the last is drawn on top and tried first by the mouse.
    std::vector<Control*> mChild;
    // The same children in insertion order, the order layouts place them in.
    std::vector<Control*> mOrder;
    std::vector<Callback*> mCallback;
    bool mMouseOver;
    bool mInactive;
    bool mVisible;
    bool mMaximized;
    Render* mRenderCache;

private:
    void loadChildren(xml::IteratorConst& pElement);
    void loadChild(xml::IteratorConst& pElement);
    void loadAreas(xml::IteratorConst& pElement);
    void routeReset(Event& pEvent);
    void focusChildUnder(Event& pEvent);
    int dispatchToChild(Event& pEvent, const mathbase::Vector2f& pIncoming, const Area& pOwnArea);
};
}
}

#endif
