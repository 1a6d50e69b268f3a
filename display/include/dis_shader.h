#ifndef DIS_SHADER_H
#define DIS_SHADER_H

#include "dis_resource.h"
#include "dis_vertexdef.h"
#include "mb_matrix4x4col.h"
#include "mb_vector2.h"
#include "mb_vector3.h"
#include "mb_vector4.h"

#include <string>
#include <vector>

namespace kestrune
{
namespace display
{
// One vertex or fragment stage, compiled from a GLSL file of the archives at its restore.
class ShaderSource : public Resource
{
public:
    enum Type
    {
        SHADER_VERTEX = 0,
        SHADER_PIXEL = 1
    };

    using Resource::Resource;

    virtual Type getType() const = 0;
    // Put before the file's text as "#define name value" from the next compile on.
    virtual void setDefine(const std::string& name, const std::string& value) = 0;
};

// A program linked from attached sources at its first binding. Uniforms act on the program in
// use: bind it with the display's setShader before setting them.
class Shader : public Resource
{
public:
    using Resource::Resource;

    // Takes a reference to the source.
    virtual void attach(ShaderSource* source) = 0;
    virtual void attach(const std::string& vertFileName, const std::string& fragFileName) = 0;
    virtual void link() = 0;
    // -1 for a uniform the program does not use.
    virtual int getUniformLocation(const std::string& name) = 0;
    virtual void getUniforms(std::vector<VertexAttribute>& result) = 0;
    virtual int getVertexAttribLocation(const std::string& name) = 0;
    virtual void getVertexAttribs(std::vector<VertexAttribute>& result) = 0;
    // Applied at the next link.
    virtual void setVertexAttrib(int index, const std::string& name) = 0;
    virtual void setVertexAttrib(const VertexDef* def) = 0;
    virtual void set(int location, const int& value, int count = 1) = 0;
    virtual void set(int location, const float& value, int count = 1) = 0;
    virtual void set(int location, const mathbase::Vector2f& value, int count = 1) = 0;
    virtual void set(int location, const mathbase::Vector3f& value, int count = 1) = 0;
    virtual void set(int location, const mathbase::Vector4f& value, int count = 1) = 0;
    virtual void set(int location, const mathbase::MatrixGL& value, int count = 1) = 0;
};
}
}

#endif
