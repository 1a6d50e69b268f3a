/*
 * Checks the static and stateful drawing helpers of DisplayObsolete against a real GL context, in
 * two ways. Pixel tests draw into the 64-pixel window and read single pixels back, which shows
 * where a shape lies. Feedback tests run the same calls in GL's feedback mode, which rasterises
 * nothing and instead returns the primitives, so edges and polygons can be counted. Matrix tests
 * read the loaded matrices back from GL.
 */
#include "dis_obsolete.h"
#include "dis_resource_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <utility>
#include <vector>

using kestrune::display::DisplayObsolete;
using kestrune::mathbase::MatrixGL;
using kestrune::mathbase::Vector3f;
using kestrune::mathbase::Vector4f;

namespace
{
// What GL's feedback mode reports for one drawing: its primitives and their window-space
// vertices.
struct Feedback
{
    int points = 0;
    int lines = 0;
    // Vertex count of each polygon, in the order reported. A driver may report a quad whole or as
    // triangles, so the number of entries depends on the driver.
    std::vector<int> polygonSizes;
    // Vertices of all primitives in order. A corner shared by two primitives appears once for each
    // of them.
    std::vector<Vector3f> vertices;
    // Red of each vertex, with colours asked for.
    std::vector<float> reds;
};

// Runs draw in feedback mode and parses the values GL wrote. The clipped primitives are reported,
// so a shape has to lie inside the current view to be counted in full.
Feedback feedbackOf(const std::function<void()>& draw, bool withColour = false)
{
    std::vector<GLfloat> buffer(1 << 16);
    // GL wants the buffer before it enters feedback mode and refuses to change it while in that
    // mode.
    glFeedbackBuffer(GLsizei(buffer.size()), withColour ? GL_3D_COLOR : GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // Leaving feedback mode returns the number of values written. It is negative when the buffer
    // was too small; the loop then does not run and the result stays empty.
    const int used = glRenderMode(GL_RENDER);
    Feedback result;
    // Reads one vertex and moves the caller's index past it: three values for x, y and z, and four
    // more for the colour when asked for, so 3 or 7 in all.
    auto vertexAt = [&](int& i) {
        result.vertices.emplace_back(buffer[i], buffer[i + 1], buffer[i + 2]);
        i += 3;
        if (withColour)
        {
            result.reds.push_back(buffer[i]);
            i += 4;
        }
    };
    for (int i = 0; i < used;)
    {
        const int token = int(buffer[i++]);
        if (token == GL_POINT_TOKEN)
        {
            ++result.points;
            vertexAt(i);
        }
        else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN)
        {
            // A reset token marks a segment where the stipple pattern starts anew. It has the same
            // layout as a plain line, so both count as one segment.
            ++result.lines;
            vertexAt(i);
            vertexAt(i);
        }
        else if (token == GL_POLYGON_TOKEN)
        {
            // The token is followed by the vertex count and then the vertices: a triangle without
            // colour takes 2 + 3 * 3 = 11 values.
            const int count = int(buffer[i++]);
            result.polygonSizes.push_back(count);
            for (int v = 0; v < count; ++v)
                vertexAt(i);
        }
        else
        {
            // The length of an unknown entry is not known either, so the next token cannot be
            // found and parsing ends here.
            ADD_FAILURE() << "unexpected feedback token " << token;
            break;
        }
    }
    return result;
}

// Rounds x and y to hundredths of a pixel and ignores depth, so a corner that two primitives reach
// with slightly different rounding counts once: 32.001 and 32.0 both become 3200.
std::set<std::pair<int, int>> distinctPoints(const Feedback& feedback)
{
    std::set<std::pair<int, int>> points;
    for (const Vector3f& v : feedback.vertices)
        points.insert({int(std::lround(v.x * 100)), int(std::lround(v.y * 100))});
    return points;
}

class DrawingTest : public kestrune::test::ResourceFixture
{
protected:
    // The base class opens the window and with it the GL context, so it has to run before the GL
    // calls. White drawing on a black window is what lit relies on.
    void SetUp() override
    {
        ResourceFixture::SetUp();
        usePixelProjection();
        clearWindow();
        glColor4f(1, 1, 1, 1);
    }

