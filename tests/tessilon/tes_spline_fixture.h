#ifndef TES_SPLINE_FIXTURE_H
#define TES_SPLINE_FIXTURE_H

#include <algorithm>
#include <string>

#include "tes_context.h"
#include "tes_workspace_fixture.h"

namespace kestrune
{
namespace tessilon
{
namespace test
{
// A key editor (or a control derived from it) at (100, 100)-(300, 300) of a workspace without a
// display: time 0 is x 100, time 1 is x 300; value 1 is y 100, value 0 y 200, value -1 y 300.
// The workspace owns the editor.
template <typename EDITOR> class SplineEditorFixture : public WorkspaceFixture
{
protected:
    SplineEditorFixture() : editor(new EDITOR())
    {
        editor->setArea(Area(100, 100, 300, 300));
        workspace.addControl(editor, -1);
        editor->setCallback(&callback);
    }

    void press(display::Key pKey)
    {
        Event event = makeEvent("keydown", 0, 0);
        event.key = pKey;
        workspace.handleEvent(event);
    }

    // Hands the editor a menu choice as the popup delivers it.
    void choose(const std::string& pAction)
    {
        Event event;
        event.type = "context";
        event.action = pAction;
        editor->handleEvent(event);
    }

    // Picks pAction ("spline.repeat.before.identical") from the menu a right click at the curve
    // point pAt opens, row by row with the mouse. Without a font every menu is 30 pixels wide,
    // its rows 15 pixels apart with the first centred 10 pixels below its top, and a submenu
    // lies in the frame of the menu that holds it.
    void chooseFromMenu(const std::string& pAction, const mathbase::Vector2f& pAt)
    {
        const mathbase::Vector2f at = editor->getWorldSpace(pAt);
        send("mousemove", at.x, at.y);
        send("mousedown", at.x, at.y, display::MOUSE_RIGHT);
        send("mouseup", at.x, at.y, display::MOUSE_RIGHT);
        Context* menu = workspace.getContext();
        ASSERT_NE(menu, nullptr) << pAction;
        mathbase::Vector2f frame(0, 0);
        mathbase::Vector2f row = at;
        size_t from = menu->getCaption().size() + 1;
        while (from <= pAction.size())
        {
            const size_t end = std::min(pAction.find('.', from), pAction.size());
            const std::string caption = pAction.substr(from, end - from);
            ASSERT_NE(menu, nullptr) << caption << " of " << pAction;
            const Area box = menu->getArea() + frame;
            Context* option = nullptr;
            for (uint32 i = 0; i < uint32(menu->getChildCount()) && option == nullptr; ++i)
            {
                if (menu->getChild(i)->getCaption() == caption)
                {
                    option = dynamic_cast<Context*>(menu->getChild(i));
                    row = mathbase::Vector2f(box.mMin.x + 15.0f, box.mMin.y + 10.0f + 15.0f * float(i));
                }
            }
            ASSERT_NE(option, nullptr) << caption << " of " << pAction;
            send("mousemove", row.x, row.y);
            frame = box.mMin;
            menu = option;
            from = end + 1;
        }
        send("mousedown", row.x, row.y);
        send("mouseup", row.x, row.y);
        ASSERT_EQ(workspace.getContext(), nullptr) << pAction << " was not chosen";
    }

    // Presses the left button on the key at curve point pFrom, moves it to pTo and lets go.
    void drag(const mathbase::Vector2f& pFrom, const mathbase::Vector2f& pTo)
    {
        const mathbase::Vector2f from = editor->getWorldSpace(pFrom);
        const mathbase::Vector2f to = editor->getWorldSpace(pTo);
        send("mousemove", from.x, from.y);
        send("mousedown", from.x, from.y);
        ASSERT_NE(editor->getClicked(), -1) << "no key at " << pFrom.x << ", " << pFrom.y;
        send("mousemove", to.x, to.y);
        send("mouseup", to.x, to.y);
    }

    EDITOR* editor;
};
}
}
}

#endif
