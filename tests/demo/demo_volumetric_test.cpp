// The city flight drawn into the shared float target of a 64 x 64 window.
#include "demo_flight_fixture.h"
#include "demo_track_keys.h"
#include "volumetric.h"

#include <cmath>

namespace kestrune
{
namespace test
{
namespace
{
using mathbase::Vector3f;

// A straight climb along the span: x from 0 to 1, y from -1 to -0.5, z from 0 to 2.
const char* const kPathX = "<attributes type='linear'/><key time='0' value='0'/><key time='1' value='1'/>";
const char* const kPathY = "<attributes type='linear'/><key time='0' value='-1'/><key time='1' value='-0.5'/>";
const char* const kPathZ = "<attributes type='linear'/><key time='0' value='0'/><key time='1' value='2'/>";
const char* const kWhite = "<key time='0' r='1' g='1' b='1'/>";

// Links the flight to the display and Common but leaves setup to each test, because tracks that
// shape the city must be loaded before it.
class CityFlightTest : public FlightFixture
{
protected:
    void SetUp() override
    {
        FlightFixture::SetUp();
        link(mFlight);
    }

    // Belongs before setup, which places the houses along this path; loaded later, it would move
    // the camera but not the houses.
    void loadPath()
    {
        loadTrack(mFlight.mX, kPathX);
        loadTrack(mFlight.mY, kPathY);
        loadTrack(mFlight.mZ, kPathZ);
    }

    void drawFrame(float pTimer, float pPercent)
    {
        beginScene();
        mFlight.update(pTimer);
        mFlight.draw(pTimer, 0.02f, pPercent);
        glFinish();
        ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }

    // Identity matrices and a transform halving the unit box, for one house's stages.
    void beginHouse(const Vector3f& pOffset = Vector3f(0.0f, 0.0f, 0.0f))
    {
        beginScene();
        // With identity matrices positions are device units. The halved box runs from -0.5 to 0.5,
        // which in a 64-pixel window is (-0.5 + 1) / 2 x 64 = 16 to 48.
        display::DisplayObsolete::setProject(mathbase::MatrixGL());
        mathbase::MatrixGL transform;
        transform.buildPRS(pOffset, mathbase::Quatf(), Vector3f(0.5f, 0.5f, 0.5f));
        mFlight.ds.setCamera(mathbase::MatrixGL());
        mFlight.ds.setTransform(transform);
    }

