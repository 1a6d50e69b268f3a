/*
 * Provokes GL errors and compares the whole text of the exception that GL_REPORT_ERROR throws. GL
 * holds an error until it is read, so each test raises one first and reports it afterwards. The
 * helper passes a fixed file name and the number 42, which lets the expected strings be exact.
 */
#include "dis_glinclude.h"
#include "dis_window_fixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace kestrune;
using namespace kestrune::display;

namespace
{
class GlErrorTest : public test::WindowFixture
{
protected:
    void SetUp() override { open(WindowMode::FPS_VARIABLE); }

    static std::string reported(const char* text)
    {
        try
        {
            GL_REPORT_ERROR("dis_glerror_test.cpp", 42, text);
        }
        catch (const Exception& error)
        {
            return error.what();
        }
        return "";
    }
};
}

TEST_F(GlErrorTest, NoErrorReportsNothing)
{
    EXPECT_EQ(reported("Checking status"), "");
}

TEST_F(GlErrorTest, NamedErrorsThrowWithTheirName)
{
    glEnable(0x1234);
    EXPECT_EQ(reported("glEnable"),
              "GL-error at [42] dis_glerror_test.cpp\nLine: glEnable\nError: 'GL_INVALID_ENUM'\n");
    // The matrix stack holds a single matrix at the start, and popping the last one is an
    // underflow.
    glPopMatrix();
    EXPECT_EQ(reported("glPopMatrix"), "GL-error at [42] dis_glerror_test.cpp\nLine: glPopMatrix\n"
                                       "Error: 'GL_STACK_UNDERFLOW'\n");
    EXPECT_EQ(reported("Checking status"), "") << "the error was taken";
}

// Errors outside the table, such as drawing into an incomplete framebuffer, are not lost.
TEST_F(GlErrorTest, UnnamedErrorsAreReportedWithTheirCode)
{
    // With nothing attached the framebuffer is incomplete, so glClear raises 0x0506. The error
    // stays pending through the unbinding and deletion that follow.
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    EXPECT_EQ(reported("glClear"),
              "GL-error at [42] dis_glerror_test.cpp\nLine: glClear\nError: 'GL error 0x0506'\n");
}