    static bool lit(int x, int y) { return readPixel(x, y)[0] > 128; }

    // The 16 values come column by column, so the translation is in elements 12 to 14.
    static std::vector<float> matrixOf(GLenum query)
    {
        std::vector<float> values(16);
        glGetFloatv(query, values.data());
        return values;
    }
};
}

TEST(HexToVector, ReadsUpToFourHexPairs)
{
    struct Case
    {
        const char* text;
        Vector4f expected;
    };
    // Missing colour pairs give 0 and a missing alpha gives 1. A lone last digit counts as the
    // high digit of its pair, so "f" is 15 * 16 = 240. A pair that is not hex gives 0 and reading
    // goes on with the next pair, and a fifth pair is ignored.
    const Case cases[] = {
        {"", Vector4f(0, 0, 0, 1)},
        {"ff", Vector4f(1, 0, 0, 1)},
        {"ff8000", Vector4f(1, 128.0f / 255, 0, 1)},
        {"FF8000", Vector4f(1, 128.0f / 255, 0, 1)},
        {"00ff0080", Vector4f(0, 1, 0, 128.0f / 255)},
        {"f", Vector4f(240.0f / 255, 0, 0, 1)},
        {"ffa", Vector4f(1, 160.0f / 255, 0, 1)},
        {"zz10", Vector4f(0, 16.0f / 255, 0, 1)},
        {"1020304050", Vector4f(16.0f / 255, 32.0f / 255, 48.0f / 255, 64.0f / 255)},
    };
    for (const Case& c : cases)
    {
        const Vector4f v = DisplayObsolete::hex2vec(c.text);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(v[i], c.expected[i]) << "'" << c.text << "' component " << i;
    }
}

TEST_F(DrawingTest, ProjectionIsLoadedAndTheModeStaysProjection)
{
    MatrixGL projection;
    // Both overloads must load the same matrix. The values are compared exactly, so the
    // four-number form has to arrive at the same floats as setProject on MatrixGL.
    projection.setProject(0.7853982f, 4.0f / 3.0f, 0.1f, 5000.0f);
    DisplayObsolete::setProject(projection);
    EXPECT_EQ(integerOf(GL_MATRIX_MODE), GL_PROJECTION);
    EXPECT_EQ(matrixOf(GL_PROJECTION_MATRIX), std::vector<float>(projection.mData, projection.mData + 16));

    DisplayObsolete::setProject(0.7853982f, 4.0f / 3.0f, 0.1f, 5000.0f);
    EXPECT_EQ(matrixOf(GL_PROJECTION_MATRIX), std::vector<float>(projection.mData, projection.mData + 16));
}

TEST_F(DrawingTest, ModelViewIsCameraTimesTransform)
{
    // Transform and camera are kept in the object, so setting one of them combines it with the
    // last value of the other.
    DisplayObsolete helper;
    MatrixGL scale;
    scale.setScale(Vector3f(2, 2, 2));
    helper.setTransform(scale);
    helper.setCamera(MatrixGL(Vector3f(1, 2, 3)));
    EXPECT_EQ(integerOf(GL_MATRIX_MODE), GL_MODELVIEW);
    // Column 0 plus the translation is where the point (1, 0, 0) lands: 2 + 1 = 3 in x. With the
    // factors swapped the translation would be scaled too, giving 2 + 2 = 4.
    const std::vector<float> m = matrixOf(GL_MODELVIEW_MATRIX);
    // (1, 0, 0) is scaled first, then moved: (3, 2, 3).
    EXPECT_FLOAT_EQ(m[0] + m[12], 3.0f);
    EXPECT_FLOAT_EQ(m[1] + m[13], 2.0f);
    EXPECT_FLOAT_EQ(m[2] + m[14], 3.0f);
    EXPECT_FLOAT_EQ(m[0], 2.0f);

    // Without an argument the transform goes back to identity while the camera stays, so the scale
    // in element 0 drops from 2 to 1 and the translation remains.
    helper.setTransform();
    EXPECT_FLOAT_EQ(matrixOf(GL_MODELVIEW_MATRIX)[0], 1.0f);
    EXPECT_FLOAT_EQ(matrixOf(GL_MODELVIEW_MATRIX)[12], 1.0f);
    EXPECT_FLOAT_EQ(helper.getCamera()[13], 2.0f);
}

