#ifndef TESSILON_H
#define TESSILON_H

#include <string>

#include "dis_listener.h"
#include "mb_vector2.h"
#include "tes_control_factory.h"
#include "tes_workspace.h"

namespace kestrune
{
namespace tessilon
{
// The GUI root: a display listener that owns the workspace, turns display events into GUI
// events for the tree, draws the tree and keeps the workspace at the window's size.
class Tessilon : public display::Listener
{
public:
    explicit Tessilon(display::DisplayGL* pDisplay);
    ~Tessilon() override;

    int onMouseUp(const display::MouseButtonEvent& pEvent) override;
    int onMouseDown(const display::MouseButtonEvent& pEvent) override;
    int onMouseMove(const display::MouseMoveEvent& pEvent) override;
    int onMouseWheel(const display::MouseMoveEvent& pEvent) override;
    int onKeyDown(const display::KeyEvent& pEvent) override;
    int onKeyUp(const display::KeyEvent& pEvent) override;
    int onCharDown(const display::CharEvent& pEvent) override;
    int onCharUp(const display::CharEvent& pEvent) override;
    void onResize(int pOldWidth, int pOldHeight) override;
    void onDraw() override;

    virtual void addControl(Control* pControl);
    // Reads the layout file and its style files through the display's archives.
    virtual void load(const std::string& pFilename);

    Control* findControl(std::string pId);
    void convertMousePos(Event& pEvent);
    Workspace& getWorkspace() { return mWorkspace; }

private:
    // A GUI event of kind pType carrying the display record's pointer and modifiers.
    static Event makeEvent(const display::Event& pEvent, const char* pType);
    int route(Event& pEvent);
    mathbase::Vector2f windowSize() const;

    Workspace mWorkspace;
    ControlFactory mControlFactory;
    // While true, mouse movement drags the view offset.
    bool mPanOn;
    mathbase::Vector2f mPan;
};
}
}

#endif
