/*
 * Describes the layout of a vertex as a list of attributes, kept in the order they were added,
 * plus a total size. The caller supplies that size; it is neither derived from the attributes nor
 * checked against them.
 */
#include "dis_vertexdef.h"

namespace kestrune
{
namespace display
{
VertexAttribute::VertexAttribute(int index, const std::string& name, int numElements, VariableType type,
                                 int offset)
    : index(index), offset(offset)
{
    this->type = type;
    this->numElements = numElements;
    this->name = name;
}

VertexDef::VertexDef(int size) : mSize(size)
{
}

void VertexDef::addAttribute(const VertexAttribute& attribute)
{
    mAttributes.push_back(attribute);
}

int VertexDef::getNumAttributes() const
{
    return static_cast<int>(mAttributes.size());
}

const std::vector<VertexAttribute>& VertexDef::getAttributes() const
{
    return mAttributes;
}

int VertexDef::getVertexSize() const
{
    return mSize;
}
}
}