TEST_F(DrawingTest, BoxesFillOrOutline)
{
    DisplayObsolete::drawBox(10, 10, 30, 30, DisplayObsolete::SOLID);
    EXPECT_TRUE(lit(20, 20));
    EXPECT_TRUE(lit(11, 29));
    EXPECT_FALSE(lit(35, 20));

    clearWindow();
    // The half coordinates run the lines through pixel centres, so rounding cannot move them to a
    // neighbouring pixel.
    DisplayObsolete::drawBox(10.5f, 10.5f, 30.5f, 30.5f, DisplayObsolete::WIRE);
    EXPECT_TRUE(lit(10, 20));
    EXPECT_TRUE(lit(20, 30));
    EXPECT_FALSE(lit(20, 20));

    const Feedback wire = feedbackOf([] { DisplayObsolete::drawBox(1, 2, 3, 4, DisplayObsolete::WIRE); });
    EXPECT_EQ(wire.lines, 4);
}

TEST_F(DrawingTest, ThickBoxIsAFrameCentredOnTheOutline)
{
    // The two widths reach to both sides of the outline. The left side covers x from 16 - 2 = 14
    // to 18, and the bottom side covers y from 16 - 4 = 12 to 20.
    DisplayObsolete::drawBox(16, 16, 48, 48, 2, 4, DisplayObsolete::SOLID);
    EXPECT_TRUE(lit(16, 32)) << "left side";
    EXPECT_TRUE(lit(14, 32)) << "half-width 2 outside";
    EXPECT_FALSE(lit(12, 32));
    EXPECT_TRUE(lit(32, 13)) << "half-width 4 on the horizontal sides";
    EXPECT_FALSE(lit(32, 10));
    EXPECT_TRUE(lit(15, 15)) << "corner square";
    EXPECT_FALSE(lit(32, 32)) << "inside stays empty";

    const Feedback solid = feedbackOf([] { DisplayObsolete::drawBox(16, 16, 48, 48, 2, 4, DisplayObsolete::SOLID); });
    // Measures how many polygons this driver reports for one quad, so that the count below holds
    // for whole quads and for split ones.
    const size_t perQuad =
        feedbackOf([] { DisplayObsolete::drawBox(16, 16, 48, 48, DisplayObsolete::SOLID); }).polygonSizes.size();
    EXPECT_EQ(solid.polygonSizes.size(), 8 * perQuad) << "eight quads";
    const Feedback wire = feedbackOf([] { DisplayObsolete::drawBox(16, 16, 48, 48, 2, 4, DisplayObsolete::WIRE); });
    EXPECT_EQ(wire.lines, 8) << "two loops";
    const Feedback unknown =
        feedbackOf([] { DisplayObsolete::drawBox(16, 16, 48, 48, 2, 4, DisplayObsolete::FillMode(7)); });
    EXPECT_TRUE(unknown.vertices.empty());
}

TEST_F(DrawingTest, CirclesHaveThirtyTwoRimPoints)
{
    const Feedback wire = feedbackOf([] { DisplayObsolete::drawCircle(32, 32, 10, DisplayObsolete::WIRE); });
    EXPECT_EQ(wire.lines, 32);
    EXPECT_EQ(distinctPoints(wire).size(), 32u);

    const Feedback solid = feedbackOf([] { DisplayObsolete::drawCircle(32, 32, 10, DisplayObsolete::SOLID); });
    EXPECT_EQ(solid.polygonSizes.size(), 32u) << "a fan of centre and 33 rim points, the first repeated";
    // The fan's distinct points are the 32 on the rim and the centre; the repeated first rim point
    // adds none.
    EXPECT_EQ(distinctPoints(solid).size(), 33u);

    // A radius of zero or below draws nothing in either mode, not even a single point.
    for (float radius : {0.0f, -1.0f})
        for (DisplayObsolete::FillMode mode : {DisplayObsolete::SOLID, DisplayObsolete::WIRE})
            EXPECT_TRUE(feedbackOf([&] { DisplayObsolete::drawCircle(32, 32, radius, mode); }).vertices.empty())
                << "radius " << radius;

    DisplayObsolete::drawCircle(32, 32, 10, DisplayObsolete::SOLID);
    EXPECT_TRUE(lit(32, 32));
    EXPECT_TRUE(lit(32, 40));
    EXPECT_FALSE(lit(32, 44));
}

