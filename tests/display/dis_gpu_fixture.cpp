/*
 * Writes GLSL texts to disk, builds programs from them and reads pixels, viewport and shader
 * source back from GL. The display is given file names, not source text, so createProgram writes
 * both files before it asks for the shader. The drawing helper uses the fixed-function matrices
 * and leaves both at identity.
 */
#include "dis_gpu_fixture.h"

#include <fstream>
#include <vector>

namespace kestrune
{
namespace test
{
const char* const GpuFixture::kPositionVertex =
    "attribute vec2 position;\n"
    "void main() { gl_Position = vec4(position, 0.0, 1.0); }\n";
const char* const GpuFixture::kTintFragment =
    "uniform vec4 tint;\n"
    "void main() { gl_FragColor = tint; }\n";
const char* const GpuFixture::kTransformVertex =
    "void main() { gl_Position = ftransform(); }\n";

GpuFixture::GpuFixture()
{
    // Two 4-byte floats fill the 8 bytes mPositionLayout is constructed with.
    mPositionLayout.addAttribute(display::VertexAttribute(0, "position", 2, display::TYPE_FLOAT, 0));
}

void GpuFixture::writeText(const std::string& name, const std::string& text)
{
    std::ofstream file(folderPath(name), std::ios::binary);
    file << text;
    // A failed assertion leaves this function alone; createProgram would still go on to ask for
    // the shader.
    ASSERT_TRUE(file.good()) << name;
}

display::Shader* GpuFixture::createProgram(const std::string& vertName, const std::string& vertText,
                                           const std::string& fragName, const std::string& fragText,
                                           const display::VertexDef* layout)
{
    writeText(vertName, vertText);
    writeText(fragName, fragText);
    return mDisplay->createShader(vertName, fragName, layout);
}

void GpuFixture::useTint(display::Shader* shader, float r, float g, float b, float a)
{
    mDisplay->setShader(shader);
    shader->set(shader->getUniformLocation("tint"), mathbase::Vector4f(r, g, b, a));
}

// With identity matrices the corners are clip coordinates, so -1 to 1 spans the viewport. A z
// outside that range would be clipped away.
void GpuFixture::drawViewportQuad(float z)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glBegin(GL_QUADS);
    glVertex3f(-1, -1, z);
    glVertex3f(1, -1, z);
    glVertex3f(1, 1, z);
    glVertex3f(-1, 1, z);
    glEnd();
}

std::array<float, 4> GpuFixture::readFloatPixel(int x, int y)
{
    // GL counts y from the bottom row.
    std::array<float, 4> rgba{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_FLOAT, rgba.data());
    return rgba;
}

std::array<int, 4> GpuFixture::viewport()
{
    std::array<int, 4> box{};
    glGetIntegerv(GL_VIEWPORT, box.data());
    return box;
}

std::string GpuFixture::shaderSourceText(unsigned handle)
{
    GLint length = 0;
    glGetShaderiv(handle, GL_SHADER_SOURCE_LENGTH, &length);
    // The extra zeroed element keeps the buffer non-empty when the shader has no source, and the
    // result is then an empty string.
    std::vector<GLchar> text(size_t(length) + 1, 0);
    glGetShaderSource(handle, length + 1, nullptr, text.data());
    return text.data();
}
}
}
