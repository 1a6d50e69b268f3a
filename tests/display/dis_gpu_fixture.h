#ifndef DIS_GPU_FIXTURE_H
#define DIS_GPU_FIXTURE_H

#include "dis_resource_fixture.h"
#include "dis_shader.h"

#include <string>

namespace kestrune
{
namespace test
{
// Resources of the programmable pipeline: GLSL files written into the archive folder and a
// few ways of looking at what was drawn.
class GpuFixture : public ResourceFixture
{
protected:
    GpuFixture();

    // Positions from the attribute "position" (index 0 of mPositionLayout), colour from the
    // uniform "tint".
    static const char* const kPositionVertex;
    static const char* const kTintFragment;
    // Fixed-function transform, colour from the uniform "tint".
    static const char* const kTransformVertex;

    display::ResourceRegistry& registry() { return mDisplay->getRegistry(); }
    void writeText(const std::string& name, const std::string& text);
    // A program over the two texts, written under the given names.
    display::Shader* createProgram(const std::string& vertName, const std::string& vertText,
                                   const std::string& fragName, const std::string& fragText,
                                   const display::VertexDef* layout = nullptr);
    // Binds the program and sets "tint".
    void useTint(display::Shader* shader, float r, float g, float b, float a);
    // A quad over the whole viewport through the fixed-function transform.
    static void drawViewportQuad(float z = 0.0f);
    static std::array<float, 4> readFloatPixel(int x, int y);
    static std::array<int, 4> viewport();
    static std::string shaderSourceText(unsigned handle);

    // Two floats of "position" at attribute index 0.
    display::VertexDef mPositionLayout{8};
};
}
}

#endif