TEST_F(DrawingTest, RingLiesBetweenTheTwoRadii)
{
    // The ring reaches 3 to each side of radius 12, so it covers 9 to 15. Distance 7 is in the
    // hole and distance 17 lies outside.
    DisplayObsolete::drawCircle(32, 32, 12, 3, DisplayObsolete::SOLID);
    EXPECT_FALSE(lit(32, 32));
    EXPECT_FALSE(lit(32, 32 + 7));
    EXPECT_TRUE(lit(32, 32 + 12));
    EXPECT_TRUE(lit(32 - 12, 32));
    EXPECT_FALSE(lit(32, 32 + 17));

    const Feedback wire = feedbackOf([] { DisplayObsolete::drawCircle(32, 32, 12, 3, DisplayObsolete::WIRE); });
    EXPECT_EQ(wire.lines, 64) << "inner, then outer circle";
    // 2 - 3 = -1 leaves no inner circle, so only the outer one with radius 5 is drawn.
    const Feedback inner = feedbackOf([] { DisplayObsolete::drawCircle(32, 32, 2, 3, DisplayObsolete::WIRE); });
    EXPECT_EQ(inner.lines, 32) << "an inner radius below 0 draws only the outer circle";
}

TEST_F(DrawingTest, SolidBoxSpansItsHalfSizesWithOutwardNormals)
{
    // The pixel projection starts at 0 and would clip the half of the box with negative
    // coordinates. The modelview is still the identity from SetUp.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-2, 2, -2, 2, -2, 2);
    glMatrixMode(GL_MODELVIEW);
    const Feedback box = feedbackOf([] { DisplayObsolete::drawBox(Vector3f(0, 0, 0), Vector3f(1, 1, 1)); });
    ASSERT_FALSE(box.vertices.empty());
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const Vector3f& v : box.vertices)
    {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    // -1..1 of a -2..2 view is the middle half of the 64-pixel window.
    EXPECT_FLOAT_EQ(minX, 16.0f);
    EXPECT_FLOAT_EQ(maxX, 48.0f);
    EXPECT_FLOAT_EQ(minY, 16.0f);
    EXPECT_FLOAT_EQ(maxY, 48.0f);


    // A directional light lights exactly the face whose normal points at it.
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    // Without global ambient light, faces turned away from the lamp stay dark, which lets one
    // threshold tell the lit face from the rest.
    const GLfloat noAmbient[] = {0, 0, 0, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, noAmbient);
    struct Case
    {
        // The fourth value is 0, which makes GL treat the first three as the direction towards the
        // light instead of a position.
        GLfloat direction[4];
        int axis;
        // The window coordinate that all vertices of the lit face share along axis: pixels for x
        // and y, depth for z.
        float windowValue;
    };
    // Object z = +1 lies at window depth 0.25 in this view.
    const Case cases[] = {{{1, 0, 0, 0}, 0, 48.0f}, {{-1, 0, 0, 0}, 0, 16.0f}, {{0, 1, 0, 0}, 1, 48.0f},
                          {{0, -1, 0, 0}, 1, 16.0f}, {{0, 0, 1, 0}, 2, 0.25f}, {{0, 0, -1, 0}, 2, 0.75f}};
    for (const Case& c : cases)
    {
        // GL transforms this direction by the modelview at the time of the call. With the identity
        // loaded, it is given in the box's own axes.
        glLightfv(GL_LIGHT0, GL_POSITION, c.direction);
        const Feedback lit = feedbackOf([] { DisplayObsolete::drawBox(Vector3f(0, 0, 0), Vector3f(1, 1, 1)); }, true);
        int brightVertices = 0;
        for (size_t v = 0; v < lit.vertices.size(); ++v)
        {
            if (lit.reds[v] < 0.5f)
                continue;
            ++brightVertices;
            EXPECT_FLOAT_EQ(lit.vertices[v][c.axis], c.windowValue) << "light along axis " << c.axis;
        }
        // Also guards against a box that is not lit at all, for which the check in the loop would
        // never run. A whole quad reports 4 bright vertices, two triangles report 6.
        EXPECT_GE(brightVertices, 4) << "light along axis " << c.axis;
    }
    glDisable(GL_LIGHTING);
}

