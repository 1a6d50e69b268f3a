#ifndef TES_BOX_H
#define TES_BOX_H

#include <memory>
#include <string>
#include <vector>

#include "mb_vector4.h"
#include "tes_context.h"
#include "tes_frame.h"

namespace kestrune
{
namespace tessilon
{
// One typed input or output of a node box.
struct BoxConnector
{
    BoxConnector() = default;
    BoxConnector(const std::string& pId, const std::string& pType, const mathbase::Vector4f& pColor)
        : mId(pId), mType(pType), mColor(pColor)
    {
    }

    std::string mId;
    std::string mType;
    mathbase::Vector4f mColor;
};

// The preview frame of a node box: it fills the box while the left button is held on it, and a
// right press meanwhile enlarges the whole box.
class BoxFrame : public Frame
{
public:
    BoxFrame();

    Control* clone() override;
    bool acceptEvents(Event& pEvent) override;
    int handleEvent(Event& pEvent) override;
};

// A draggable 200 by 200 node with typed connectors, a badge, a caption and a preview frame. A
// right press opens a menu whose "connect" submenu lists the outputs.
class Box : public Control
{
public:
    static constexpr float size = 200.0f;

    Box();

    Control* clone() override;
    void load(xml::IteratorConst& pTag) override;
    using Control::setArea;
    // The box keeps its size: only the corner is taken.
    void setArea(Area pArea) override;
    // All three go to the frame, so the frame stays.
    void addControl(Control* pControl, int32 pIndex) override;
    void deleteControl(uint32 pIndex) override;
    void deleteControls() override;
    bool acceptEvents(Event& pEvent) override;
    int handleEvent(Event& pEvent) override;
    void draw(Area pLocal, Area pParent, Area pClip) override;

    // The box keeps the pointer; the caller keeps the connector alive.
    void addInput(BoxConnector* pConnector);
    void addOutput(BoxConnector* pConnector);
    void rebuildContext();

    BoxFrame* getFrame() { return mFrame; }
    Context& getInputMenu() { return mContextInput; }
    Context& getOutputMenu() { return mContextOutput; }
    bool isDragged() const { return mClicked; }

private:
    BoxFrame* mFrame;
    Context mContextInput;
    Context mContextOutput;
    std::vector<BoxConnector*> mInput;
    std::vector<BoxConnector*> mOutput;
    // The default connectors the box made itself.
    std::vector<std::unique_ptr<BoxConnector>> mOwnConnectors;
    bool mClicked;
    mathbase::Vector2f mClickedPos;
    mathbase::Vector2f mOldPos;
};

// A plain coloured box that can point to a connector.
class BoxView : public Control
{
public:
    BoxView();

    Control* clone() override;
    void load(xml::IteratorConst& pTag) override;
    void draw(Area pLocal, Area pParent, Area pClip) override;
    virtual void setConnect(BoxConnector* pConnect);
    virtual BoxConnector* getConnect();

private:
    BoxConnector* mConnect;
};
}
}

#endif
