/*
 * Runs a single GLFW window with its GL context: opening, event handling, drawing, pacing and
 * closing. The constructor starts GLFW, open() makes the window and context, and update() then
 * handles one round of events and, when a frame is due, calls the listeners' onDraw between two
 * resetStates() calls, waits as the frame mode asks and swaps the buffers. Creating and binding
 * resources is passed on to the registry, whose GL objects must be dropped while the context still
 * exists; close() and the destructor keep to that order.
 */
#include "dis_display_glfw.h"

#include "dis_clock.h"
#include "dis_glfw_callbacks.h"
#include "dis_glinclude.h"
#include "dis_listener.h"
#include "dis_obsolete.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <sstream>
#include <vector>

// A macro rather than a function, so that the file and line passed on are those of the checked
// call.
#define CHECK_GL(text) GL_REPORT_ERROR(__FILE__, __LINE__, text)

namespace kestrune
{
namespace display
{
namespace
{
// The window system's callbacks reach their display through the window; this pointer only
// enforces the one display per process.
DisplayGLFW* currentDisplay = nullptr;

const int kMaxVideoModes = 10000;
}

// The caller owns the result and must delete it before creating another, since a second live
// display throws.
DisplayGL* DisplayGL::create()
{
    return new DisplayGLFW();
}

DisplayGLFW::DisplayGLFW()
    : mRegistry(*this),
      mClearFrames(0),
      mInited(false),
      mOpened(false),
      mDirty(false),
      mIconified(false),
      mFocused(false),
      mMouseX(0.0f),
      mMouseY(0.0f),
      mMouseWheel(0.0f),
      mPressed{},
      mFpsLastTime(0.0f),
      mLastClickTime(-1.0f),
      mQuittingBlocking(false),
      mPushedStates(false),
      mFpsCountFinal(0.0f),
      mFpsCountFinalTime(0.0f),
      mFpsCountFrames(0.0f),
      mArchiveManager(nullptr),
      mWindow(nullptr),
      mToggleRequested(false),
      mOpenedBefore(false)
{
    // Thrown before the pointer is touched, so a refused second display leaves the first one
    // registered.
    if (currentDisplay != nullptr)
        throw Exception("Can not open more than one GLFW-device");
    currentDisplay = this;
    try
    {
        init();
    }
    catch (...)
    {
        // A constructor that throws gets no destructor call, so the pointer has to be cleared here
        // or no later display could ever be created.
        currentDisplay = nullptr;
        throw;
    }
}

DisplayGLFW::~DisplayGLFW()
{
    if (mInited)
    {
        // An exception must not leave a destructor, so errors are logged and the window and GLFW
        // are still shut down below.
        try
        {
            if (mOpened)
                resetStates();
            // Deleting the resources comes before close(), while their context is still current.
            mRegistry.deleteRemaining();
            if (mOpened)
                close();
        }
        catch (const std::exception& error)
        {
            KST_LOG("error", "display", "Shutting the display down: %s", error.what());
        }
        // Still set only when close() was not reached or did not finish, because close() nulls it
        // after destroying the window.
        if (mWindow != nullptr)
            glfwDestroyWindow(mWindow);
        glfwTerminate();
    }
    currentDisplay = nullptr;
}

// Does nothing once GLFW is running, so open() and getModes() can call it freely.
void DisplayGLFW::init()
{
    if (mInited)
        return;
    // GLFW accepts an error callback before it is initialised, and setting it first lets a failing
    // glfwInit be reported too.
    installErrorCallback();
    if (glfwInit() != GLFW_TRUE)
        throw Exception("DisplayGLFW: Could not initialize GLFW!");
    glfwSetTime(0.0);
    mInited = true;
}

void DisplayGLFW::getModes(std::vector<WindowMode>& modes)
{
    init();
    int count = 0;
    // GLFW owns this array, so the sizes are copied out. It returns null on failure, which gives
    // the caller an empty list.
    const GLFWvidmode* videoModes = glfwGetVideoModes(glfwGetPrimaryMonitor(), &count);
    if (videoModes == nullptr)
        count = 0;
    if (count > kMaxVideoModes)
        count = kMaxVideoModes;
    modes.assign(count, WindowMode());
    for (int i = 0; i < count; ++i)
    {
        modes[i].title.clear();
        modes[i].width = videoModes[i].width;
        modes[i].height = videoModes[i].height;
    }
}

const std::set<std::string>& DisplayGLFW::getExtensionMap() const
{
    return mExtensions;
}

bool DisplayGLFW::hasExtension(const std::string& name) const
{
    return mExtensions.count(name) != 0;
}

void DisplayGLFW::createWindow()
{
    // Every opening starts from the default hints, so nothing of a previous mode leaks in.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_RED_BITS, GLFW_DONT_CARE);
    glfwWindowHint(GLFW_GREEN_BITS, GLFW_DONT_CARE);
    glfwWindowHint(GLFW_BLUE_BITS, GLFW_DONT_CARE);
    glfwWindowHint(GLFW_ALPHA_BITS, GLFW_DONT_CARE);
    glfwWindowHint(GLFW_DEPTH_BITS, 16);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    glfwWindowHint(GLFW_RESIZABLE, mWindowMode.canResize ? GLFW_TRUE : GLFW_FALSE);
    GLFWmonitor* monitor = mWindowMode.fullscreen ? glfwGetPrimaryMonitor() : nullptr;
    mWindow = glfwCreateWindow(mWindowMode.width, mWindowMode.height, mWindowMode.title.c_str(),
                               monitor, nullptr);
    if (mWindow == nullptr)
        throw Exception("Could not open window");
    // Has to be set before any callback is installed, because the callbacks find their display
    // through this pointer.
    glfwSetWindowUserPointer(mWindow, this);
    glfwMakeContextCurrent(mWindow);
    // The system may grant another size than the one asked for, so the real size replaces the
    // request.
    glfwGetWindowSize(mWindow, &mWindowMode.width, &mWindowMode.height);
    CHECK_GL("glfwGetWindowSize");

    // GLEW loads the GL entry points from the current context, so this must follow
    // glfwMakeContextCurrent and precede any call of an extension function.
    if (glewInit() != GLEW_OK)
    {
        glfwDestroyWindow(mWindow);
        // Nulled so that the destructor does not destroy the same window again.
        mWindow = nullptr;
        throw Exception("DisplayGLFW: Could not initialize GLEW!");
    }
    CHECK_GL("glewInit");
    readExtensions();
    if (hasExtension("GL_ARB_shading_language_100"))
    {
        const GLubyte* version = glGetString(GL_SHADING_LANGUAGE_VERSION);
        const char* text = reinterpret_cast<const char*>(version);
        // The first shading language extension had no version query, so an invalid enum means
        // 1.00. Reading the error here also clears it, and the next check does not report it.
        if (glGetError() == GL_INVALID_ENUM || text == nullptr)
            text = "1.00";
        KST_LOG("info", "display", "GL_SHADING_LANGUAGE_VERSION: '%s'\n", text);
    }
    // No sticky keys: with them GLFW 3 passes on the duplicate key releases of the X input
    // method, and glfwGetKey would report keys long released.
    mOpened = true;
}

void DisplayGLFW::readExtensions()
{
    mExtensions.clear();
    const GLubyte* names = glGetString(GL_EXTENSIONS);
    // A context that does not offer the single extension string returns null; the set then stays
    // empty and every hasExtension answer is false.
    if (names == nullptr)
        return;
    std::istringstream words(reinterpret_cast<const char*>(names));
    std::string word;
    // Storing whole words makes lookups exact: GL_EXT_texture3D in the list does not count as
    // GL_EXT_texture, as a substring search would have it.
    while (words >> word)
        mExtensions.insert(word);
}

void DisplayGLFW::open(const WindowMode& windowMode)
{
    init();
    mWindowMode = windowMode;
    if (mOpened)
    {
        // An open window is changed in place, so its context and the resources built in it stay
        // valid.
        glfwSetWindowAttrib(mWindow, GLFW_RESIZABLE, mWindowMode.canResize ? GLFW_TRUE : GLFW_FALSE);
        glfwSetWindowSize(mWindow, mWindowMode.width, mWindowMode.height);
        glfwGetWindowSize(mWindow, &mWindowMode.width, &mWindowMode.height);
    }
    else
    {
        createWindow();
        CHECK_GL("Checking status");
        int major = 0, minor = 0, revision = 0;
        glfwGetVersion(&major, &minor, &revision);
        KST_LOG("info", "display", "Opened window of resolution %dx%d (glfw version: %d.%d.%d)\n",
                mWindowMode.width, mWindowMode.height, major, minor, revision);
    }
    glfwSetWindowTitle(mWindow, mWindowMode.title.c_str());
    mClearFrames = kClearedFrames;
    CHECK_GL("glfwSetWindowTitle");

    // GLFW 2 reported the size, the cursor and the wheel as soon as their callbacks were set.
    installSizeCallback(mWindow, mWindowMode.canResize);
    if (mWindowMode.canResize)
        onResize(mWindowMode.width, mWindowMode.height);
    onResize(mWindowMode.width, mWindowMode.height);
    CHECK_GL("Checking status");
    installInputCallbacks(mWindow);
    double cursorX = 0.0, cursorY = 0.0;
    glfwGetCursorPos(mWindow, &cursorX, &cursorY);
    onMouseMove(static_cast<float>(cursorX), static_cast<float>(cursorY));
    onMouseWheel(mMouseWheel);
    mQuittingBlocking = false;
    CHECK_GL("Checking status");
    resetStates();

    // Taken as the starting state, so that update() tells the listeners about later changes only.
    mIconified = glfwGetWindowAttrib(mWindow, GLFW_ICONIFIED) == GLFW_TRUE;
    mFocused = glfwGetWindowAttrib(mWindow, GLFW_FOCUSED) == GLFW_TRUE;
    CHECK_GL("Checking status");

    // In FPS_DELTA mode this value is the display's time, so it is not reset at a later opening;
    // time would otherwise jump backwards for the listeners.
    if (!mOpenedBefore)
        mFpsLastTime = 0.0f;
    mOpenedBefore = true;

    const bool eventDriven = mWindowMode.fpsMode == WindowMode::FPS_EVENT;
    installRefreshCallback(mWindow, eventDriven);
    // An event-driven display would otherwise wait for an event before showing its first frame.
    mDirty = eventDriven;
    // Acts on the current context, so it comes after the window is made. FPS_FIXED also swaps with
    // an interval of 1: at 100 fps on a 60 Hz screen the swap, not paceFrame(), sets the limit.
    glfwSwapInterval(mWindowMode.fpsMode == WindowMode::FPS_VARIABLE ? 0 : 1);
}

void DisplayGLFW::close()
{
    if (!mOpened)
        throw Exception("DisplayGLFW::close; The display is not open");
    KST_LOG("info", "display", "closing display");
    resetStates();
    // Without this, each of the clearing swaps below could wait for the screen's refresh.
    glfwSwapInterval(0);
    for (int i = 0; i < kClearedFrames; ++i)
    {
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glfwSwapBuffers(mWindow);
    }
    // Resources are dropped while their context is still current.
    mRegistry.disposeResources();
    glfwDestroyWindow(mWindow);
    mWindow = nullptr;
    // The saved attributes vanish with the context; a pop in the next window would underflow its
    // empty stack.
    mPushedStates = false;
    mOpened = false;
}

// Returns false when the loop should end: no window is open, a blocking run was asked to stop, or
// the window was asked to close.
bool DisplayGLFW::update()
{
    // A frame already asked for (the opening's first, a listener's setDirty) is drawn without
    // waiting for the next event.
    if (mWindowMode.fpsMode == WindowMode::FPS_EVENT && mOpened && !mDirty)
        glfwWaitEvents();
    else
        glfwPollEvents();
    if (mToggleRequested)
    {
        // Cleared before the toggle runs, so a toggle that throws is not tried again at the next
        // update.
        mToggleRequested = false;
        if (mOpened)
            toggleFullscreen();
    }
    // Tested only after the events and the toggle, since the window may have been closed by then.
    if (!mOpened)
        return false;
    if (mQuittingBlocking)
    {
        // The request works once and leaves the window open, so updating can go on afterwards.
        mQuittingBlocking = false;
        return false;
    }

    bool draw = true;
    if (mWindowMode.fpsMode == WindowMode::FPS_EVENT)
    {
        draw = mDirty;
        // Cleared before drawing, so a setDirty(true) from within onDraw survives and brings
        // another frame at the next update.
        mDirty = false;
    }

    const bool iconified = glfwGetWindowAttrib(mWindow, GLFW_ICONIFIED) == GLFW_TRUE;
    const bool focused = glfwGetWindowAttrib(mWindow, GLFW_FOCUSED) == GLFW_TRUE;
    if (iconified != mIconified)
    {
        mIconified = iconified;
        mListeners.walkOldestFirst([iconified](Listener& listener) {
            listener.onIconify(iconified);
            return true;
        });
    }
    if (focused != mFocused)
    {
        mFocused = focused;
        mListeners.walkOldestFirst([focused](Listener& listener) {
            listener.onChangeFocus(focused);
            return true;
        });
    }

    const bool drawn = !mIconified && draw;
    if (drawn)
        drawFrame();
    // Runs even when nothing was drawn, so in FPS_FIXED an iconified window does not spin at full
    // speed, and in FPS_DELTA time keeps advancing.
    paceFrame();
    if (drawn)
        glfwSwapBuffers(mWindow);
    countFrame();
    return mOpened && glfwWindowShouldClose(mWindow) == GLFW_FALSE;
}

void DisplayGLFW::drawFrame()
{
    // The unused border, split evenly by the halving below: a 1920x1080 window with an active size
    // of 1440x1080 gives dx = 480, so the picture starts at x = 240.
    const int dx = mWindowMode.width - mWindowMode.activeWidth;
    const int dy = mWindowMode.height - mWindowMode.activeHeight;
    CHECK_GL("Checking status");
    resetStates();
    CHECK_GL("resetStates");
    // Done while the scissor test is still off, so the clear reaches the bars outside the active
    // area. It is repeated over several frames because swapping alternates between buffers.
    if (mClearFrames > 0)
    {
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        CHECK_GL("glClear");
        --mClearFrames;
    }
    if (dx != 0 || dy != 0)
    {
        glViewport(dx / 2, dy / 2, mWindowMode.activeWidth, mWindowMode.activeHeight);
        glScissor(dx / 2, dy / 2, mWindowMode.activeWidth, mWindowMode.activeHeight);
        // The viewport alone does not limit glClear; the scissor test keeps a listener's clear out
        // of the bars.
        glEnable(GL_SCISSOR_TEST);
        CHECK_GL("letterbox");
    }
    mListeners.walkOldestFirst([](Listener& listener) {
        CHECK_GL("Checking status");
        listener.onDraw();
        CHECK_GL("onDraw");
        return true;
    });
    CHECK_GL("Checking status");
    resetStates();
    CHECK_GL("resetStates");
}

void DisplayGLFW::paceFrame()
{
    switch (mWindowMode.fpsMode)
    {
    case WindowMode::FPS_FIXED:
    {
        const float target = mFpsLastTime + 1.0f / mWindowMode.fps;
        // Sleeping is imprecise, so the last 5 ms are left to the busy loop. With 60 fps, a last
        // frame at 10.000 s and a present time of 10.004 s, the target is 10.0167 s and the sleep
        // about 7.7 ms. Under 10 ms before the target there is no sleep at all.
        const float sleepTime = target - getTime() - 0.005f;
        if (sleepTime > 0.005f)
            Clock::sleep(sleepTime);
        while (target > getTime())
        {
        }
        // Set to the actual time and not to the target, so a late frame moves the schedule and is
        // not followed by a burst of short ones.
        mFpsLastTime = getTime();
        break;
    }
    case WindowMode::FPS_DELTA:
        // Time advances by one exact step per update, however long the frame took: at 50 fps, 100
        // updates are 2 seconds to the listeners.
        mFpsLastTime += 1.0f / mWindowMode.fps;
        break;
    case WindowMode::FPS_VARIABLE:
    case WindowMode::FPS_VSYNC:
    case WindowMode::FPS_EVENT:
        break;
    }
}

// Averages over windows of just more than a second and counts updates, drawn or not: 63 updates in
// 1.05 s give 60. Until the first window is complete the rate reads 0.
void DisplayGLFW::countFrame()
{
    const float now = getTime();
    mFpsCountFrames += 1.0f;
    if (now > mFpsCountFinalTime + 1.0f)
    {
        mFpsCountFinal = mFpsCountFrames / (now - mFpsCountFinalTime);
        mFpsCountFrames = 0.0f;
        mFpsCountFinalTime = now;
    }
}

void DisplayGLFW::updateBlocking()
{
    while (update())
    {
    }
}

void DisplayGLFW::addListener(Listener* listener)
{
    if (listener == nullptr)
        throw Exception("DisplayGL::addListener; No listener to add");
    mListeners.add(listener);
    // Tells a late listener the size at once, as it has missed the notice given at the opening.
    if (mOpened)
        listener->onResize(mWindowMode.width, mWindowMode.height);
}

void DisplayGLFW::removeListener(Listener* listener)
{
    mListeners.remove(listener);
}

const WindowMode& DisplayGLFW::getWindowMode() const
{
    return mWindowMode;
}

// The buffer must hold width * height * bytesPerPixel bytes of the whole window, and bytesPerPixel
// must match the format. The rows end up with the top one first.
void DisplayGLFW::readPixels(unsigned format, int bytesPerPixel, uint8* buffer)
{
    const int width = mWindowMode.width;
    const int height = mWindowMode.height;
    // Rows are packed tightly, whatever the width, so they fit the caller's buffer.
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    // With an alignment of 4, a row of 1001 RGB pixels would take 3004 bytes instead of 3003 and
    // shift each following row.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, format, GL_UNSIGNED_BYTE, buffer);
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    CHECK_GL("glReadPixels");

    // Widened before multiplying, so that the offsets of large windows are not computed in int.
    const size_t rowBytes = static_cast<size_t>(width) * bytesPerPixel;
    std::vector<uint8> row(rowBytes);
    // GL delivers the bottom row first, so rows are swapped in place from both ends. With a height
    // of 5, rows 0 and 4 and rows 1 and 3 change places, and row 2 stays.
    for (int i = 0; i < height / 2; ++i)
    {
        uint8* top = buffer + rowBytes * i;
        uint8* bottom = buffer + rowBytes * (height - 1 - i);
        std::copy(top, top + rowBytes, row.begin());
        std::copy(bottom, bottom + rowBytes, top);
        std::copy(row.begin(), row.end(), bottom);
    }
}

void DisplayGLFW::getScreenShotRGB24(uint8* buffer)
{
    readPixels(GL_RGB, 3, buffer);
}

void DisplayGLFW::getScreenShot(am::Image& image)
{
    if (image.isNull())
        throw Exception("DisplayGLFW: screenshot into an empty image");
    if (image->getWidth() != mWindowMode.width || image->getHeight() != mWindowMode.height)
        throw Exception("DisplayGLFW: screenshot of %dx%d pixels into an image of %dx%d",
                        mWindowMode.width, mWindowMode.height, image->getWidth(),
                        image->getHeight());
    uint8* pixels = image->getWriteData();
    readPixels(GL_BGRA, 4, pixels);
    const size_t bytes = static_cast<size_t>(mWindowMode.width) * mWindowMode.height * 4;
    // The framebuffer's alpha is whatever drawing left there, so the picture is made opaque. Alpha
    // is the last of the four BGRA bytes: 3, 7, 11 and so on.
    for (size_t i = 3; i < bytes; i += 4)
        pixels[i] = 255;
}

void DisplayGLFW::setArchive(am::ArchiveManager* archive)
{
    KST_LOG("info", "display", "Assigning archive %p to display %p", static_cast<void*>(archive),
            static_cast<void*>(this));
    mArchiveManager = archive;
}

am::ArchiveManager* DisplayGLFW::getArchive() const
{
    return mArchiveManager;
}

float DisplayGLFW::getFps() const
{
    return mFpsCountFinal;
}

float DisplayGLFW::getTime() const
{
    // Listeners see the stepped time here, which stands still within a frame and does not depend
    // on the real clock.
    if (mWindowMode.fpsMode == WindowMode::FPS_DELTA)
        return mFpsLastTime;
    return static_cast<float>(glfwGetTime());
}

mathbase::Vector3f DisplayGLFW::getMousePosition() const
{
    // The third component is the wheel's position, not a depth.
    return mathbase::Vector3f(mMouseX, mMouseY, mMouseWheel);
}

void DisplayGLFW::setVBO(VBO* vbo)
{
    mRegistry.setVBO(vbo);
}

void DisplayGLFW::setIBO(IBO* ibo)
{
    mRegistry.setIBO(ibo);
}

void DisplayGLFW::setFBO(FBO* fbo)
{
    mRegistry.setFBO(fbo);
}

void DisplayGLFW::setTexture(Texture* texture, int channel)
{
    mRegistry.setTexture(texture, channel);
}

void DisplayGLFW::setShader(Shader* shader)
{
    mRegistry.setShader(shader);
}

void DisplayGLFW::draw(DrawMode mode, int firstIndex, int numIndices, int firstVertex, int numVertices)
{
    mRegistry.draw(mode, firstIndex, numIndices, firstVertex, numVertices);
}

// Brings GL back to a known state around each frame. The pop undoes attribute changes made since
// the last call, and the push saves the state for the next one, so at most one level is on the
// stack. Needs a current context.
void DisplayGLFW::resetStates()
{
    // The attribute stack holds draw-buffer state, which is only valid for the framebuffer it
    // was saved with: push and pop always happen with the window bound.
    setFBO(nullptr);
    if (mPushedStates)
    {
        glPopAttrib();
        CHECK_GL("glPopAttrib");
        // Cleared between the pop and the push, so that an error in between cannot lead to a
        // second pop without a push.
        mPushedStates = false;
    }
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    CHECK_GL("glPushAttrib");
    mPushedStates = true;

    // The attribute stack does not save the contents of matrices, so they are reset by hand.
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    CHECK_GL("glLoadIdentity");
    // The aspect comes from the active size, since that is the area drawn into. The casts matter:
    // 1440 / 1080 in integers would be 1 instead of 1.333.
    DisplayObsolete::setProject(0.7853982f,
                                static_cast<float>(mWindowMode.activeWidth) /
                                    static_cast<float>(mWindowMode.activeHeight),
                                0.1f, 5000.0f);
    glMatrixMode(GL_MODELVIEW);
    CHECK_GL("setProject");

    glShadeModel(GL_SMOOTH);
    CHECK_GL("glShadeModel");
    glClearDepth(1.0);
    CHECK_GL("glClearDepth");
    glDisable(GL_DEPTH_TEST);
    CHECK_GL("glDisable(GL_DEPTH_TEST)");
    glDepthFunc(GL_LEQUAL);
    CHECK_GL("glDepthFunc");
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    CHECK_GL("glHint");
    glDisable(GL_LIGHTING);
    CHECK_GL("glDisable(GL_LIGHTING)");
    glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
    CHECK_GL("glColor4f");
    glDisable(GL_BLEND);
    CHECK_GL("glDisable(GL_BLEND)");
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    CHECK_GL("glBlendFunc");
    glDisable(GL_TEXTURE_2D);
    CHECK_GL("glDisable(GL_TEXTURE_2D)");

    // The full window again, which undoes the letterbox; drawFrame() narrows it afterwards when
    // the active size differs.
    glViewport(0, 0, mWindowMode.width, mWindowMode.height);
    CHECK_GL("glViewport");
    glScissor(0, 0, mWindowMode.width, mWindowMode.height);
    CHECK_GL("glScissor");
    glDisable(GL_SCISSOR_TEST);
    CHECK_GL("glDisable(GL_SCISSOR_TEST)");

    // Buffer and program bindings are not part of the attribute stack, so popping it does not undo
    // them. Going through the setters also keeps the registry's records in step with GL.
    setVBO(nullptr);
    setIBO(nullptr);
    setShader(nullptr);
    // Counts down so that channel 0 is the last one handled.
    for (int channel = ResourceRegistry::kTextureChannels - 1; channel >= 0; --channel)
        setTexture(nullptr, channel);
    CHECK_GL("setTexture");
}

// Matters in FPS_EVENT mode only, where update() draws nothing unless this is set.
void DisplayGLFW::setDirty(bool dirty)
{
    mDirty = dirty;
}

void DisplayGLFW::setActiveResolution(int width, int height)
{
    // -1 takes the window's own size in that direction, which leaves no bars there.
    mWindowMode.activeWidth = width == -1 ? mWindowMode.width : width;
    mWindowMode.activeHeight = height == -1 ? mWindowMode.height : height;
    // The bars have moved, so old picture parts left in them must be cleared again.
    mClearFrames = kClearedFrames;
    mDirty = true;
}

// The extensions are read when a window is created, so this is false before the first opening. All
// four are needed: objects, language and both stages.
bool DisplayGLFW::supportsShaders() const
{
    return hasExtension("GL_ARB_shader_objects") && hasExtension("GL_ARB_shading_language_100") &&
           hasExtension("GL_ARB_vertex_shader") && hasExtension("GL_ARB_fragment_shader");
}

bool DisplayGLFW::supportsFBO() const
{
    return hasExtension("GL_EXT_framebuffer_object");
}

int DisplayGLFW::maxNumVertexAttrib() const
{
    GLint count = 0;
    // A failing query leaves the variable untouched, so the result is then 0.
    glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &count);
    return count;
}

Texture* DisplayGLFW::createTexture(const std::string& fileName, bool unique)
{
    return createTexture(fileName, Texture::TextureDeclaration(), unique);
}

Texture* DisplayGLFW::createTexture(const std::string& fileName,
                                    const Texture::TextureDeclaration& decl, bool unique)
{
    return mRegistry.createTexture(fileName, decl, unique);
}

Texture* DisplayGLFW::createTexture(am::Image& image, const Texture::TextureDeclaration& decl)
{
    return mRegistry.createTexture(image, decl);
}

Texture* DisplayGLFW::createTexture(const Texture::TextureDeclaration& decl)
{
    return mRegistry.createTexture(decl);
}

VBO* DisplayGLFW::createVBO(int numVertices, const VertexDef* vertexDef, ResourceMode mode)
{
    return mRegistry.createVBO(numVertices, vertexDef, mode);
}

IBO* DisplayGLFW::createIBO(int numIndices, IBO::Format format, ResourceMode mode)
{
    return mRegistry.createIBO(numIndices, format, mode);
}

FBO* DisplayGLFW::createFBO(int width, int height, bool addZ)
{
    return mRegistry.createFBO(width, height, addZ);
}

Shader* DisplayGLFW::createShader(const VertexDef* vertexDef)
{
    return mRegistry.createShader(vertexDef);
}

Shader* DisplayGLFW::createShader(const std::string& vertName, const std::string& fragName,
                                  const VertexDef* vertexDef)
{
    return mRegistry.createShader(vertName, fragName, vertexDef);
}

// The unnamed flag has no effect, as every call makes a source of its own.
ShaderSource* DisplayGLFW::createVertexShader(const std::string& fileName, bool)
{
    return mRegistry.createVertexShader(fileName);
}

ShaderSource* DisplayGLFW::createPixelShader(const std::string& fileName, bool)
{
    return mRegistry.createPixelShader(fileName);
}

void DisplayGLFW::destroy(const Resource* resource)
{
    mRegistry.destroy(resource);
}

ResourceRegistry& DisplayGLFW::getRegistry()
{
    return mRegistry;
}
}
}
