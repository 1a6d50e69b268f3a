#include "dis_window_fixture.h"

#include "dis_glinclude.h"
#include "kst_test_gl.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <utility>

namespace kestrune
{
namespace test
{
RecordingListener::RecordingListener(const std::string& name, std::vector<std::string>& trace)
    : mName(name), mTrace(trace)
{
}

RecordingListener::RecordingListener(display::DisplayGL* display, const std::string& name,
                                     std::vector<std::string>& trace)
    : display::Listener(display), mName(name), mTrace(trace)
{
}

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
    mDisplay.reset(new display::DisplayGLFW());
    mDisplay->open(smallMode(fpsMode, fps));
    keepGlLibrariesLoaded();
    mTrace.clear();
}

void WindowFixture::xdotool(std::string arguments)
{
    const std::string search = "xdotool search --name '^display test " +
                               std::to_string(getpid()) + "$'";
    // The search walks every window on the server and can fail while other tests' windows
    // come and go, so it is tried again.
    std::string window;
    for (int attempt = 0; attempt < 100 && window.empty(); ++attempt)
    {
        if (attempt > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (FILE* output = popen(search.c_str(), "r"))
        {
            std::array<char, 64> line{};
            if (std::fgets(line.data(), line.size(), output) != nullptr)
                window = line.data();
            pclose(output);
        }
    }
    while (!window.empty() && (window.back() == '\n' || window.back() == ' '))
        window.pop_back();
    ASSERT_FALSE(window.empty()) << "no window for " << search;
    for (size_t at = arguments.find("%w"); at != std::string::npos; at = arguments.find("%w"))
        arguments.replace(at, 2, window);
    ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
}

std::vector<std::string> WindowFixture::takeTrace()
{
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
