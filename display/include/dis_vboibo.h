#ifndef DIS_VBOIBO_H
#define DIS_VBOIBO_H

#include "dis_resource.h"
#include "dis_vertexdef.h"

namespace kestrune
{
namespace display
{
// Vertices for the display's draw. The CPU copy is authoritative: it is uploaded at each
// restore, so the contents survive a lost window.
class VBO : public Resource
{
public:
    using Resource::Resource;

    virtual const VertexDef* getFormat() const = 0;
    virtual int getNumVertices() const = 0;
    virtual void bind() = 0;
    virtual void unbind() = 0;
    // The CPU copy from vertex firstEntity (-1: the whole buffer); unlock() uploads what a
    // writing lock may have changed.
    virtual void* lock(bool write, bool read, int firstEntity, int numEntities) = 0;
    virtual void unlock() = 0;
    virtual void replace(int firstEntity, int numEntities, const void* data) = 0;
};

// Indices for the display's draw, kept like the vertices of a VBO.
class IBO : public Resource
{
public:
    enum Format
    {
        FORMAT_NONE = 0,
        FORMAT_UINT8 = 1,
        FORMAT_UINT16 = 2,
        FORMAT_UINT32 = 3
    };

    using Resource::Resource;

    virtual Format getFormat() const = 0;
    virtual int getNumIndices() const = 0;
    virtual void bind() = 0;
    virtual void unbind() = 0;
    virtual void replace(int firstEntity, int numEntities, const void* data) = 0;
    // Converts indices of inputDataFormat (FORMAT_NONE: the buffer's own) and adds offset to
    // each, truncated to the buffer's width.
    virtual void replace(int firstEntity, int numEntities, const void* data, int offset,
                         Format inputDataFormat) = 0;
    virtual void* lock(bool write, bool read, int firstEntity, int numEntities) = 0;
    virtual void unlock() = 0;
};
}
}

#endif
