/*
 * Runs GLSL programs against a live OpenGL context and compares what the registry records with
 * what GL itself reports. A test creates a program through the display, which registers it and its
 * sources without compiling, and the first setShader then compiles and links. Uniform locations,
 * uniform values and attribute slots belong to the linked program, so the tests query them after
 * that binding. Drawing tests fill the window with a quad and read a pixel back. Several tests
 * count registry entries and rely on starting with an empty registry.
 */
#include "dis_gpu_fixture.h"
#include "dis_shader_gl.h"

#include "kst_test_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kestrune::display::Shader;
using kestrune::display::Shader_GL;
using kestrune::display::ShaderSource;
using kestrune::display::ShaderSource_GL;
using kestrune::display::VertexAttribute;
using kestrune::mathbase::MatrixGL;
using kestrune::mathbase::Vector2f;
using kestrune::mathbase::Vector3f;
using kestrune::mathbase::Vector4f;
using kestrune::test::LogCapture;

namespace
{
class ShaderTest : public kestrune::test::GpuFixture
{
protected:
    // Returns a program that is registered but not yet compiled. Two calls give two independent
    // programs with three registry entries each, although both use the same file names.
    Shader* tintProgram() { return createProgram("t.vert", kTransformVertex, "t.frag", kTintFragment); }

    static Shader_GL* gl(Shader* shader) { return static_cast<Shader_GL*>(shader); }

    // Draws a tinted quad over the window and reads its middle.
    std::array<unsigned char, 4> drawTinted(Shader* shader, float r, float g, float b)
    {
        // Clearing first means that a draw which produces nothing leaves the clear colour, not the
        // result of an earlier quad.
        clearWindow();
        // This step also binds the program, as neither the clear nor the quad helper is told about
        // it. On a new program it therefore triggers the compile and link.
        useTint(shader, r, g, b, 1.0f);
        drawViewportQuad();
        return readPixel(kWindowSize / 2, kWindowSize / 2);
    }

    // Asks the GL program object for the value, so the program must already be linked. Holds up to
    // a vec4, with components the uniform lacks staying 0. A mat4 would write 16 floats, so the
    // matrix is read into an array of its own.
    static std::array<float, 4> uniformFloats(Shader* shader, const char* name)
    {
        std::array<float, 4> values{};
        glGetUniformfv(gl(shader)->getHandle(), shader->getUniformLocation(name), values.data());
        return values;
    }
};

const std::array<unsigned char, 4> kRed{255, 0, 0, 255};
const std::array<unsigned char, 4> kGreen{0, 255, 0, 255};
}

// The registry's record and GL's current program are checked separately, because one can change
// without the other. Binding null has to reset both.
TEST_F(ShaderTest, ProgramIsBuiltAtItsFirstBindingAndDrawsWithItsUniform)
{
    Shader* shader = tintProgram();
    EXPECT_TRUE(shader->isDisposed());
    EXPECT_EQ(registry().size(), 3u) << "the program and its two sources";
    EXPECT_FALSE(gl(shader)->isLinked());

    EXPECT_EQ(drawTinted(shader, 1.0f, 0.0f, 0.0f), kRed);
    EXPECT_TRUE(gl(shader)->isLinked());
    EXPECT_EQ(registry().getShader(), shader);
    EXPECT_EQ(integerOf(GL_CURRENT_PROGRAM), int(gl(shader)->getHandle()));

    mDisplay->setShader(nullptr);
    EXPECT_EQ(integerOf(GL_CURRENT_PROGRAM), 0) << "null selects the fixed-function pipeline";
    EXPECT_EQ(registry().getShader(), nullptr);
}

