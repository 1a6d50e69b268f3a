/*
 * Supplies the window, input and GL read-back helpers that display tests build on, and a listener
 * that logs its callbacks as text. The fixture's trace vector is shared with the listeners it is
 * given to: callbacks append to it, and takeTrace hands the entries over and leaves it empty for
 * the next step. A window has to be open before xdotool or the GL queries are used, since these
 * work on the current context. TearDown destroys the display after the test body.
 */
#include "dis_window_fixture.h"

#include "dis_glinclude.h"
#include "kst_test_gl.h"

#include <gtest/gtest.h>

#include <GLFW/glfw3.h>
#include <X11/X.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <utility>

// GLFW's X11 native access, declared here because its header also pulls in the XRandR
// development headers, which nothing else needs.
extern "C" Window glfwGetX11Window(GLFWwindow* window);

namespace kestrune
{
namespace test
{
// The listener keeps a reference to the trace, so the vector has to outlive it.
RecordingListener::RecordingListener(const std::string& name, std::vector<std::string>& trace)
    : mName(name), mTrace(trace)
{
}

RecordingListener::RecordingListener(display::DisplayGL* display, const std::string& name,
                                     std::vector<std::string>& trace)
    : display::Listener(display), mName(name), mTrace(trace)
{
}

// The input handlers return through here, so a test sets their answer with result; pressing button
// 0 on a listener named "l" adds "l.mouseDown 0". onQuit bypasses it because it answers with
// quitResult.
int RecordingListener::record(const std::string& call)
{
    mTrace.push_back(mName + "." + call);
    return result;
}

int RecordingListener::onMouseUp(const display::MouseButtonEvent& event)
{
    lastButton = event;
    return record("mouseUp " + std::to_string(event.button));
}

int RecordingListener::onMouseDown(const display::MouseButtonEvent& event)
{
    lastButton = event;
    return record("mouseDown " + std::to_string(event.button));
}

int RecordingListener::onMouseMove(const display::MouseMoveEvent& event)
{
    lastMove = event;
    return record("mouseMove");
}

int RecordingListener::onMouseWheel(const display::MouseMoveEvent& event)
{
    lastMove = event;
    return record("mouseWheel");
}

int RecordingListener::onKeyDown(const display::KeyEvent& event)
{
    lastKey = event;
    return record("keyDown " + std::to_string(event.key));
}

int RecordingListener::onKeyUp(const display::KeyEvent& event)
{
    lastKey = event;
    return record("keyUp " + std::to_string(event.key));
}

int RecordingListener::onCharDown(const display::CharEvent& event)
{
    lastChar = event;
    return record("charDown " + std::to_string(event.key));
}

int RecordingListener::onCharUp(const display::CharEvent& event)
{
    lastChar = event;
    return record("charUp " + std::to_string(event.key));
}

int RecordingListener::onQuit()
{
    mTrace.push_back(mName + ".quit");
    return quitResult;
}

void RecordingListener::onResize(int oldWidth, int oldHeight)
{
    mTrace.push_back(mName + ".resize " + std::to_string(oldWidth) + "x" +
                     std::to_string(oldHeight));
}

void RecordingListener::onDraw()
{
    // Keeps counting across takeTrace calls, which empty only the trace.
    ++draws;
    mTrace.push_back(mName + ".draw");
}

void WindowFixture::TearDown()
{
    mDisplay.reset();
}

display::WindowMode WindowFixture::smallMode(display::WindowMode::FpsMode fpsMode, float fps)
{
    display::WindowMode mode("display test " + std::to_string(getpid()), kWidth, kHeight, false);
    mode.canResize = false;
    mode.fps = fps;
    mode.fpsMode = fpsMode;
    return mode;
}

WindowFixture::WindowFixture()
{
    keepXServerUp();
    keepGlLibrariesLoaded();
}

void WindowFixture::open(display::WindowMode::FpsMode fpsMode, float fps)
{
    // The new display is constructed before reset releases an old one, and two may not exist
    // together, so mDisplay has to be empty on entry.
    mDisplay.reset(new display::DisplayGLFW());
    mDisplay->open(smallMode(fpsMode, fps));
    keepGlLibrariesLoaded();
    // Entries made while opening are dropped, so the test starts from an empty trace.
    mTrace.clear();
}

void WindowFixture::xdotool(std::string arguments)
{
    // This test's window is the one whose context is current. Naming it saves xdotool's search,
    // which walks every window on the server and fails whenever one of them closes meanwhile.
    GLFWwindow* const current = glfwGetCurrentContext();
    // A failed ASSERT returns from this helper only; the calling test runs on with the failure
    // recorded.
    ASSERT_NE(current, nullptr) << "no window is open";
    const std::string window = std::to_string(glfwGetX11Window(current));
    // Searching from the front each time still ends, because the decimal window id put in holds no
    // "%w".
    for (size_t at = arguments.find("%w"); at != std::string::npos; at = arguments.find("%w"))
        arguments.replace(at, 2, window);
    releaseInputFocus();
    ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
}

std::vector<std::string> WindowFixture::takeTrace()
{
    // The member remains the same vector object, so the references held by listeners stay valid.
    return std::exchange(mTrace, {});
}

std::array<unsigned char, 4> WindowFixture::readPixel(int x, int y)
{
    std::array<unsigned char, 4> rgba{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

std::array<int, 4> WindowFixture::integers4(unsigned query)
{
    // The query may yield four values at most, as glGetIntegerv writes however many it has. A
    // single-valued query fills values[0] and leaves the other three zero.
    std::array<GLint, 4> values{};
    glGetIntegerv(query, values.data());
    return {values[0], values[1], values[2], values[3]};
}

bool WindowFixture::enabled(unsigned capability)
{
    return glIsEnabled(capability) == GL_TRUE;
}
}
}
