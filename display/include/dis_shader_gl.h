/*
 * Declares the GL shader stages and the program linked from them. A stage keeps its file name and
 * defines, and a program keeps its list of sources and its attribute names, so both can be built
 * again after the GL objects are dropped. Restoring a program first brings its stages to life and
 * then links them. The two derived stages differ only in the type they report and the handle they
 * create.
 */
#ifndef DIS_SHADER_GL_H
#define DIS_SHADER_GL_H

#include "dis_shader.h"

#include <map>
#include <string>
#include <vector>

namespace kestrune
{
namespace display
{
class ShaderSource_GL : public ShaderSource
{
public:
    ShaderSource_GL(DisplayGL* display, const std::string& fileName);
    ~ShaderSource_GL() override;

    void disposeResource(bool contextLost) override;
    // Reads the file through the archives and compiles it; throws the compiler's log.
    void restoreResource() override;
    void setDefine(const std::string& name, const std::string& value) override;

    unsigned getHandle() const;
    const std::string& getFilename() const;

protected:
    // Called through the base class, so that reading and compiling stay common to both stages; an
    // override picks the GL shader kind and passes it to createHandleOfKind.
    virtual void createHandle() = 0;
    // For the derived stages' createHandle.
    void createHandleOfKind(unsigned shaderKind);

private:
    void compile(const char* data, size_t length, const std::string& name);

    std::string mFilename;
    // A map holds one value per name, so a stage cannot carry two defines of the same name.
    std::map<std::string, std::string> mDefines;
    unsigned mHandle;
};

class VertexShaderSource_GL : public ShaderSource_GL
{
public:
    using ShaderSource_GL::ShaderSource_GL;
    Type getType() const override;

protected:
    void createHandle() override;
};

class PixelShaderSource_GL : public ShaderSource_GL
{
public:
    using ShaderSource_GL::ShaderSource_GL;
    Type getType() const override;

protected:
    void createHandle() override;
};

class Shader_GL : public Shader
{
public:
    struct Attachment
    {
        ShaderSource_GL* source;
        bool attached;
    };

    explicit Shader_GL(DisplayGL* display);
    ~Shader_GL() override;

    void disposeResource(bool contextLost) override;
    // Links, compiling the sources that are not yet live.
    void restoreResource() override;
    void dettachAll() override;

    void attach(ShaderSource* source) override;
    void attach(const std::string& vertFileName, const std::string& fragFileName) override;
    void link() override;
    int getUniformLocation(const std::string& name) override;
    void getUniforms(std::vector<VertexAttribute>& result) override;
    int getVertexAttribLocation(const std::string& name) override;
    void getVertexAttribs(std::vector<VertexAttribute>& result) override;
    void setVertexAttrib(int index, const std::string& name) override;
    void setVertexAttrib(const VertexDef* def) override;
    void set(int location, const int& value, int count) override;
    void set(int location, const float& value, int count) override;
    void set(int location, const mathbase::Vector2f& value, int count) override;
    void set(int location, const mathbase::Vector3f& value, int count) override;
    void set(int location, const mathbase::Vector4f& value, int count) override;
    void set(int location, const mathbase::MatrixGL& value, int count) override;

    void bind();
    void unbind();
    unsigned getHandle() const;
    bool isLinked() const;

private:
    // Active uniforms (uniforms true) or attributes of the live program.
    void getActive(bool uniforms, std::vector<VertexAttribute>& result);
    void releaseSources();
    // The attached sources' file names, quoted, for messages.
    std::string sourceNames() const;

    unsigned mHandle;
    bool mLinked;
    // Each entry stands for a reference taken by attach, which keeps a source alive while a
    // program still lists it.
    std::vector<Attachment> mSources;
    // Kept outside the GL program because GL applies attribute bindings only when linking; a
    // program built again needs the names once more.
    std::map<std::string, int> mVertexAttribMap;
};
}
}

#endif
