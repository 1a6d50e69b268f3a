/*
 * Keeps vertex and index data in a system-memory copy and mirrors it in a GL buffer where the
 * extension exists. Clients write through lock() and unlock() or through replace(); both keep copy
 * and buffer alike, and restoreResource() fills a new buffer from the copy. An mID of 0 means
 * there is no GL buffer: the object is disposed, or the extension is lacking and GL reads from the
 * copy's own addresses. The shared logic is in BufferObject_GL; the vertex and index classes add
 * formats and pointers.
 */
#include "dis_vboibo_gl.h"

#include <cassert>
#include <cstring>
#include <exception>

#define CHECK_GL(text) GL_REPORT_ERROR(__FILE__, __LINE__, text)

namespace kestrune
{
namespace display
{
namespace
{
const char* const kBufferObjects = "GL_ARB_vertex_buffer_object";

GLenum bindingQuery(unsigned target)
{
    return target == GL_ARRAY_BUFFER ? GL_ARRAY_BUFFER_BINDING : GL_ELEMENT_ARRAY_BUFFER_BINDING;
}

// Puts back the buffer bound to a target, so building or filling one buffer never disturbs
// what the display has bound.
class BufferBindingKeeper
{
public:
    BufferBindingKeeper(unsigned target, unsigned buffer) : mTarget(target)
    {
        glGetIntegerv(bindingQuery(target), &mPrevious);
        glBindBuffer(mTarget, buffer);
        GL_REPORT_ERROR(__FILE__, __LINE__, "glBindBuffer");
    }
    ~BufferBindingKeeper() { glBindBuffer(mTarget, GLuint(mPrevious)); }
    BufferBindingKeeper(const BufferBindingKeeper&) = delete;
    BufferBindingKeeper& operator=(const BufferBindingKeeper&) = delete;

private:
    unsigned mTarget;
    GLint mPrevious = 0;
};

int indexSize(IBO::Format format)
{
    switch (format)
    {
    case IBO::FORMAT_UINT8: return 1;
    case IBO::FORMAT_UINT16: return 2;
    case IBO::FORMAT_UINT32: return 4;
    case IBO::FORMAT_NONE: break;
    }
    return 0;
}

GLenum indexTypeGL(IBO::Format format)
{
    switch (format)
    {
    case IBO::FORMAT_UINT8: return GL_UNSIGNED_BYTE;
    case IBO::FORMAT_UINT16: return GL_UNSIGNED_SHORT;
    default: return GL_UNSIGNED_INT;
    }
}

GLenum attributeTypeGL(VariableType type)
{
    switch (type)
    {
    case TYPE_BOOL: return GL_BOOL;
    case TYPE_BYTE: return GL_BYTE;
    case TYPE_UBYTE: return GL_UNSIGNED_BYTE;
    case TYPE_SHORT: return GL_SHORT;
    case TYPE_USHORT: return GL_UNSIGNED_SHORT;
    case TYPE_INT: return GL_INT;
    case TYPE_UINT: return GL_UNSIGNED_INT;
    case TYPE_FLOAT: return GL_FLOAT;
    case TYPE_DOUBLE: return GL_DOUBLE;
    case TYPE_NONE: break;
    }
    assert(type != TYPE_NONE);
    return GL_FLOAT;
}

// memcpy() lets the 16- and 32-bit reads start at any address; a direct cast would need aligned
// data.
uint32 readIndex(const uint8* data, int i, IBO::Format format)
{
    switch (format)
    {
    case IBO::FORMAT_UINT8: return data[i];
    case IBO::FORMAT_UINT16:
    {
        uint16 value;
        std::memcpy(&value, data + 2 * i, 2);
        return value;
    }
    default:
    {
        uint32 value;
        std::memcpy(&value, data + 4 * i, 4);
        return value;
    }
    }
}

// Keeps the low bits that fit the format, so 300 written as FORMAT_UINT8 ends up as 44; callers
// must stay within the range.
void writeIndex(uint8* data, int i, IBO::Format format, uint32 value)
{
    switch (format)
    {
    case IBO::FORMAT_UINT8: data[i] = uint8(value); break;
    case IBO::FORMAT_UINT16:
    {
        const uint16 narrow = uint16(value);
        std::memcpy(data + 2 * i, &narrow, 2);
        break;
    }
    default: std::memcpy(data + 4 * i, &value, 4); break;
    }
}
}

// Allocates the zero-filled copy but no GL buffer. A missing vertex definition or index format
// arrives as entitySize 0 and gives an empty copy; the derived constructor throws after this one
// has run. Negative counts are clamped too, as they would turn into huge sizes in size_t.
template <class PARENT, unsigned TARGET>
BufferObject_GL<PARENT, TARGET>::BufferObject_GL(DisplayGL* display, int entities, int entitySize,
                                                 DisplayGL::ResourceMode mode)
    : PARENT(display),
      mEntities(entities),
      mEntitySize(entitySize),
      mID(0),
      mCompPtr(size_t(entities > 0 ? entities : 0) * size_t(entitySize > 0 ? entitySize : 0), 0),
      mMode(mode),
      mMapped(0),
      mMappedFirstEntity(-1),
      mMappedNumEntities(0)
{
    assert(display);
}

template <class PARENT, unsigned TARGET>
BufferObject_GL<PARENT, TARGET>::~BufferObject_GL()
{
    try
    {
        if (mMapped != 0)
            unlock();
    }
    catch (const std::exception& error)
    {
        KST_LOG("error", "display", "Unlocking a buffer that is being deleted: %s", error.what());
    }
    if (mID != 0)
        glDeleteBuffers(1, &mID);
}

// 0 means no known limit, as without buffer objects there is none to ask for. The callers warn
// above the limit and carry on.
template <class PARENT, unsigned TARGET>
int BufferObject_GL<PARENT, TARGET>::recommendedLimit(unsigned maxQuery) const
{
    if (!this->mDisplay->hasExtension(kBufferObjects))
    {
        KST_LOG("warning", "display", "GL_ARB_vertex_buffer_object not supported, emulating fool");
        return 0;
    }
    GLint recommended = 0;
    glGetIntegerv(maxQuery, &recommended);
    return recommended;
}

template <class PARENT, unsigned TARGET>
unsigned BufferObject_GL<PARENT, TARGET>::getUsage() const
{
    switch (mMode)
    {
    case DisplayGL::MODE_STREAM: return GL_STREAM_DRAW;
    case DisplayGL::MODE_DYNAMIC: return GL_DYNAMIC_DRAW;
    case DisplayGL::MODE_STATIC: break;
    }
    return GL_STATIC_DRAW;
}

// Without the extension the object becomes usable with mID still 0, backed by the copy alone. With
// it, writes made while disposed are included, since the whole copy is uploaded.
template <class PARENT, unsigned TARGET>
void BufferObject_GL<PARENT, TARGET>::restoreResource()
{
    assert(mID == 0);
    assert(PARENT::mDisposed);
    if (this->mDisplay->hasExtension(kBufferObjects))
    {
        glGenBuffers(1, &mID);
        CHECK_GL("glGenBuffers");
        BufferBindingKeeper binding(TARGET, mID);
        glBufferData(TARGET, GLsizeiptr(mCompPtr.size()), mCompPtr.data(), getUsage());
        CHECK_GL("glBufferData");
    }
    PARENT::mDisposed = false;
}

// The copy survives, so a later restore brings the contents back. mID must become 0 in either
// case: restoreResource() asserts it, and other methods take it as the sign of no buffer.
template <class PARENT, unsigned TARGET>
void BufferObject_GL<PARENT, TARGET>::disposeResource(bool contextLost)
{
    assert(!PARENT::mDisposed);
    if (!contextLost && mID != 0)
    {
        glDeleteBuffers(1, &mID);
        CHECK_GL("glDeleteBuffers");
    }
    mID = 0;
    PARENT::mDisposed = true;
}

template <class PARENT, unsigned TARGET>
void BufferObject_GL<PARENT, TARGET>::bind()
{
    if (PARENT::mDisposed)
        restoreResource();
    if (mID != 0)
    {
        // Needed after a restore as well, since restoreResource() leaves the previous buffer
        // bound.
        glBindBuffer(TARGET, mID);
        CHECK_GL("glBindBuffer");
    }
}

template <class PARENT, unsigned TARGET>
void BufferObject_GL<PARENT, TARGET>::unbind()
{
    if (mID != 0)
    {
        glBindBuffer(TARGET, 0);
        CHECK_GL("glBindBuffer(0)");
    }
}

template <class PARENT, unsigned TARGET>
void BufferObject_GL<PARENT, TARGET>::checkRange(int firstEntity, int numEntities) const
{
    // Compares with the room left, as firstEntity + numEntities could overflow. In a buffer of 10,
    // first entry 8 with count 2 passes, 8 with count 3 throws, and 10 with count 0 is a valid
    // empty range.
    if (firstEntity < 0 || numEntities < 0 || firstEntity > mEntities || numEntities > mEntities - firstEntity)
        throw Exception("Display::BufferObject_GL; Entries %d to %d are outside the buffer of %d",
                        firstEntity, firstEntity + numEntities - 1, mEntities);
}

// Returns an address in the copy, so no GL call is made and it works while disposed. A firstEntity
// of -1 means the whole buffer and ignores numEntities; entity 5 at 12 bytes each starts at byte
// 60. One lock is held at a time, ended by unlock(), which sends what was written.
template <class PARENT, unsigned TARGET>
void* BufferObject_GL<PARENT, TARGET>::lock(bool write, bool read, int firstEntity, int numEntities)
{
    assert(mMapped == 0);
    assert(write == true || read == true);
    if (firstEntity != -1)
        checkRange(firstEntity, numEntities);
    mMapped = write && read ? GL_READ_WRITE : (write ? GL_WRITE_ONLY : GL_READ_ONLY);
    mMappedFirstEntity = firstEntity;
    mMappedNumEntities = numEntities;
    return mCompPtr.data() + size_t(firstEntity == -1 ? 0 : firstEntity) * mEntitySize;
}

template <class PARENT, unsigned TARGET>
void BufferObject_GL<PARENT, TARGET>::unlock()
{
    assert(mMapped != 0);
    const bool written = mMapped != GL_READ_ONLY;
    // Cleared first, so a failing upload does not leave the buffer locked.
    mMapped = 0;
    if (mID == 0 || !written)
        return;
    if (mMappedFirstEntity == -1)
    {
        BufferBindingKeeper binding(TARGET, mID);
        glBufferData(TARGET, GLsizeiptr(mCompPtr.size()), mCompPtr.data(), getUsage());
        CHECK_GL("glBufferData");
    }
    else
        upload(mMappedFirstEntity, mMappedNumEntities,
               mCompPtr.data() + size_t(mMappedFirstEntity) * mEntitySize);
}

template <class PARENT, unsigned TARGET>
void BufferObject_GL<PARENT, TARGET>::replace(int firstEntity, int numEntities, const void* data)
{
    checkRange(firstEntity, numEntities);
    if (numEntities == 0)
        return;
    if (mID != 0)
        upload(firstEntity, numEntities, data);
    // memmove() copes with data that points into this same copy, where source and target can
    // overlap.
    std::memmove(mCompPtr.data() + size_t(firstEntity) * mEntitySize, data, size_t(numEntities) * mEntitySize);
}

template <class PARENT, unsigned TARGET>
void BufferObject_GL<PARENT, TARGET>::upload(int firstEntity, int numEntities, const void* data)
{
    BufferBindingKeeper binding(TARGET, mID);
    glBufferSubData(TARGET, GLintptr(firstEntity) * mEntitySize, GLsizeiptr(numEntities) * mEntitySize, data);
    CHECK_GL("glBufferSubData");
}

template <class PARENT, unsigned TARGET>
unsigned BufferObject_GL<PARENT, TARGET>::getBufferName() const
{
    return mID;
}

template <class PARENT, unsigned TARGET>
const uint8* BufferObject_GL<PARENT, TARGET>::getData() const
{
    return mCompPtr.data();
}

template <class PARENT, unsigned TARGET>
bool BufferObject_GL<PARENT, TARGET>::isLocked() const
{
    return mMapped != 0;
}

// The member bodies live in this .cpp, so the two variants that other code links against must be
// instantiated here.
template class BufferObject_GL<VBO, GL_ARRAY_BUFFER>;
template class BufferObject_GL<IBO, GL_ELEMENT_ARRAY_BUFFER>;

VBO_GL::VBO_GL(DisplayGL* display, int numVertices, const VertexDef* vertexDef, DisplayGL::ResourceMode mode)
    : BufferObject_GL(display, numVertices, vertexDef ? vertexDef->getVertexSize() : 0, mode), mFormat(vertexDef)
{
    if (vertexDef == nullptr)
        throw Exception("Display::createVBO; No vertex definition");
    const int limit = recommendedLimit(GL_MAX_ELEMENTS_VERTICES);
    if (limit > 0 && numVertices > limit)
        KST_LOG("warning", "display", "Creating vertex buffer with too many vertices (%d when %d recommended)",
                numVertices, limit);
}

const VertexDef* VBO_GL::getFormat() const
{
    return mFormat;
}

int VBO_GL::getNumVertices() const
{
    return mEntities;
}

void VBO_GL::bind()
{
    // Has to run before the loop: glVertexAttribPointer() records the array buffer bound at that
    // moment.
    BufferObject_GL::bind();
    for (const VertexAttribute& attribute : mFormat->getAttributes())
    {
        glEnableVertexAttribArray(GLuint(attribute.index));
        CHECK_GL("glEnableVertexAttribArray");
        // With a GL buffer the pointer is a byte offset into it, such as 12 for data after a
        // three-float position; without one it is a real address in the copy.
        const void* pointer = mID != 0 ? reinterpret_cast<const void*>(size_t(attribute.offset))
                                       : static_cast<const void*>(mCompPtr.data() + attribute.offset);
        // GL_FALSE leaves integers unscaled, so a TYPE_UBYTE of 255 arrives in the shader as 255.0
        // and not 1.0.
        glVertexAttribPointer(GLuint(attribute.index), attribute.numElements, attributeTypeGL(attribute.type),
                              GL_FALSE, mFormat->getVertexSize(), pointer);
        CHECK_GL("glVertexAttribPointer");
    }
}

void VBO_GL::unbind()
{
    BufferObject_GL::unbind();
    // Enabled arrays are GL state that outlasts this object's use; left on, a later draw would
    // still read from these slots.
    for (const VertexAttribute& attribute : mFormat->getAttributes())
    {
        glDisableVertexAttribArray(GLuint(attribute.index));
        CHECK_GL("glDisableVertexAttribArray");
    }
}

IBO_GL::IBO_GL(DisplayGL* display, int numIndices, Format format, DisplayGL::ResourceMode mode)
    : BufferObject_GL(display, numIndices, indexSize(format), mode), mFormat(format), mFormatGL(indexTypeGL(format))
{
    if (mEntitySize == 0)
        throw Exception("Display::createIBO; Index format %d is none of 8, 16 or 32 bits", int(format));
    const int limit = recommendedLimit(GL_MAX_ELEMENTS_INDICES);
    if (limit > 0 && numIndices > limit)
        KST_LOG("warning", "display", "Creating index buffer with too many indices (%d when %d recommended)",
                numIndices, limit);
}

IBO::Format IBO_GL::getFormat() const
{
    return mFormat;
}

int IBO_GL::getNumIndices() const
{
    return mEntities;
}

// Converts through a temporary buffer when the input format differs or offset is set, and adds
// offset to each index: 0, 1, 2 with offset 100 become 100, 101, 102. FORMAT_NONE means data
// already has the buffer's format.
void IBO_GL::replace(int firstEntity, int numEntities, const void* data, int offset, Format inputDataFormat)
{
    const Format input = inputDataFormat == FORMAT_NONE ? mFormat : inputDataFormat;
    if (input != FORMAT_UINT8 && input != FORMAT_UINT16 && input != FORMAT_UINT32)
        throw Exception("IBO::setup; Unknown dataformat");
    if (offset == 0 && input == mFormat)
    {
        KST_LOG("log", "app", "replace(%d, %d, %p)", firstEntity, numEntities, data);
        replace(firstEntity, numEntities, data);
        return;
    }
    std::vector<uint8> converted(size_t(numEntities > 0 ? numEntities : 0) * size_t(mEntitySize));
    const uint8* source = static_cast<const uint8*>(data);
    // uint32 arithmetic wraps, so a negative offset works too: index 10 with offset -4 gives 6.
    for (int i = 0; i < numEntities; ++i)
        writeIndex(converted.data(), i, mFormat, readIndex(source, i, input) + uint32(offset));
    replace(firstEntity, numEntities, converted.data());
}

unsigned IBO_GL::getFormatGL() const
{
    return mFormatGL;
}

// Gives the index argument for glDrawElements(). Index 6 of FORMAT_UINT16 gives 12, an offset that
// counts from the start of the bound index buffer, so bind() this one before drawing; without a GL
// buffer the same 12 is added to the copy's address.
const void* IBO_GL::getPointerGL(int firstIndex) const
{
    const size_t offset = size_t(firstIndex) * size_t(mEntitySize);
    if (mID != 0)
        return reinterpret_cast<const void*>(offset);
    return mCompPtr.data() + offset;
}
}
}