TEST_F(ShaderTest, EveryUniformKindIsSetOnTheProgramInUse)
{
    // The fragment code reads all seven uniforms on purpose: a linker may drop one that does not
    // affect the output, and its location would then be -1.
    Shader* shader = createProgram("u.vert", kTransformVertex, "u.frag",
                                   "uniform int i; uniform float f; uniform vec2 v2; uniform vec3 v3;\n"
                                   "uniform vec4 v4; uniform mat4 m; uniform sampler2D s;\n"
                                   "void main() { gl_FragColor = m * v4 + vec4(v3, f) + vec4(v2, 0.0, float(i))\n"
                                   "                             + texture2D(s, v2); }\n");
    // Binding comes first for two reasons: locations exist only once the program is linked, and
    // glUniform calls write to the program in use.
    mDisplay->setShader(shader);
    shader->set(shader->getUniformLocation("i"), 7);
    shader->set(shader->getUniformLocation("f"), 0.25f);
    shader->set(shader->getUniformLocation("v2"), Vector2f(1.5f, 2.5f));
    shader->set(shader->getUniformLocation("v3"), Vector3f(3.0f, 4.0f, 5.0f));
    shader->set(shader->getUniformLocation("v4"), Vector4f(6.0f, 7.0f, 8.0f, 9.0f));
    MatrixGL matrix;
    // Each element holds its own index, which exposes a transposed upload: index 1 would then read
    // 4 and index 14 would read 11. The diagonal (0, 5, 10, 15) would look right either way.
    for (int i = 0; i < 16; ++i)
        matrix[i] = float(i);
    shader->set(shader->getUniformLocation("m"), matrix);

    GLint integer = 0;
    glGetUniformiv(gl(shader)->getHandle(), shader->getUniformLocation("i"), &integer);
    EXPECT_EQ(integer, 7);
    EXPECT_EQ(uniformFloats(shader, "f")[0], 0.25f);
    // For vectors the last component is compared, since an upload with too few components would
    // leave it at its default of 0.
    EXPECT_EQ(uniformFloats(shader, "v2")[1], 2.5f);
    EXPECT_EQ(uniformFloats(shader, "v3")[2], 5.0f);
    EXPECT_EQ(uniformFloats(shader, "v4")[3], 9.0f);
    std::array<float, 16> readMatrix{};
    glGetUniformfv(gl(shader)->getHandle(), shader->getUniformLocation("m"), readMatrix.data());
    EXPECT_EQ(readMatrix[1], 1.0f) << "column-major, not transposed";
    EXPECT_EQ(readMatrix[14], 14.0f);

    std::vector<VertexAttribute> uniforms;
    shader->getUniforms(uniforms);
    int ownUniforms = 0;
    for (const VertexAttribute& uniform : uniforms)
    {
        // ftransform() adds GL's own matrix.
        if (uniform.name.compare(0, 3, "gl_") == 0)
            continue;
        ++ownUniforms;
        SCOPED_TRACE(uniform.name);
        EXPECT_EQ(uniform.index, shader->getUniformLocation(uniform.name));
        EXPECT_EQ(uniform.offset, -1);
        EXPECT_EQ(uniform.tempTODOREMOVE, 1);
        // A matrix counts as its 16 floats. The scalars and the sampler fall through to 1.
        const int expected = uniform.name == "m" ? 16 : uniform.name == "v4" ? 4 : uniform.name == "v3" ? 3
                           : uniform.name == "v2" ? 2 : 1;
        EXPECT_EQ(uniform.numElements, expected);
        // A sampler is set as an integer, its texture unit.
        const bool integer = uniform.name == "i" || uniform.name == "s";
        EXPECT_EQ(uniform.type, integer ? kestrune::display::TYPE_INT : kestrune::display::TYPE_FLOAT);
    }
    // The seven are i, f, v2, v3, v4, m and s. Without this count the loop would also pass on an
    // empty list.
    EXPECT_EQ(ownUniforms, 7);
}

// A uniform that is declared but not read is dropped by the linker, so it looks the same as a name
// that does not exist. GL ignores writes to location -1, and the second draw, which does not set
// the tint again, shows that the earlier value survived.
TEST_F(ShaderTest, UnusedUniformHasNoLocationAndSettingItChangesNothing)
{
    Shader* shader = createProgram("n.vert", kTransformVertex, "n.frag",
                                   "uniform vec4 tint; uniform float unused;\n"
                                   "void main() { gl_FragColor = tint; }\n");
    EXPECT_EQ(drawTinted(shader, 0.0f, 1.0f, 0.0f), kGreen);
    EXPECT_EQ(shader->getUniformLocation("unused"), -1);
    EXPECT_EQ(shader->getUniformLocation("nowhere"), -1);
    EXPECT_NO_THROW(shader->set(-1, 3.0f));
    drawViewportQuad();
    EXPECT_EQ(readPixel(1, 1), kGreen);
}

