#ifndef DIS_WINDOW_FIXTURE_H
#define DIS_WINDOW_FIXTURE_H

#include "dis_display_glfw.h"
#include "dis_listener.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace kestrune
{
namespace test
{
// Writes "name.call" (with the key, button or size where there is one) into a shared trace
// and answers every input handler with `result` and onQuit with `quitResult`.
class RecordingListener : public display::Listener
{
public:
    RecordingListener(const std::string& name, std::vector<std::string>& trace);
    explicit RecordingListener(display::DisplayGL* display, const std::string& name,
                               std::vector<std::string>& trace);

    int onMouseUp(const display::MouseButtonEvent& event) override;
    int onMouseDown(const display::MouseButtonEvent& event) override;
    int onMouseMove(const display::MouseMoveEvent& event) override;
    int onMouseWheel(const display::MouseMoveEvent& event) override;
    int onKeyDown(const display::KeyEvent& event) override;
    int onKeyUp(const display::KeyEvent& event) override;
    int onCharDown(const display::CharEvent& event) override;
    int onCharUp(const display::CharEvent& event) override;
    int onQuit() override;
    void onResize(int oldWidth, int oldHeight) override;
    void onDraw() override;

    int result = 0;
    int quitResult = 0;
    int draws = 0;
    display::KeyEvent lastKey;
    display::CharEvent lastChar;
    display::MouseButtonEvent lastButton;
    display::MouseMoveEvent lastMove;

private:
    int record(const std::string& call);

    std::string mName;
    std::vector<std::string>& mTrace;
};

// One small window per test process.
class WindowFixture : public testing::Test
{
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;
    static constexpr int PRESS = display::DisplayGLFW::INPUT_PRESS;
    static constexpr int RELEASE = display::DisplayGLFW::INPUT_RELEASE;

    WindowFixture();

    void TearDown() override;

    // Titled after the process, so that this test's window stands apart from its neighbours'.
    static display::WindowMode smallMode(display::WindowMode::FpsMode fpsMode, float fps = 60.0f);
    void open(display::WindowMode::FpsMode fpsMode, float fps = 60.0f);
    // The trace entries recorded since the last call.
    std::vector<std::string> takeTrace();

    // Runs xdotool with the arguments, where "%w" stands for this test's window. Events are
    // sent to the window itself, with the input focus taken off it first, so tests running
    // beside it on the same X server (which take the focus and cover the screen with their
    // own windows) neither catch them nor hold their modifiers.
    static void xdotool(std::string arguments);

    // R, G, B, A of the window pixel (x, y), y counted from the bottom.
    static std::array<unsigned char, 4> readPixel(int x, int y);
    static std::array<int, 4> integers4(unsigned query);
    static bool enabled(unsigned capability);

    std::unique_ptr<display::DisplayGLFW> mDisplay;
    std::vector<std::string> mTrace;
};
}
}

#endif
