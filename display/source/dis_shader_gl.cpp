/*
 * Builds a GL program from attached shader sources and gives access to its uniforms and vertex
 * attributes. Sources are collected by attach() and attribute slots by setVertexAttrib(); link()
 * then creates the program, compiles sources that are disposed, attaches them, binds the slots and
 * links. The source list and slot map outlive the program, so bind() can relink a disposed shader
 * before use. Slots chosen after a link wait for the next one, and set() writes to whichever
 * program is current, so bind() has to come first.
 */
#include "dis_shader_gl.h"

#include "dis_display.h"
#include "dis_glinclude.h"

#include <cassert>
#include <exception>

#define CHECK_GL(text) GL_REPORT_ERROR(__FILE__, __LINE__, text)

namespace kestrune
{
namespace display
{
namespace
{
const GLsizei kMaxNameLength = 1024;

// Samplers are set as integers (the texture unit); other types have no VariableType.
Variable variableFromGLType(GLenum type)
{
    switch (type)
    {
    case GL_FLOAT: return {TYPE_FLOAT, 1};
    case GL_FLOAT_VEC2: return {TYPE_FLOAT, 2};
    case GL_FLOAT_VEC3: return {TYPE_FLOAT, 3};
    case GL_FLOAT_VEC4: return {TYPE_FLOAT, 4};
    case GL_INT: return {TYPE_INT, 1};
    case GL_INT_VEC2: return {TYPE_INT, 2};
    case GL_INT_VEC3: return {TYPE_INT, 3};
    case GL_INT_VEC4: return {TYPE_INT, 4};
    case GL_BOOL: return {TYPE_BOOL, 1};
    case GL_BOOL_VEC2: return {TYPE_BOOL, 2};
    case GL_BOOL_VEC3: return {TYPE_BOOL, 3};
    case GL_BOOL_VEC4: return {TYPE_BOOL, 4};
    case GL_FLOAT_MAT2: return {TYPE_FLOAT, 4};
    case GL_FLOAT_MAT3: return {TYPE_FLOAT, 9};
    case GL_FLOAT_MAT4: return {TYPE_FLOAT, 16};
    case GL_SAMPLER_1D:
    case GL_SAMPLER_2D:
    case GL_SAMPLER_3D:
    case GL_SAMPLER_CUBE:
    case GL_SAMPLER_1D_SHADOW:
    case GL_SAMPLER_2D_SHADOW: return {TYPE_INT, 1};
    default: return {TYPE_NONE, 0};
    }
}

// Reads the info log whatever the status, so a failure can quote it.
template <typename QueryLength, typename QueryLog>
std::vector<GLchar> infoLog(GLuint handle, QueryLength queryLength, QueryLog queryLog)
{
    GLint length = 0;
    queryLength(handle, GL_INFO_LOG_LENGTH, &length);
    // The extra byte stays zero, so data() is a terminated string even with no log: length 0 gives
    // one zero byte, length 120 gives 121 bytes.
    std::vector<GLchar> log(size_t(length > 0 ? length : 0) + 1, 0);
    if (length > 0)
        queryLog(handle, length, nullptr, log.data());
    return log;
}
}

Shader_GL::Shader_GL(DisplayGL* display) : Shader(display), mHandle(0), mLinked(false)
{
}

Shader_GL::~Shader_GL()
{
    try
    {
        releaseSources();
    }
    catch (const std::exception& error)
    {
        KST_LOG("error", "display", "Releasing the sources of a shader: %s", error.what());
    }
    // A program that failed to link keeps its handle while disposed.
    if (mHandle != 0)
        glDeleteProgram(mHandle);
}

void Shader_GL::releaseSources()
{
    // The list is emptied before the first destroy(), so if one throws, the destructor finds
    // nothing left to release a second time.
    std::vector<Attachment> sources;
    sources.swap(mSources);
    for (const Attachment& attachment : sources)
        attachment.source->destroy();
}

// With a lost context the program is already gone, and its number might by then name another
// object, so it is just forgotten. The sources stay in the list; clearing their attached flags
// makes the next link() attach them to the new program.
void Shader_GL::disposeResource(bool contextLost)
{
    assert(!mDisposed);
    mLinked = false;
    if (!contextLost)
    {
        glDeleteProgram(mHandle);
        CHECK_GL("glDeleteProgram");
    }
    mHandle = 0;
    for (Attachment& attachment : mSources)
        attachment.attached = false;
    mDisposed = true;
}

void Shader_GL::restoreResource()
{
    assert(mDisposed);
    link();
}

void Shader_GL::dettachAll()
{
    releaseSources();
}

// Takes a reference of its own, which releaseSources() gives back through destroy(). The cast is
// unchecked, so the source must be a ShaderSource_GL. Nothing reaches GL until link().
void Shader_GL::attach(ShaderSource* source)
{
    if (source == nullptr)
        throw Exception("Shader::attach; No shader source to attach");
    source->incRef();
    mSources.push_back({static_cast<ShaderSource_GL*>(source), false});
}

void Shader_GL::attach(const std::string& vertFileName, const std::string& fragFileName)
{
    ShaderSource* vertex = mDisplay->createVertexShader(vertFileName, false);
    ShaderSource* pixel = mDisplay->createPixelShader(fragFileName, false);
    attach(vertex);
    attach(pixel);
    vertex->destroy();
    pixel->destroy();
}

// Can run again after a failure: the handle is kept and used again, and sources already attached
// are skipped, because GL rejects attaching the same shader twice. mDisposed is cleared after a
// successful link, so a shader whose restore failed is tried again at the next bind().
void Shader_GL::link()
{
    if (mHandle == 0)
    {
        mHandle = glCreateProgram();
        CHECK_GL("glCreateProgram");
        assert(mHandle);
    }
    for (Attachment& attachment : mSources)
    {
        if (attachment.attached)
            continue;
        if (attachment.source->isDisposed())
            attachment.source->restoreResource();
        glAttachShader(mHandle, attachment.source->getHandle());
        CHECK_GL("glAttachShader");
        attachment.attached = true;
    }
    // GL reads these bindings while linking, so they have to be set before glLinkProgram; changing
    // one later has no effect on a linked program.
    for (const auto& binding : mVertexAttribMap)
    {
        glBindAttribLocation(mHandle, GLuint(binding.second), binding.first.c_str());
        CHECK_GL("glBindAttribLocation");
    }
    glLinkProgram(mHandle);
    CHECK_GL("glLinkProgram");
    GLint linked = GL_FALSE;
    glGetProgramiv(mHandle, GL_LINK_STATUS, &linked);
    const std::vector<GLchar> log = infoLog(mHandle, glGetProgramiv, glGetProgramInfoLog);
    CHECK_GL("glGetProgramInfoLog");
    if (linked != GL_TRUE)
        throw Exception("Could not link the program of %s: Could not link.\n\nLink message:\n%s",
                        sourceNames().c_str(), log.data());
    mDisposed = false;
    mLinked = true;
}

std::string Shader_GL::sourceNames() const
{
    std::string names;
    for (const Attachment& attachment : mSources)
        names += (names.empty() ? "'" : ", '") + attachment.source->getFilename() + "'";
    return names.empty() ? std::string("no sources") : names;
}

// Gives -1 for a name that is not an active uniform, for instance one the GLSL compiler dropped as
// unused. GL ignores writes to location -1, so passing it on to set() does nothing.
int Shader_GL::getUniformLocation(const std::string& name)
{
    const int location = glGetUniformLocation(mHandle, name.c_str());
    CHECK_GL("glGetUniformLocation");
    return location;
}

int Shader_GL::getVertexAttribLocation(const std::string& name)
{
    assert(!mDisposed);
    const int location = glGetAttribLocation(mHandle, name.c_str());
    CHECK_GL("glGetAttribLocation");
    return location;
}

void Shader_GL::getUniforms(std::vector<VertexAttribute>& result)
{
    getActive(true, result);
}

void Shader_GL::getVertexAttribs(std::vector<VertexAttribute>& result)
{
    getActive(false, result);
}

void Shader_GL::getActive(bool uniforms, std::vector<VertexAttribute>& result)
{
    assert(!mDisposed);
    result.clear();
    GLint count = 0;
    glGetProgramiv(mHandle, uniforms ? GL_ACTIVE_UNIFORMS : GL_ACTIVE_ATTRIBUTES, &count);
    CHECK_GL("glGetProgramiv(GL_ACTIVE_*)");
    assert(count >= 0);
    for (GLint i = 0; i < count; ++i)
    {
        GLchar name[kMaxNameLength] = {};
        GLint size = 0;
        GLenum type = 0;
        if (uniforms)
            glGetActiveUniform(mHandle, GLuint(i), kMaxNameLength, nullptr, &size, &type, name);
        else
            glGetActiveAttrib(mHandle, GLuint(i), kMaxNameLength, nullptr, &size, &type, name);
        CHECK_GL(uniforms ? "glGetActiveUniform" : "glGetActiveAttrib");
        const Variable variable = variableFromGLType(type);
        // An active variable can still have location -1, as built-ins such as gl_Vertex do.
        const int location = uniforms ? getUniformLocation(name) : getVertexAttribLocation(name);
        VertexAttribute attribute(location, name, variable.numElements, variable.type, -1);
        // GL gives the array length here: float weights[4] yields 4, a plain variable 1.
        attribute.tempTODOREMOVE = size;
        result.push_back(attribute);
    }
}

void Shader_GL::setVertexAttrib(int index, const std::string& name)
{
    mVertexAttribMap[name] = index;
}

void Shader_GL::setVertexAttrib(const VertexDef* def)
{
    if (def == nullptr)
        throw Exception("Shader::setVertexAttrib; No vertex definition");
    for (const VertexAttribute& attribute : def->getAttributes())
        setVertexAttrib(attribute.index, attribute.name);
}

// Here and in the overloads below, a count above 1 makes GL read on past value, which must then be
// the first of count adjacent elements with no padding between them.
void Shader_GL::set(int location, const int& value, int count)
{
    glUniform1iv(location, count, &value);
    CHECK_GL("glUniform1iv");
}

void Shader_GL::set(int location, const float& value, int count)
{
    glUniform1fv(location, count, &value);
    CHECK_GL("glUniform1fv");
}

void Shader_GL::set(int location, const mathbase::Vector2f& value, int count)
{
    glUniform2fv(location, count, &value.x);
    CHECK_GL("glUniform2fv");
}

void Shader_GL::set(int location, const mathbase::Vector3f& value, int count)
{
    glUniform3fv(location, count, &value.x);
    CHECK_GL("glUniform3fv");
}

void Shader_GL::set(int location, const mathbase::Vector4f& value, int count)
{
    glUniform4fv(location, count, &value.x);
    CHECK_GL("glUniform4fv");
}

void Shader_GL::set(int location, const mathbase::MatrixGL& value, int count)
{
    // GL_FALSE means no transpose: mData is taken column by column, 16 floats per matrix.
    glUniformMatrix4fv(location, count, GL_FALSE, value.mData);
    CHECK_GL("glUniformMatrix4fv");
}

void Shader_GL::bind()
{
    if (mDisposed)
        restoreResource();
    glUseProgram(mHandle);
    CHECK_GL("glUseProgram");
}

void Shader_GL::unbind()
{
    glUseProgram(0);
    CHECK_GL("glUseProgram(0)");
}

unsigned Shader_GL::getHandle() const
{
    return mHandle;
}

bool Shader_GL::isLinked() const
{
    return mLinked;
}
}
}
