#ifndef DIS_VERTEXDEF_H
#define DIS_VERTEXDEF_H

#include <string>
#include <vector>

namespace kestrune
{
namespace display
{
enum VariableType
{
    TYPE_NONE = 0,
    TYPE_BOOL = 1,
    TYPE_BYTE = 2,
    TYPE_UBYTE = 3,
    TYPE_SHORT = 4,
    TYPE_USHORT = 5,
    TYPE_INT = 6,
    TYPE_UINT = 7,
    TYPE_FLOAT = 8,
    TYPE_DOUBLE = 9
};

struct Variable
{
    VariableType type = TYPE_NONE;
    // Components, or the entries of a matrix.
    int numElements = 0;
};

struct NamedVariable : Variable
{
    std::string name;
};

struct VertexAttribute : NamedVariable
{
    VertexAttribute() = default;
    VertexAttribute(int index, const std::string& name, int numElements, VariableType type, int offset);

    // The attribute index, or the location of a uniform.
    int index = -1;
    // Bytes from the start of a vertex; -1 where there is no vertex.
    int offset = -1;
    // The array size GL reports for an active uniform or attribute.
    int tempTODOREMOVE = 0;
};

// The layout of one vertex, shared by vertex buffers and the attribute bindings of shaders.
class VertexDef
{
public:
    explicit VertexDef(int size);

    void addAttribute(const VertexAttribute& attribute);
    int getNumAttributes() const;
    const std::vector<VertexAttribute>& getAttributes() const;
    int getVertexSize() const;

private:
    int mSize;
    std::vector<VertexAttribute> mAttributes;
};
}
}

#endif