TEST_F(DrawingTest, WireBoxHasTwelveEdges)
{
    // As for the solid box, the view has to hold negative coordinates; clipped edges would be
    // missing from the count.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-2, 2, -2, 2, -2, 2);
    glMatrixMode(GL_MODELVIEW);
    const Feedback wire = feedbackOf([] { DisplayObsolete::drawBoxWire(Vector3f(0, 0, 0), Vector3f(1, 1, 1)); });
    EXPECT_EQ(wire.lines, 12);
}

TEST_F(DrawingTest, ThickLineFacesTheViewer)
{
    const Vector3f forward(0, 0, -1);
    const Feedback parallel = feedbackOf(
        [&] { DisplayObsolete::drawLine(Vector3f(10, 10, 0), Vector3f(10, 10, -5), forward, 4, false, 0); });
    EXPECT_TRUE(parallel.vertices.empty()) << "a segment along the view has no side";

    // The width of 8 is the full width, so the line covers y from 32 - 4 = 28 to 36, and without
    // caps it ends exactly at x = 10 and x = 50.
    DisplayObsolete::drawLine(Vector3f(10, 32, 0), Vector3f(50, 32, 0), forward, 8, false, 0);
    EXPECT_TRUE(lit(30, 35));
    EXPECT_TRUE(lit(30, 29));
    EXPECT_FALSE(lit(30, 38));
    EXPECT_FALSE(lit(7, 32)) << "square ends";

    clearWindow();
    // The caps have half the line's width as radius: they reach to 10 - 4 = 6 on the left and 50 +
    // 4 = 54 on the right.
    DisplayObsolete::drawLine(Vector3f(10, 32, 0), Vector3f(50, 32, 0), forward, 8, true, 6);
    EXPECT_TRUE(lit(7, 32)) << "round caps bulge past the ends";
    EXPECT_TRUE(lit(53, 32));
    EXPECT_FALSE(lit(56, 32));
    const Feedback square = feedbackOf(
        [&] { DisplayObsolete::drawLine(Vector3f(10, 32, 0), Vector3f(50, 32, 0), forward, 8, false, 6); });
    const Feedback rounded = feedbackOf(
        [&] { DisplayObsolete::drawLine(Vector3f(10, 32, 0), Vector3f(50, 32, 0), forward, 8, true, 6); });
    // Each cap fans from its end point over 8 rim points: 7 triangles.
    EXPECT_EQ(rounded.polygonSizes.size() - square.polygonSizes.size(), 14u);
}

TEST_F(DrawingTest, TexturedBoxStartsTheTextureAtItsFirstCorner)
{
    kestrune::display::Texture::TextureDeclaration decl;
    decl.useMipmaps = false;
    decl.repeatMode = 0;
    // Top row blue then green, bottom row red then white (B, G, R, A bytes).
    const std::array<unsigned char, 4> texels[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255},
                                                    {255, 255, 255, 255}};
    kestrune::display::Texture* texture =
        createImageTexture(makeImage(2, 2, [&](int x, int y) { return texels[y * 2 + x]; }), decl);
    mDisplay->setTexture(texture, 0);
    glEnable(GL_TEXTURE_2D);
    DisplayObsolete::drawBoxTex(0, 0, 64, 64);
    glDisable(GL_TEXTURE_2D);
    // Texture row 0 (the image's top row) lies at the first corner, here the bottom left.
    EXPECT_EQ(readPixel(8, 8), (std::array<unsigned char, 4>{0, 0, 255, 255}));
    EXPECT_EQ(readPixel(56, 8), (std::array<unsigned char, 4>{0, 255, 0, 255}));
    EXPECT_EQ(readPixel(8, 56), (std::array<unsigned char, 4>{255, 0, 0, 255}));
    mDisplay->setTexture(nullptr, 0);
    texture->destroy();
}
