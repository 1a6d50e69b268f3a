/*
 * Drives a real GLFW window through its life: creation, opening, state resets, letterboxed
 * drawing, screenshots, closing and destruction. Results are checked against what the display
 * returns, what GL reports or holds in its pixels, and what was logged or passed to listeners.
 * Tests that look at the display before it opens, or want another window size, build it themselves
 * instead of calling the fixture's open. Only one display may exist at a time, so each has to be
 * destroyed before the next is made. Listeners are locals, which the tests remove from the display
 * before they go out of scope.
 */
#include "am.h"
#include "dis_glinclude.h"
#include "dis_window_fixture.h"
#include "kst_test_log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace kestrune;
using namespace kestrune::display;
using kestrune::test::LogCapture;
using kestrune::test::RecordingListener;

namespace
{
class WindowTest : public test::WindowFixture
{
};

// Paints the window's left and right halves, or top and bottom halves, in two colours
// without the frame loop, so that screenshots have something to read.
void paintHalves(int width, int height, bool topAndBottom, const float first[3],
                 const float second[3])
{
    // glClear ignores the viewport but obeys the scissor box, so the scissor is what limits the
    // second clear to one half. The whole area gets the second colour first, then the first colour
    // covers the top or left half. GL counts y from the bottom, so with height 6 the top half is
    // the box from y 3 with 3 rows. The scissor test is left disabled.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, width, height);
    glClearColor(second[0], second[1], second[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (topAndBottom)
        glScissor(0, height / 2, width, height - height / 2);
    else
        glScissor(0, 0, width / 2, height);
    glClearColor(first[0], first[1], first[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

// Red and blue differ in the first and third channels, so a screenshot with those channels
// swapped, or with its rows upside down, gives different bytes.
const float kRed[3] = {1.0f, 0.0f, 0.0f};
const float kBlue[3] = {0.0f, 0.0f, 1.0f};
}

TEST_F(WindowTest, OnlyOneDisplayAtATime)
{
    std::unique_ptr<DisplayGL> first(DisplayGL::create());
    try
    {
        std::unique_ptr<DisplayGL> second(DisplayGL::create());
        // FAIL returns from the test rather than throwing an Exception, so the handler below does
        // not swallow it.
        FAIL() << "a second display was created";
    }
    catch (const Exception& error)
    {
        EXPECT_STREQ(error.what(), "Can not open more than one GLFW-device");
    }
    // Releasing the first display must free the single slot, even after a refused attempt in
    // between.
    first.reset();
    std::unique_ptr<DisplayGL> again(DisplayGL::create());
    EXPECT_NE(again, nullptr);
}

TEST_F(WindowTest, OpeningReadsTheSizeAndTheExtensions)
{
    mDisplay.reset(new DisplayGLFW());
    // Extensions are known only once the window is open; the same query has to succeed after open
    // below.
    EXPECT_FALSE(mDisplay->hasExtension("GL_ARB_shader_objects"));
    mDisplay->open(smallMode(WindowMode::FPS_VARIABLE));

    EXPECT_EQ(mDisplay->getWindowMode().width, kWidth);
    EXPECT_EQ(mDisplay->getWindowMode().height, kHeight);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves out the process id that follows.
    EXPECT_EQ(mDisplay->getWindowMode().title.rfind("display test ", 0), 0u);
    EXPECT_EQ(integers4(GL_VIEWPORT), (std::array<int, 4>{0, 0, kWidth, kHeight}));
    EXPECT_TRUE(mDisplay->hasExtension("GL_ARB_shader_objects"));
    // This is a proper prefix of an extension that is present, so a plain substring search in the
    // extension list would wrongly find it.
    EXPECT_FALSE(mDisplay->hasExtension("GL_ARB_shader"));
    EXPECT_FALSE(mDisplay->getExtensionMap().empty());
    EXPECT_TRUE(mDisplay->supportsShaders());
    EXPECT_TRUE(mDisplay->supportsFBO());
    EXPECT_GE(mDisplay->maxNumVertexAttrib(), 16);
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_GE(depthBits, 16);
    EXPECT_TRUE(LogCapture::containsMessage("Opened window of resolution 64x48 (glfw version: 3."));
    EXPECT_TRUE(LogCapture::containsMessage("GL_SHADING_LANGUAGE_VERSION: '"));
    EXPECT_TRUE(mDisplay->update());
}

namespace
{
// A driver without one named extension.
class DisplayWithout : public DisplayGLFW
{
public:
    explicit DisplayWithout(const std::string& missing) : mMissing(missing) {}
    bool hasExtension(const std::string& name) const override
    {
        // Hides the one name and passes other queries to the real driver. The support checks see
        // the gap only if they ask through this virtual method.
        return name != mMissing && DisplayGLFW::hasExtension(name);
    }

private:
    std::string mMissing;
};
}

TEST_F(WindowTest, ShadersNeedAllFourExtensionsAndRenderTargetsTheirOwn)
{
    for (const char* missing : {"GL_ARB_shader_objects", "GL_ARB_shading_language_100",
                                "GL_ARB_vertex_shader", "GL_ARB_fragment_shader",
                                "GL_EXT_framebuffer_object"})
    {
        // The old display has to go in a statement of its own, because the next line constructs
        // the new one before its reset would delete the old.
        mDisplay.reset();
        mDisplay.reset(new DisplayWithout(missing));
        mDisplay->open(smallMode(WindowMode::FPS_VARIABLE));
        // True only for the last name. Without GL_ARB_vertex_shader, for example, shaders must be
        // unsupported and render targets supported; without GL_EXT_framebuffer_object it is the
        // other way round.
        const bool fbo = std::string(missing) == "GL_EXT_framebuffer_object";
        EXPECT_EQ(mDisplay->supportsShaders(), fbo) << missing;
        EXPECT_EQ(mDisplay->supportsFBO(), !fbo) << missing;
    }
}

TEST_F(WindowTest, ReopeningAnOpenWindowResizesItAndTellsTheListeners)
{
    open(WindowMode::FPS_VARIABLE);
    RecordingListener listener("l", mTrace);
    // Adding a listener reports the current size to it at once, which accounts for the first
    // resize entry.
    mDisplay->addListener(&listener);
    EXPECT_EQ(takeTrace(), (std::vector<std::string>{"l.resize 64x48"}));

    WindowMode bigger = smallMode(WindowMode::FPS_VARIABLE);
    bigger.width = bigger.activeWidth = 96;
    bigger.height = bigger.activeHeight = 72;
    bigger.fullscreen = true;
    bigger.title = "renamed";
    // The window is already open, so this call changes it in place. The listener is told 96x72,
    // the new size, although its parameters are named oldWidth and oldHeight.
    mDisplay->open(bigger);
    // As GLFW 2 did, installing the callbacks reports the pointer and the wheel as well.
    EXPECT_EQ(takeTrace(),
              (std::vector<std::string>{"l.resize 96x72", "l.mouseMove", "l.mouseWheel"}));
    EXPECT_EQ(mDisplay->getWindowMode().width, 96);
    EXPECT_EQ(mDisplay->getWindowMode().height, 72);
    EXPECT_EQ(mDisplay->getWindowMode().activeWidth, 96);
    EXPECT_TRUE(mDisplay->update());
    EXPECT_EQ(integers4(GL_VIEWPORT), (std::array<int, 4>{0, 0, 96, 72}));
    // The display lives until TearDown, longer than this local listener, so it must not keep the
    // pointer.
    mDisplay->removeListener(&listener);
}

TEST_F(WindowTest, ResetStatesEstablishesTheDefaultState)
{
    open(WindowMode::FPS_VARIABLE);
    // Each setting here is moved away from the value expected after the reset, so a state that
    // resetStates leaves alone shows up as a failure.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glShadeModel(GL_FLAT);
    glColor4f(0.2f, 0.3f, 0.4f, 1.0f);
    glViewport(1, 2, 3, 4);
    glEnable(GL_SCISSOR_TEST);
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(1.0f, 2.0f, 3.0f);

    mDisplay->resetStates();
    EXPECT_FALSE(enabled(GL_DEPTH_TEST));
    EXPECT_EQ(integers4(GL_DEPTH_FUNC)[0], GL_LEQUAL);
    EXPECT_FALSE(enabled(GL_BLEND));
    EXPECT_EQ(integers4(GL_BLEND_SRC)[0], GL_SRC_ALPHA);
    EXPECT_EQ(integers4(GL_BLEND_DST)[0], GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_FALSE(enabled(GL_LIGHTING));
    EXPECT_FALSE(enabled(GL_TEXTURE_2D));
    EXPECT_FALSE(enabled(GL_SCISSOR_TEST));
    EXPECT_EQ(integers4(GL_SHADE_MODEL)[0], GL_SMOOTH);
    EXPECT_EQ(integers4(GL_VIEWPORT), (std::array<int, 4>{0, 0, kWidth, kHeight}));
    EXPECT_EQ(integers4(GL_SCISSOR_BOX), (std::array<int, 4>{0, 0, kWidth, kHeight}));
    EXPECT_EQ(integers4(GL_MATRIX_MODE)[0], GL_MODELVIEW);
    EXPECT_EQ(integers4(GL_ACTIVE_TEXTURE)[0], GL_TEXTURE0);

    GLfloat color[4];
    glGetFloatv(GL_CURRENT_COLOR, color);
    EXPECT_FLOAT_EQ(color[0], 1.0f);
    EXPECT_FLOAT_EQ(color[2], 1.0f);
    // The default colour is half transparent white, not opaque.
    EXPECT_FLOAT_EQ(color[3], 0.5f);

    GLfloat modelview[16], projection[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    // Entries 0, 5, 10 and 15 are the diagonal of the identity matrix. The translation made above
    // would show as 1, 2 and 3 in entries 12 to 14.
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(modelview[i], i % 5 == 0 ? 1.0f : 0.0f) << i;
    // Vertical field of view pi/4 over the active aspect, near 0.1, far 5000.
    const float f = 1.0f / std::tan(0.7853982f / 2.0f);
    // With 64x48 the aspect is 4/3 and f is about 2.414, so entry 0 is about 1.811 and entry 5
    // about 2.414. GL stores matrices by column: entry 11 is the -1 that puts the negated eye z
    // into w, and entry 14 is the depth offset, about -0.2.
    const float aspect = float(kWidth) / float(kHeight);
    EXPECT_NEAR(projection[0], f / aspect, 1e-4f);
    EXPECT_NEAR(projection[5], f, 1e-4f);
    EXPECT_NEAR(projection[10], (5000.0f + 0.1f) / (0.1f - 5000.0f), 1e-4f);
    EXPECT_NEAR(projection[11], -1.0f, 1e-6f);
    EXPECT_NEAR(projection[14], 2.0f * 5000.0f * 0.1f / (0.1f - 5000.0f), 1e-4f);

    // Every later reset returns to the state saved by the first, one stack level down.
    GLint depth = 0;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth);
    // A reset that pushed without popping would raise the depth by one per call and in time
    // overflow the attribute stack.
    mDisplay->resetStates();
    GLint again = 0;
    glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &again);
    EXPECT_EQ(again, depth);
}

namespace
{
// Reads, inside onDraw, the GL state the frame loop set up and a border pixel, then paints
// the whole window white past the scissor, so the next frame shows whether it was cleared.
class LetterboxProbe : public Listener
{
public:
    void onDraw() override
    {
        // The state is read before anything is changed, and later draws overwrite it, so the test
        // sees the values of the last frame. borderRed instead gains one entry per draw.
        glGetIntegerv(GL_VIEWPORT, viewport.data());
        glGetIntegerv(GL_SCISSOR_BOX, scissor.data());
        scissorOn = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
        std::array<unsigned char, 4> rgba{};
        // Pixel (0, 0) lies in the border once the active area is smaller than the window. It has
        // to be read before the white clear below, or it would be 255 in each frame.
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        borderRed.push_back(rgba[0]);
        // With the scissor still on, the clear would stop at the active area and leave the border
        // untouched.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    std::array<GLint, 4> viewport{}, scissor{};
    bool scissorOn = false;
    std::vector<int> borderRed;
};
}

TEST_F(WindowTest, LetterboxNarrowsViewportAndScissorWhileListenersDraw)
{
    open(WindowMode::FPS_VARIABLE);
    LetterboxProbe probe;
    mDisplay->addListener(&probe);
    // These frames leave the window painted white, so black borders found later come from clearing
    // done after the resolution changed.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(mDisplay->update());
    mDisplay->setActiveResolution(40, 30);
    EXPECT_EQ(mDisplay->getWindowMode().activeWidth, 40);
    EXPECT_EQ(mDisplay->getWindowMode().width, kWidth);
    // Drops the entries of the full-size frames, so that the list holds the next four only.
    probe.borderRed.clear();
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(mDisplay->update());

    // The active area is centred: (64 - 40) / 2 = 12 and (48 - 30) / 2 = 9.
    EXPECT_EQ(probe.viewport, (std::array<GLint, 4>{12, 9, 40, 30}));
    EXPECT_EQ(probe.scissor, (std::array<GLint, 4>{12, 9, 40, 30}));
    EXPECT_TRUE(probe.scissorOn);
    // Three frames have their borders cleared to black, the fourth keeps what was drawn.
    EXPECT_EQ(probe.borderRed, (std::vector<int>{0, 0, 0, 255}));
    // The narrowed viewport lasts only while listeners draw; after update the full window is set
    // again.
    EXPECT_EQ(integers4(GL_VIEWPORT), (std::array<int, 4>{0, 0, kWidth, kHeight}));
    EXPECT_FALSE(enabled(GL_SCISSOR_TEST));

    // Passing -1 makes the active size follow the window again, and with no border left the next
    // frame is drawn without a scissor.
    mDisplay->setActiveResolution(-1, -1);
    EXPECT_EQ(mDisplay->getWindowMode().activeWidth, kWidth);
    EXPECT_EQ(mDisplay->getWindowMode().activeHeight, kHeight);
    ASSERT_TRUE(mDisplay->update());
    EXPECT_EQ(probe.viewport, (std::array<GLint, 4>{0, 0, kWidth, kHeight}));
    EXPECT_FALSE(probe.scissorOn);
    mDisplay->removeListener(&probe);
}

// An odd width makes GL's default 4-byte row alignment overrun a tightly sized buffer.
TEST_F(WindowTest, ScreenshotRGB24FitsTheBufferAndPutsTheTopRowFirst)
{
    mDisplay.reset(new DisplayGLFW());
    WindowMode mode = smallMode(WindowMode::FPS_VARIABLE);
    mode.width = mode.activeWidth = 33;
    mode.height = mode.activeHeight = 6;
    mDisplay->open(mode);
    const int width = mDisplay->getWindowMode().width;
    const int height = mDisplay->getWindowMode().height;
    // The row padding checked below depends on this exact width, so the test stops if the window
    // got another one.
    ASSERT_EQ(width, 33);
    paintHalves(width, height, true, kRed, kBlue);

    // A row takes 33 * 3 = 99 bytes, 594 for six rows. With 4-byte alignment each row would start
    // 100 bytes after the last and the final one would end at 599, five bytes too far.
    const size_t size = size_t(width) * height * 3;
    // The 64 extra bytes hold a marker value, so a write past the end is caught here instead of
    // corrupting the heap.
    std::vector<uint8> buffer(size + 64, 0xAB);
    mDisplay->getScreenShotRGB24(buffer.data());
    for (size_t i = size; i < buffer.size(); ++i)
        ASSERT_EQ(buffer[i], 0xAB) << "written past the buffer at " << i;
    for (int row = 0; row < height; ++row)
    {
        // Rows 0 to 2 have to be red and rows 3 to 5 blue, the reverse of the bottom-up order in
        // which GL delivers them. Checking the last pixel as well as the first covers both ends of
        // the row.
        const uint8* first = &buffer[size_t(row) * width * 3];
        const uint8* last = first + (width - 1) * 3;
        const bool top = row < height / 2;
        EXPECT_EQ(first[0], top ? 255 : 0) << row;
        EXPECT_EQ(first[2], top ? 0 : 255) << row;
        EXPECT_EQ(last[0], first[0]) << row;
        EXPECT_EQ(last[2], first[2]) << row;
    }
}

TEST_F(WindowTest, ScreenshotIntoAnImageIsBgraTopRowFirstWithOpaqueAlpha)
{
    open(WindowMode::FPS_VARIABLE);
    paintHalves(kWidth, kHeight, true, kRed, kBlue);
    am::Image image(new am::ImageObject(kWidth, kHeight, nullptr, nullptr, "shot"));
    mDisplay->getScreenShot(image);
    const unsigned char* top = image->getData();
    // Start of the last row: 64 * 47 * 4 = 12032 bytes in. Red must read 0, 0, 255, 255 in the top
    // row and blue 255, 0, 0, 255 here.
    const unsigned char* bottom = top + size_t(kWidth) * (kHeight - 1) * 4;
    EXPECT_EQ((std::array<int, 4>{top[0], top[1], top[2], top[3]}),
              (std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_EQ((std::array<int, 4>{bottom[0], bottom[1], bottom[2], bottom[3]}),
              (std::array<int, 4>{255, 0, 0, 255}));
}

TEST_F(WindowTest, ScreenshotIntoAnImageOfAnotherSizeIsRefused)
{
    open(WindowMode::FPS_VARIABLE);
    // Only the width differs, so a matching height must not be enough for the image to be
    // accepted.
    am::Image small(new am::ImageObject(kWidth / 2, kHeight, nullptr, nullptr, "small"));
    EXPECT_THROW(mDisplay->getScreenShot(small), Exception);
    // An image handle with no image assigned has to end in an Exception too, not in a crash.
    am::Image empty;
    EXPECT_THROW(mDisplay->getScreenShot(empty), Exception);
}

TEST_F(WindowTest, ClosingEndsTheFrameLoop)
{
    open(WindowMode::FPS_VARIABLE);
    RecordingListener listener("l", mTrace);
    mDisplay->addListener(&listener);
    mDisplay->close();
    EXPECT_TRUE(LogCapture::containsMessage("closing display"));
    EXPECT_FALSE(mDisplay->update());
    EXPECT_EQ(listener.draws, 0);
    // Has to return at once on a closed display; if it kept looping, the test would hang here.
    mDisplay->updateBlocking();
    mDisplay->removeListener(&listener);
}

TEST_F(WindowTest, ClosingADisplayThatIsNotOpenIsRefused)
{
    {
        // The inner block destroys this display at its end, which the open call after it relies
        // on.
        std::unique_ptr<DisplayGL> neverOpened(DisplayGL::create());
        EXPECT_THROW(neverOpened->close(), Exception);
    }
    open(WindowMode::FPS_VARIABLE);
    mDisplay->close();
    try
    {
        mDisplay->close();
        FAIL() << "a closed display closed again";
    }
    catch (const Exception& error)
    {
        EXPECT_STREQ(error.what(), "DisplayGLFW::close; The display is not open");
    }
}

TEST_F(WindowTest, ShutdownDeletesAndCountsTheResourcesLeft)
{
    open(WindowMode::FPS_VARIABLE);
    Texture::TextureDeclaration decl;
    decl.width = decl.height = 8;
    mDisplay->createTexture(decl);
    // Both textures are still alive when the display goes, one of them currently set. The expected
    // count of 2 means that the set texture is counted once, not again for being in use.
    mDisplay->setTexture(mDisplay->createTexture(decl), 0);
    mDisplay.reset();
    EXPECT_TRUE(LogCapture::containsMessage(
        "When destructing glfw-display, there was 2 resources not destroyed."));
}

TEST_F(WindowTest, DestructionWithAGlErrorPendingLogsInsteadOfThrowing)
{
    open(WindowMode::FPS_VARIABLE);
    // GL keeps the error from this rejected value until it is queried, so it is still pending when
    // shutdown checks for errors.
    glEnable(0x1234);
    // Destructors are noexcept by default, so an exception escaping from one would normally end
    // the whole process rather than fail this test.
    EXPECT_NO_THROW(mDisplay.reset());
    EXPECT_TRUE(LogCapture::containsMessage("Shutting the display down: GL-error at"));
    // Shutdown must free the single display slot even when it met an error, or no further display
    // could be created.
    std::unique_ptr<DisplayGL> next(DisplayGL::create());
    EXPECT_NE(next, nullptr);
}

TEST_F(WindowTest, ModesAreTheMonitorsVideoModes)
{
    mDisplay.reset(new DisplayGLFW());
    // The vector goes in with three default entries, so getModes is called on one that is not
    // empty. The display has not been opened, and listing modes must work all the same.
    std::vector<WindowMode> modes(3);
    mDisplay->getModes(modes);
    ASSERT_FALSE(modes.empty());
    for (const WindowMode& mode : modes)
    {
        EXPECT_TRUE(mode.title.empty());
        EXPECT_GT(mode.width, 0);
        EXPECT_GT(mode.height, 0);
        // The active width is 800 whatever the mode's own width, so it says nothing about the
        // monitor.
        EXPECT_EQ(mode.activeWidth, 800);
    }
}

TEST_F(WindowTest, TheArchiveIsHandedOverAndLogged)
{
    mDisplay.reset(new DisplayGLFW());
    EXPECT_EQ(mDisplay->getArchive(), nullptr);
    // The archive lives on the stack and the display hands back its very address, so the display
    // borrows it and must not delete it.
    am::ArchiveManager archive;
    mDisplay->setArchive(&archive);
    EXPECT_EQ(mDisplay->getArchive(), &archive);
    EXPECT_TRUE(LogCapture::containsMessage("Assigning archive "));
}