TEST_F(ShaderTest, DefinesComeBeforeTheFileInNameOrder)
{
    const std::string body = "void main() { gl_FragColor = vec4(RED, GREEN, 0.0, 1.0); }\n";
    writeText("d.frag", body);
    ShaderSource* defined = mDisplay->createPixelShader("d.frag", false);
    defined->setDefine("RED", "0.0");
    defined->setDefine("GREEN", "1.0");
    // Setting RED again replaces its first value, so one line per name is expected. GREEN was
    // added after RED yet comes out first, because the order follows the names. The pixel check at
    // the end depends on this too: a stale RED of 0.0 would draw green instead of yellow.
    defined->setDefine("RED", "1.0");
    // Compiles the source on its own, without a program, so that its text can be read back from
    // GL. The defines are set before this point because they are part of that text.
    defined->restoreResource();
    EXPECT_EQ(shaderSourceText(static_cast<ShaderSource_GL*>(defined)->getHandle()),
              "#define GREEN 1.0\n#define RED 1.0\n" + body);
    EXPECT_EQ(defined->getType(), ShaderSource::SHADER_PIXEL);

    writeText("plain.vert", kTransformVertex);
    ShaderSource* plain = mDisplay->createVertexShader("plain.vert", false);
    plain->restoreResource();
    EXPECT_EQ(shaderSourceText(static_cast<ShaderSource_GL*>(plain)->getHandle()), kTransformVertex);
    EXPECT_EQ(plain->getType(), ShaderSource::SHADER_VERTEX);

    Shader* shader = mDisplay->createShader(nullptr);
    shader->attach(plain);
    shader->attach(defined);
    // The caller gives up both sources before the program has been built. The binding below still
    // has to compile and link them, so attaching must keep them usable.
    plain->destroy();
    defined->destroy();
    mDisplay->setShader(shader);
    clearWindow();
    drawViewportQuad();
    EXPECT_EQ(readPixel(3, 3), (std::array<unsigned char, 4>{255, 255, 0, 255}));
}

TEST_F(ShaderTest, CompileErrorThrowsAtFirstBindingWithTheFileAndTheLog)
{
    // The vertex source is valid, so the error can come from the fragment file alone and the
    // message has to name that one. What follows the prefix is the driver's own log, which varies,
    // so just its presence is checked.
    Shader* shader = createProgram("ok.vert", kTransformVertex, "broken.frag", "void main() { gl_FragColor = ; }\n");
    const std::string prefix = "Could not compile 'broken.frag'.\nCompile message:\n";
    const std::string message = messageOf([&] { mDisplay->setShader(shader); });
    ASSERT_EQ(message.substr(0, prefix.size()), prefix) << message;
    EXPECT_GT(message.size(), prefix.size()) << "the compiler's log follows";
    EXPECT_EQ(registry().getShader(), nullptr) << "a program that failed is not recorded as bound";
    EXPECT_EQ(integerOf(GL_CURRENT_PROGRAM), 0);
    // The failed build must not leave a GL error pending, as a later glGetError would report it
    // for an unrelated call.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    EXPECT_EQ(messageOf([&] { mDisplay->setShader(shader); }).substr(0, prefix.size()), prefix)
        << "a second try fails the same way";
    shader->destroy();
    EXPECT_EQ(registry().size(), 0u);
}

TEST_F(ShaderTest, LinkErrorThrowsTheLinkMessage)
{
    // A vertex source without main compiles without error and fails when linked, which is what
    // reaches the link message. The message lists both files because a link error belongs to no
    // single source.
    Shader* shader = createProgram("nomain.vert", "void helper() {}\n", "t.frag", kTintFragment);
    const std::string prefix =
        "Could not link the program of 'nomain.vert', 't.frag': Could not link.\n\nLink message:\n";
    const std::string message = messageOf([&] { mDisplay->setShader(shader); });
    ASSERT_EQ(message.substr(0, prefix.size()), prefix) << message;
    EXPECT_GT(message.size(), prefix.size());
    EXPECT_TRUE(shader->isDisposed());
    EXPECT_EQ(registry().getShader(), nullptr);

    // Drivers may reject an empty source when compiling or when linking. The ten characters
    // compared here are common to both messages.
    Shader* empty = createProgram("e.vert", kTransformVertex, "empty.frag", "");
    const std::string emptyMessage = messageOf([&] { mDisplay->setShader(empty); });
    EXPECT_EQ(emptyMessage.substr(0, 10), "Could not ") << "an empty file is GLSL without main: " << emptyMessage;
}

TEST_F(ShaderTest, SourcesThatCannotBeReadOrCompiledFailWithTheirMessage)
{
    // Creation succeeds although neither file exists, and the binding then reports the vertex
    // file, the first one it needs.
    Shader* missing = mDisplay->createShader("missing.vert", "missing.frag", nullptr);
    EXPECT_EQ(messageOf([&] { mDisplay->setShader(missing); }),
              "Display::Resource; File 'missing.vert' could not be read");

    writeText("t.vert", kTransformVertex);
    ShaderSource* source = mDisplay->createVertexShader("t.vert", false);
    mDisplay->setArchive(nullptr);
    EXPECT_EQ(messageOf([&] { source->restoreResource(); }),
              "The device can not load files! (when loading t.vert)");
    // The archive is put back so that the next failure is due to the removed extension and not to
    // file access.
    mDisplay->setArchive(&mArchive);

    mDisplay->removeExtension("GL_ARB_vertex_shader");
    EXPECT_FALSE(mDisplay->supportsShaders());
    EXPECT_EQ(messageOf([&] { source->restoreResource(); }),
              "Display::ShaderSource_GL; Shaders not supported (when loading t.vert)");
    EXPECT_TRUE(source->isDisposed());
}

