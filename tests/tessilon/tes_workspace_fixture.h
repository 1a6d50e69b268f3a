#ifndef TES_WORKSPACE_FIXTURE_H
#define TES_WORKSPACE_FIXTURE_H

#include <gtest/gtest.h>

#include <string>

#include "tes_test_support.h"
#include "tes_workspace.h"

namespace kestrune
{
namespace tessilon
{
namespace test
{
// A workspace over an 800 by 600 world without a display, fed mouse events as the GUI root
// would, with a listener for the widget under test.
class WorkspaceFixture : public testing::Test
{
protected:
    WorkspaceFixture() { workspace.setArea(Area(0, 0, 800, 600)); }

    int send(const std::string& pType, float pX, float pY, display::MouseButton pButton = display::MOUSE_LEFT)
    {
        Event event = makeEvent(pType, pX, pY);
        event.button = pButton;
        return workspace.handleEvent(event);
    }

    Workspace workspace;
    RecordingCallback callback;
};
}
}
}

#endif
