#ifndef DIS_VBOIBO_GL_H
#define DIS_VBOIBO_GL_H

#include "dis_display.h"
#include "dis_glinclude.h"
#include "dis_vboibo.h"

#include <vector>

namespace kestrune
{
namespace display
{
// A GL buffer object over an authoritative CPU copy. Without "GL_ARB_vertex_buffer_object"
// there is no GL buffer and drawing reads the CPU copy directly.
template <class PARENT, unsigned TARGET>
class BufferObject_GL : public PARENT
{
public:
    BufferObject_GL(DisplayGL* display, int entities, int entitySize, DisplayGL::ResourceMode mode);
    ~BufferObject_GL() override;

    void disposeResource(bool contextLost) override;
    void restoreResource() override;
    void bind() override;
    void unbind() override;
    // The CPU copy itself; no GL mapping takes place.
    void* lock(bool write, bool read, int firstEntity, int numEntities) override;
    void unlock() override;
    using PARENT::replace;
    void replace(int firstEntity, int numEntities, const void* data) override;

    // 0 when disposed or emulating.
    unsigned getBufferName() const;
    const uint8* getData() const;
    bool isLocked() const;

protected:
    // GL's recommended count, or 0 (after a warning) when there are no buffer objects.
    int recommendedLimit(unsigned maxQuery) const;

    int mEntities;
    int mEntitySize;
    unsigned mID;
    std::vector<uint8> mCompPtr;
    DisplayGL::ResourceMode mMode;
    unsigned mMapped;
    int mMappedFirstEntity, mMappedNumEntities;

private:
    unsigned getUsage() const;
    void checkRange(int firstEntity, int numEntities) const;
    // Into this buffer whatever is bound to the target; the binding is put back after.
    void upload(int firstEntity, int numEntities, const void* data);
};

class VBO_GL : public BufferObject_GL<VBO, GL_ARRAY_BUFFER>
{
public:
    // The layout is not owned and must outlive the buffer.
    VBO_GL(DisplayGL* display, int numVertices, const VertexDef* vertexDef, DisplayGL::ResourceMode mode);

    const VertexDef* getFormat() const override;
    int getNumVertices() const override;
    // Also enables and points every attribute of the layout.
    void bind() override;
    void unbind() override;

private:
    const VertexDef* mFormat;
};

class IBO_GL : public BufferObject_GL<IBO, GL_ELEMENT_ARRAY_BUFFER>
{
public:
    IBO_GL(DisplayGL* display, int numIndices, Format format, DisplayGL::ResourceMode mode);

    Format getFormat() const override;
    int getNumIndices() const override;
    using BufferObject_GL<IBO, GL_ELEMENT_ARRAY_BUFFER>::replace;
    void replace(int firstEntity, int numEntities, const void* data, int offset,
                 Format inputDataFormat) override;

    unsigned getFormatGL() const;
    // What glDrawElements takes for index firstIndex: an offset into the GL buffer, or an
    // address in the CPU copy.
    const void* getPointerGL(int firstIndex) const;

private:
    Format mFormat;
    unsigned mFormatGL;
};
}
}

#endif