    Volumetric mFlight;
};

TEST(CityFlightSlice, ClampsToItsBand)
{
    struct Case
    {
        float t, a, b, expected;
    };
    // Inside the band the result is (t - a) / (b - a): 0.35 in 0.2..0.5 gives 0.15 / 0.3 = 0.5.
    // Below the band it stays 0 and above it 1, even just past the edge as with 0.100001.
    const Case cases[] = {{0.0f, 0.0f, 0.1f, 0.0f},   {0.1f, 0.0f, 0.1f, 1.0f},  {0.05f, 0.0f, 0.1f, 0.5f},
                          {0.15f, 0.1f, 0.2f, 0.5f},  {-1.0f, 0.0f, 0.1f, 0.0f}, {0.100001f, 0.0f, 0.1f, 1.0f},
                          {0.35f, 0.2f, 0.5f, 0.5f},  {2.0f, 0.2f, 0.5f, 1.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(Volumetric::getSlice(c.t, c.a, c.b), c.expected, 1e-5f) << c.t << " in " << c.a << ".." << c.b;
}

TEST_F(CityFlightTest, HousesLineThePathAtThreeDistancesAndGrowTallerAlongIt)
{
    loadPath();
    mFlight.setup();
    ASSERT_EQ(mFlight.mHouse.size(), size_t(Volumetric::kHouseCount));
    const float lanes[3] = {1.0f, 2.7f, 4.4f};
    for (int j = 0; j < Volumetric::kHouseCount; ++j)
    {
        const Volumetric::Star& house = mFlight.mHouse[j];
        const Vector3f path = mFlight.pathAt(kLength * j / Volumetric::kHouseCount);
        // Even houses stand on the positive x side of the path and odd ones on the other, so the
        // sign makes both distances positive. House 4 uses lane 4 % 3 = 1 and stands 2.7 x 2.5 =
        // 6.75 to 2.7 x 4 = 10.8 away.
        const float lane = (house.mPos.x - path.x) * (j % 2 == 0 ? 1.0f : -1.0f);
        EXPECT_GE(lane, lanes[j % 3] * 2.5f - 1e-3f) << j;
        EXPECT_LE(lane, lanes[j % 3] * 4.0f + 1e-3f) << j;
        EXPECT_FLOAT_EQ(house.mPos.y, path.y) << j;
        EXPECT_FLOAT_EQ(house.mPos.z, path.z) << j;
        // A quarter sine wave over the house index. The first house is 0.5 high; halfway along,
        // growth is about 0.707 and the height lies between about 0.85 and 4.39.
        const float growth = std::sin(1.5707963f * j / Volumetric::kHouseCount);
        EXPECT_GE(house.mSize.y, 0.5f + 0.5f * growth - 1e-4f) << j;
        EXPECT_LE(house.mSize.y, 0.5f + 5.5f * growth + 1e-4f) << j;
        EXPECT_EQ(house.mSize.x, 1.0f);
        EXPECT_EQ(house.mSize.z, 1.0f);
        EXPECT_GE(house.mColor.x, 0.2f);
        EXPECT_LE(house.mColor.x, 0.8f);
    }
}

TEST_F(CityFlightTest, SetsTheSharedCameraUntilTheLastPartOfItsSpan)
{
    loadPath();
    mFlight.setup();
    drawFrame(2.0f, 0.2f);
    // The camera sits 0.4 above the path and looks at a point 1.8 above where the path will be one
    // second later.
    const Vector3f from = mFlight.pathAt(2.0f) + Vector3f(0.0f, 0.4f, 0.0f);
    const Vector3f to = mFlight.pathAt(3.0f) + Vector3f(0.0f, 1.8f, 0.0f);
    EXPECT_NEAR((mCommon.from - from).length(), 0.0f, 1e-4f);
    EXPECT_NEAR((mCommon.to - to).length(), 0.0f, 1e-4f);
    // At a fifth of the span the x track is 0.2 and the z track 0.4, so these two numbers pin the
    // path's scale: 20 in x and 100 in z.
    EXPECT_NEAR(mCommon.from.x, 4.0f, 1e-4f);
    EXPECT_NEAR(mCommon.from.z, 40.0f, 1e-3f);
    // Roll follows the sideways movement ahead: x is 0.3 at 3 seconds and 0.35 at 3.5, so -8 x
    // (0.3 - 0.35) = 0.4.
    EXPECT_NEAR(mCommon.roll, -8.0f * (mFlight.mX.get(3.0f) - mFlight.mX.get(3.5f)), 1e-5f);
    EXPECT_NEAR(mCommon.roll, 0.4f, 1e-4f);

    // From this share of the span on, the flight no longer writes the camera, so the values of the
    // frame at 2 seconds must still be in mCommon.
    drawFrame(9.96f, Volumetric::kCameraEnd);
    EXPECT_NEAR((mCommon.from - from).length(), 0.0f, 1e-4f) << "kept over the span's end";
    EXPECT_GT(sceneSum(2), 0.0) << "the scene is still drawn";
}

TEST_F(CityFlightTest, RoadGlowsInItsColourAheadOfTheCamera)
{
    loadPath();
    mFlight.setup();
    drawFrame(2.0f, 0.2f);
    // Taken before the road has a colour track, so light from the rest of the city is in both sums
    // and the difference is the road's own.
    const double unlit = sceneSum(0);
    loadTrack(mFlight.mColorRoad, kWhite);
    drawFrame(2.0f, 0.2f);
    EXPECT_GT(sceneSum(0), unlit + 0.5);
    // In an additive float target a single infinite or undefined value would spread into whatever
    // is added on top of it.
    EXPECT_TRUE(sceneFinite());
}

TEST_F(CityFlightTest, OutlineEdgesGrowFromTheirCorners)
{
    mFlight.setup();
    // The box spans pixels 16 to 48; its bottom edge runs along row 16.
    auto bottomEdgeLit = [](int x) { return test::readPixel(x, 16)[0] + test::readPixel(x, 15)[0] > 0.0f; };
    beginHouse();
    mFlight.drawOutline(0.0f);
    EXPECT_EQ(sceneSum(0), 0.0);
    beginHouse();
    // Each edge is 32 pixels long and grows from both ends, so a quarter lights 8 pixels at each:
    // about 16 to 24 and 40 to 48. Columns 19 and 45 are inside, the middle column 32 is not.
    mFlight.drawOutline(0.25f);
    EXPECT_TRUE(bottomEdgeLit(19));
    EXPECT_FALSE(bottomEdgeLit(32)) << "a quarter of each edge from its corner";
    EXPECT_TRUE(bottomEdgeLit(45));
    EXPECT_NEAR(test::readPixel(19, 16)[0], 0.18f, 0.01f);
    beginHouse();
    mFlight.drawOutline(1.0f);
    EXPECT_TRUE(bottomEdgeLit(32));
    // The centre of the box stays black even at full stage, since only edges are drawn.
    EXPECT_EQ(test::readPixel(32, 32)[0], 0.0f);
}

TEST_F(CityFlightTest, TexturedBlockBrightensWithTheSineOfItsStage)
{
    mFlight.setup();
    beginHouse();
    mFlight.drawMain(0.0f);
    EXPECT_EQ(sceneSum(0) + sceneSum(1) + sceneSum(2), 0.0);
    beginHouse();
    mFlight.drawMain(1.0f);
    const double full = sceneSum(0) + sceneSum(1) + sceneSum(2);
    beginHouse();
    mFlight.drawMain(0.5f);
    const double half = sceneSum(0) + sceneSum(1) + sceneSum(2);
    // Keeps the division below from running on an empty picture.
    ASSERT_GT(full, 0.0);
    // The brightness is sin(stage x pi / 2), so half a stage gives sin(pi / 4), about 0.707 of the
    // full sum rather than 0.5.
    EXPECT_NEAR(half / full, std::sin(3.14159265 / 4.0), 0.01);
    EXPECT_EQ(integerOf(GL_CURRENT_PROGRAM), 0);
    EXPECT_EQ(integerOf(GL_TEXTURE_BINDING_2D), 0);
}

TEST_F(CityFlightTest, VolumetricBlockGlowsWithItsThickness)
{
    mFlight.setup();
    loadTrack(mFlight.mColorHouse, kWhite);
    beginScene();
    // Unlike the outline and block tests this one needs a perspective view, with the block five
    // units in front of the camera.
    display::DisplayObsolete::setProject(1.0f, 1.0f, 0.1f, 100.0f);
    mathbase::MatrixGL transform;
    transform.buildPRS(Vector3f(0.0f, 0.0f, -5.0f), mathbase::Quatf(), Vector3f(1.0f, 1.0f, 1.0f));
    mFlight.ds.setCamera(mathbase::MatrixGL());
    mFlight.ds.setTransform(transform);
    mFlight.drawVol(1.0f);
    // 0.3 x white x the block's 2.3 units of depth x the intensity.
    EXPECT_NEAR(test::readPixel(32, 32)[0], 0.3f * 2.3f * Volumetric::kIntensity, 0.02f);
    beginScene();
    mFlight.ds.setTransform(transform);
    mFlight.drawVol(0.0f);
    EXPECT_NEAR(sceneSum(0), 0.0, 1e-3) << "a block of no height";
}

TEST_F(CityFlightTest, CreditsSitAgainstTheRightEdgeAtOneTexelPerPixel)
{
    // The picture has to be in place before setup. It is opaque white, so the pixels read below
    // show the credit's brightness directly.
    writePng("creds/code.png", makeSolidImage(16, 16, {255, 255, 255, 255}));
    mFlight.setup();
    // This track is used as it is: 0.5 gives a grey of 0.5, not the 0.75 that a (1 + v) / 2
    // mapping would give.
    loadConstant(mFlight.mCreditsSpline[0], 0.5f);
    beginScene();
    mFlight.drawCredits(1.0f);
    // Columns 48 to 63 (twice 16 of 64 in device units), rows from 52 up, its top above the frame.
    EXPECT_NEAR(test::readPixel(56, 56)[0], 0.5f, 0.01f);
    EXPECT_NEAR(test::readPixel(49, 63)[1], 0.5f, 0.01f);
    // Row 49 is just below the picture and column 45 just left of it, so these two reads fix its
    // lower and left edges.
    EXPECT_EQ(test::readPixel(56, 49)[0], 0.0f);
    EXPECT_EQ(test::readPixel(45, 56)[0], 0.0f);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(integerOf(GL_TEXTURE_BINDING_2D), 0);
}

TEST_F(CityFlightTest, LeavesAdditiveBlendingAndNoProgramOrTexture)
{
    loadPath();
    mFlight.setup();
    drawFrame(2.0f, 0.2f);
    // Effects drawn afterwards inherit this state, so changing what the flight leaves enabled also
    // changes how they are blended.
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(integerOf(GL_BLEND_SRC_RGB), GL_ONE);
    EXPECT_EQ(integerOf(GL_BLEND_DST_RGB), GL_ONE);
    EXPECT_EQ(integerOf(GL_BLEND_EQUATION_RGB), GL_FUNC_ADD);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(integerOf(GL_CURRENT_PROGRAM), 0);
    EXPECT_EQ(integerOf(GL_TEXTURE_BINDING_2D), 0);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}
}
}
}
