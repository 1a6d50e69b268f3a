/*
 * Loads a shader's text from its file, puts the defines in front and compiles it to a GL shader
 * object. restoreResource() does the loading and calls compile(), which asks the vertex or pixel
 * subclass through createHandle() for an object of the right kind. The file name and the defines
 * outlive disposal, so the source can be compiled again from disk; until that succeeds it stays
 * disposed and getHandle() must not be called.
 */
#include "dis_shader_gl.h"

#include "dis_display.h"
#include "dis_glinclude.h"

#include <cassert>
#include <vector>

#define CHECK_GL(text) GL_REPORT_ERROR(__FILE__, __LINE__, text)

namespace kestrune
{
namespace display
{
ShaderSource_GL::ShaderSource_GL(DisplayGL* display, const std::string& fileName)
    : ShaderSource(display), mFilename(fileName), mHandle(0)
{
}

ShaderSource_GL::~ShaderSource_GL()
{
    // A source that failed to compile keeps its handle while disposed.
    if (mHandle != 0)
        glDeleteShader(mHandle);
}

// After a lost context the old number means nothing, so it is dropped without a GL call. Otherwise
// a program that has the shader attached keeps it alive in GL until it is detached or the program
// is deleted.
void ShaderSource_GL::disposeResource(bool contextLost)
{
    assert(!mDisposed);
    if (!contextLost)
    {
        glDeleteShader(mHandle);
        CHECK_GL("glDeleteShader");
    }
    mHandle = 0;
    mDisposed = true;
}

void ShaderSource_GL::restoreResource()
{
    assert(mDisposed);
    assert(!mFilename.empty());
    if (!mDisplay->supportsShaders())
        throw Exception("Display::ShaderSource_GL; Shaders not supported (when loading %s)",
                        mFilename.c_str());
    if (!canLoad())
        throw Exception("The device can not load files! (when loading %s)", mFilename.c_str());
    const am::File file = loadFile(mFilename);
    // An empty file may come without a buffer; it compiles as empty text.
    const char* text = file->data != nullptr ? reinterpret_cast<const char*>(file->data) : "";
    compile(text, file->data != nullptr ? size_t(file->length) : 0, mFilename);
    mDisposed = false;
}

// Takes effect at the next compile; a shader already compiled keeps its old values. Setting a name
// again replaces its value.
void ShaderSource_GL::setDefine(const std::string& name, const std::string& value)
{
    mDefines[name] = value;
}

unsigned ShaderSource_GL::getHandle() const
{
    assert(!mDisposed);
    return mHandle;
}

const std::string& ShaderSource_GL::getFilename() const
{
    return mFilename;
}

void ShaderSource_GL::createHandleOfKind(unsigned shaderKind)
{
    assert(mHandle == 0);
    mHandle = glCreateShader(shaderKind);
    CHECK_GL("glCreateShader");
    assert(mHandle != 0);
}

void ShaderSource_GL::compile(const char* data, size_t length, const std::string& name)
{
    assert(data);
    // A failed compile leaves its handle behind; a retry reuses it, which keeps the assert in
    // createHandleOfKind() true.
    if (mHandle == 0)
        createHandle();
    std::string text;
    for (const auto& define : mDefines)
        text += "#define " + define.first + " " + define.second + "\n";
    text.append(data, length);
    const GLchar* source = text.data();
    const GLint sourceLength = GLint(text.size());
    glShaderSource(mHandle, 1, &source, &sourceLength);
    CHECK_GL("glShaderSource");
    glCompileShader(mHandle);
    CHECK_GL("glCompileShader");
    GLint compiled = GL_FALSE;
    glGetShaderiv(mHandle, GL_COMPILE_STATUS, &compiled);
    CHECK_GL("glGetShaderiv(GL_COMPILE_STATUS)");
    GLint logLength = 0;
    glGetShaderiv(mHandle, GL_INFO_LOG_LENGTH, &logLength);
    CHECK_GL("glGetShaderiv(GL_INFO_LOG_LENGTH)");
    std::vector<GLchar> log(size_t(logLength > 0 ? logLength : 0) + 1, 0);
    if (logLength > 0)
        glGetShaderInfoLog(mHandle, logLength, nullptr, log.data());
    CHECK_GL("glGetShaderInfoLog");
    if (compiled != GL_TRUE)
        throw Exception("Could not compile '%s'.\nCompile message:\n%s", name.c_str(), log.data());
}

ShaderSource::Type VertexShaderSource_GL::getType() const
{
    return SHADER_VERTEX;
}

void VertexShaderSource_GL::createHandle()
{
    createHandleOfKind(GL_VERTEX_SHADER);
}

ShaderSource::Type PixelShaderSource_GL::getType() const
{
    return SHADER_PIXEL;
}

void PixelShaderSource_GL::createHandle()
{
    createHandleOfKind(GL_FRAGMENT_SHADER);
}
}
}
