/*
 * Turns a pending OpenGL error into an exception. GL_REPORT_ERROR takes one error code from
 * glGetError, has errorName look up its name, and throws with the caller's file, line and text.
 */
#include "dis_glinclude.h"

#include "kst_system.h"

#include <array>
#include <cstdio>

namespace kestrune
{
namespace display
{
namespace
{
const char* errorName(GLenum code)
{
    // Names and codes are paired by position, so an entry added to one array must go in the same
    // place in the other.
    static const std::array<const char*, 8> names = {
        "GL_NO_ERROR",          "GL_INVALID_ENUM",    "GL_INVALID_VALUE",
        "GL_INVALID_OPERATION", "GL_STACK_OVERFLOW",  "GL_STACK_UNDERFLOW",
        "GL_OUT_OF_MEMORY",     "GL_TABLE_TOO_LARGE"};
    static const std::array<GLenum, 8> codes = {
        GL_NO_ERROR,          GL_INVALID_ENUM,   GL_INVALID_VALUE,
        GL_INVALID_OPERATION, GL_STACK_OVERFLOW, GL_STACK_UNDERFLOW,
        GL_OUT_OF_MEMORY,     GL_TABLE_TOO_LARGE};
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == code)
            return names[i];
    return nullptr;
}
}

// Must not be called between glBegin and glEnd, where glGetError is itself an invalid operation.
void GL_REPORT_ERROR(const char* pFile, int pLine, const char* pText)
{
    const GLenum code = glGetError();
    if (code == GL_NO_ERROR)
        return;
    const char* name = errorName(code);
    // Codes outside the table (such as an invalid framebuffer operation) are reported too,
    // by number, rather than lost.
    char unnamed[32];
    if (name == nullptr)
    {
        std::snprintf(unnamed, sizeof(unnamed), "GL error 0x%04X", static_cast<unsigned>(code));
        name = unnamed;
    }
    throw Exception("GL-error at [%d] %s\nLine: %s\nError: '%s'\n", pLine, pFile, pText, name);
}
}
}