TEST_F(ShaderTest, ProgramsNeverShareSourcesAndTakeThemAlongWhenDeleted)
{
    Shader* first = tintProgram();
    Shader* second = tintProgram();
    // Two programs with two sources each make 2 * 3 = 6 entries. Destroying one takes its three
    // away and must leave the other's sources alone.
    EXPECT_EQ(registry().size(), 6u);
    EXPECT_EQ(drawTinted(first, 1.0f, 0.0f, 0.0f), kRed);
    EXPECT_EQ(drawTinted(second, 0.0f, 1.0f, 0.0f), kGreen);
    second->destroy();
    EXPECT_EQ(registry().size(), 3u);
    first->destroy();
    EXPECT_EQ(registry().size(), 0u);
}

TEST_F(ShaderTest, DestroyingTheBoundProgramClearsItsRecord)
{
    // The program is still bound when it is destroyed. A record left in the registry would be a
    // dangling pointer, so both the record and GL's binding have to be cleared.
    Shader* doomed = tintProgram();
    Shader* next = tintProgram();
    drawTinted(doomed, 1.0f, 0.0f, 0.0f);
    doomed->destroy();
    EXPECT_EQ(registry().getShader(), nullptr);
    EXPECT_EQ(integerOf(GL_CURRENT_PROGRAM), 0);
    EXPECT_EQ(drawTinted(next, 0.0f, 1.0f, 0.0f), kGreen);
    mDisplay->resetStates();
    EXPECT_EQ(integerOf(GL_CURRENT_PROGRAM), 0) << "the state reset unbinds the program";
    EXPECT_EQ(registry().getShader(), nullptr);
}

TEST_F(ShaderTest, VertexLayoutNamesTheAttributeIndices)
{
    kestrune::display::VertexDef layout(16);
    // Indices 3 and 5 leave gaps, so a linker that numbers attributes from 0 upwards would not
    // match them by chance. The layout is passed at creation because attribute bindings take
    // effect when the program is linked. The weight starts at byte 8, after the two 4-byte floats
    // of the position.
    layout.addAttribute(VertexAttribute(3, "position", 2, kestrune::display::TYPE_FLOAT, 0));
    layout.addAttribute(VertexAttribute(5, "weight", 1, kestrune::display::TYPE_FLOAT, 8));
    // Both attributes feed gl_Position, as an unused one could be dropped and the list below would
    // then be shorter than two.
    Shader* shader = createProgram("a.vert",
                                   "attribute vec2 position; attribute float weight;\n"
                                   "void main() { gl_Position = vec4(position * weight, 0.0, 1.0); }\n",
                                   "a.frag", kTintFragment, &layout);
    mDisplay->setShader(shader);
    EXPECT_EQ(shader->getVertexAttribLocation("position"), 3);
    EXPECT_EQ(shader->getVertexAttribLocation("weight"), 5);

    std::vector<VertexAttribute> attributes;
    shader->getVertexAttribs(attributes);
    ASSERT_EQ(attributes.size(), 2u);
    for (const VertexAttribute& attribute : attributes)
    {
        SCOPED_TRACE(attribute.name);
        EXPECT_EQ(attribute.index, attribute.name == "position" ? 3 : 5);
        EXPECT_EQ(attribute.numElements, attribute.name == "position" ? 2 : 1);
        EXPECT_EQ(attribute.type, kestrune::display::TYPE_FLOAT);
    }
}

TEST_F(ShaderTest, DisposeAndRestoreRebuildTheProgramWithDefaultUniforms)
{
    Shader* shader = tintProgram();
    EXPECT_EQ(drawTinted(shader, 1.0f, 0.0f, 0.0f), kRed);
    registry().disposeResources();
    EXPECT_TRUE(shader->isDisposed());
    EXPECT_EQ(registry().getShader(), nullptr) << "a disposed program is not left bound";
    EXPECT_EQ(integerOf(GL_CURRENT_PROGRAM), 0);

    // Unlike creation, which waits for a binding, this rebuilds and links the program at once.
    // Linking resets uniforms to 0, so callers have to set them again after a restore.
    registry().restoreResources();
    EXPECT_FALSE(shader->isDisposed());
    EXPECT_TRUE(gl(shader)->isLinked());
    mDisplay->setShader(shader);
    EXPECT_EQ(uniformFloats(shader, "tint"), (std::array<float, 4>{0, 0, 0, 0}))
        << "the relinked program starts from default uniforms";
    EXPECT_EQ(drawTinted(shader, 0.0f, 1.0f, 0.0f), kGreen);
}
