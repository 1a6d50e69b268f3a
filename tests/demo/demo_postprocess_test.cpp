/*
 * Runs the PostProcess effect in a real window and checks the picture, the uniforms and the GL
 * state it leaves behind. A test fills the shared full-size scene target, lets drawAt run the
 * effect, then reads the window, the half-size glow target or the combine program. The fixture
 * prepares mPost for each test, while tests that compare track values build a new effect per pass.
 * The tests share one GL state, so what a readback returns depends on the target bound last, and
 * drawAt is expected to end with the window bound.
 */
#include "demo_effect_fixture.h"
#include "demo_track_keys.h"
#include "postprocess.h"

#include "dis_glinclude.h"
#include "dis_shader_gl.h"
#include "dis_texture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kestrune::display::Shader;
using kestrune::display::Shader_GL;
using kestrune::test::kWindowTolerance;
using kestrune::test::readPixel;

namespace
{
class PostProcessTest : public kestrune::test::EffectFixture
{
protected:
    void SetUp() override
    {
        EffectFixture::SetUp();
        prepare(mPost);
    }

    // Track values that switch the glow and the grain off: (-1 + 1) / 2 = 0.
    static void switchOff(PostProcess& pPost)
    {
        kestrune::test::setKeys(pPost.mGlow, {{0.5f, -1.0f}});
        kestrune::test::setKeys(pPost.mGlowNoise, {{0.5f, -1.0f}});
    }

    // The value the combine program holds for a float uniform.
    static float combineUniform(PostProcess& pPost, const std::string& pName)
    {
        // The value is read out of the linked program object, so it is what the last draw stored
        // there. GL leaves the output untouched when the query fails, for example on an unknown
        // uniform, and the -99 then fails the comparison instead of passing as a plausible 0.
        Shader* shader = pPost.mCombineShader;
        float value = -99.0f;
        glGetUniformfv(static_cast<Shader_GL*>(shader)->getHandle(),
                       shader->getUniformLocation(pName), &value);
        return value;
    }

    float windowGrey(int pX, int pY)
    {
        // readPixel reads whatever is bound, so the window has to be selected first. Green alone
        // is enough because the scenes measured this way are grey.
        mDisplay->setFBO(nullptr);
        return readPixel(pX, pY)[1];
    }

    PostProcess mPost;
};
}

TEST_F(PostProcessTest, RegistersGlowThenGlownoise)
{
    EXPECT_EQ(mPost.mGlow.mName, "glow");
    EXPECT_EQ(mPost.mGlowNoise.mName, "glownoise");
}

TEST_F(PostProcessTest, ArchiveProgramsLinkAndUseEveryUniformTheEffectSets)
{
    const struct
    {
        Shader* shader;
        std::vector<std::string> uniforms;
    } programs[] = {
        {mPost.mMinifyShader, {"width", "cutoff", "tex"}},
        {mPost.mGlowHor, {"width", "sampleWidth"}},
        {mPost.mGlowVer, {"height", "sampleWidth"}},
        {mPost.mCombineShader, {"originalTexture", "glowTexture", "time", "r", "glow", "glownoise"}},
    };
    for (const auto& program : programs)
    {
        // The null check has to be an ASSERT, since the next lines dereference the pointer.
        ASSERT_NE(program.shader, nullptr);
        mDisplay->setShader(program.shader);
        // GL reports -1 for a uniform the linker dropped as unused too, so this proves that the
        // program really uses each name, not just that it declares it.
        for (const std::string& uniform : program.uniforms)
            EXPECT_NE(program.shader->getUniformLocation(uniform), -1) << uniform;
    }
}

TEST_F(PostProcessTest, PutsTheSceneOnTheWindowUprightWhenGlowAndGrainAreOff)
{
    switchOff(mPost);
    // The window starts black, so colours left there by an earlier draw cannot satisfy the checks.
    fillWindow(0.0f, 0.0f, 0.0f);
    fillScene(0.2f, 0.2f, 0.9f);
    // The scene's top rows are red.
    fillSceneBox(0, kHeight - 10, kWidth, 10, 0.9f, 0.1f, 0.1f);

    drawAt(mPost, 2.0f);

    ASSERT_EQ(mDisplay->getRegistry().getFBO(), nullptr);
    // readPixel counts rows from the bottom: kHeight - 3 lies inside the ten-row red strip and row
    // 3 in the blue rest. A picture drawn upside down would swap the two.
    const std::array<float, 4> top = readPixel(kWidth / 2, kHeight - 3);
    const std::array<float, 4> bottom = readPixel(kWidth / 2, 3);
    EXPECT_NEAR(top[0], 0.9f, kWindowTolerance);
    EXPECT_NEAR(top[2], 0.1f, kWindowTolerance);
    EXPECT_NEAR(bottom[0], 0.2f, kWindowTolerance);
    EXPECT_NEAR(bottom[2], 0.9f, kWindowTolerance);
}

TEST_F(PostProcessTest, BrightSpotGlowsAroundItOnlyWithTheGlowTrackUp)
{
    const float offTrack[] = {-1.0f, 1.0f};
    float haloGrey[2] = {};
    for (int i = 0; i < 2; ++i)
    {
        // setKeys only adds keys, so each pass takes a new effect whose tracks start out empty.
        PostProcess post;
        prepare(post);
        kestrune::test::setKeys(post.mGlow, {{0.5f, offTrack[i]}});
        kestrune::test::setKeys(post.mGlowNoise, {{0.5f, -1.0f}});
        fillScene(0.0f, 0.0f, 0.0f);
        // The box covers columns kWidth / 2 - 2 to kWidth / 2 + 1. The pixel read below is seven
        // columns past its right edge, where the scene itself is black, so light found there comes
        // from the glow.
        fillSceneBox(kWidth / 2 - 2, kHeight / 2 - 2, 4, 4, 4.0f, 4.0f, 4.0f);

        drawAt(post, 1.0f);
        haloGrey[i] = windowGrey(kWidth / 2 + 8, kHeight / 2);
    }
    EXPECT_NEAR(haloGrey[0], 0.0f, kWindowTolerance);
    EXPECT_GT(haloGrey[1], 0.02f);
}

TEST_F(PostProcessTest, TrackValuesReachTheCombineProgramMappedToUnitRangeUnclamped)
{
    // Tracks map to (v + 1) / 2: -1 gives 0, 1 gives 1, and 3 gives 2, which shows that nothing
    // clamps the result. Without keys the uniform is 0.5, as for a track value of 0.
    const struct
    {
        std::vector<std::pair<float, float>> keys;
        float expected;
    } cases[] = {{{{0.5f, -1.0f}}, 0.0f}, {{{0.5f, 1.0f}}, 1.0f}, {{}, 0.5f}, {{{0.5f, 3.0f}}, 2.0f}};
    for (const auto& c : cases)
    {
        PostProcess post;
        prepare(post);
        kestrune::test::setKeys(post.mGlow, c.keys);
        kestrune::test::setKeys(post.mGlowNoise, c.keys);
        fillScene(0.0f, 0.0f, 0.0f);
        drawAt(post, 6.5f);
        mDisplay->setShader(post.mCombineShader);
        EXPECT_FLOAT_EQ(combineUniform(post, "glow"), c.expected);
        EXPECT_FLOAT_EQ(combineUniform(post, "glownoise"), c.expected);
        EXPECT_FLOAT_EQ(combineUniform(post, "time"), 6.5f);
        // Unbinds the program before post, which it belongs to, is destroyed at the end of the
        // pass.
        mDisplay->setShader(nullptr);
    }
}

TEST_F(PostProcessTest, GrainChangesEveryFrameAlsoAtAPausedTime)
{
    kestrune::test::setKeys(mPost.mGlow, {{0.5f, -1.0f}});
    kestrune::test::setKeys(mPost.mGlowNoise, {{0.5f, 1.0f}});
    std::vector<float> randoms;
    std::vector<float> pixels;
    // Scene and time are the same in all three frames, so only the random value r can make them
    // differ.
    for (int frame = 0; frame < 3; ++frame)
    {
        fillScene(0.5f, 0.5f, 0.5f);
        drawAt(mPost, 3.0f);
        pixels.push_back(windowGrey(10, 10) + windowGrey(40, 30));
        mDisplay->setShader(mPost.mCombineShader);
        randoms.push_back(combineUniform(mPost, "r"));
        mDisplay->setShader(nullptr);
    }
    for (float r : randoms)
    {
        EXPECT_GE(r, 0.0f);
        EXPECT_LT(r, 1.0f);
    }
    EXPECT_NE(randoms[0], randoms[1]);
    EXPECT_NE(randoms[1], randoms[2]);
    // Two pixels are summed and two pairs of frames compared, because a single pixel may round to
    // the same window value in successive frames.
    EXPECT_TRUE(pixels[0] != pixels[1] || pixels[1] != pixels[2]);
}

TEST_F(PostProcessTest, LeavesTheWindowBoundWithFixedFunctionAndTheGlowOnUnitOne)
{
    switchOff(mPost);
    fillScene(0.1f, 0.1f, 0.1f);
    // Switched on beforehand, because these three start disabled in a new GL context and the
    // checks after the draw would otherwise prove nothing.
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glEnable(GL_CULL_FACE);

    drawAt(mPost, 0.5f);

    kestrune::display::ResourceRegistry& registry = mDisplay->getRegistry();
    EXPECT_EQ(registry.getFBO(), nullptr);
    EXPECT_EQ(registry.getShader(), nullptr);
    EXPECT_EQ(registry.getActiveTextureChannel(), 0);
    EXPECT_EQ(registry.getTexture(0), nullptr);
    EXPECT_EQ(registry.getTexture(1), mCommon.mVaddrHalf_Texture[0]);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    std::array<int, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    EXPECT_EQ(viewport, (std::array<int, 4>{0, 0, kWidth, kHeight}));
}

TEST_F(PostProcessTest, NearestReadsAtTexelCentresGiveTheLinearPicture)
{
    // A scene of bright and dark texels, every one different, so any blend of neighbours shows.
    std::vector<float> scene(size_t(kWidth) * size_t(kHeight) * 3);
    // Gives values from 0 to 96 / 24 = 4: channel 0 is 0, channel 1 is 62 / 24, about 2.58, and
    // channel 2 is 27 / 24 = 1.125. The sequence repeats only after 97 channels.
    for (size_t i = 0; i < scene.size(); ++i)
        scene[i] = static_cast<float>((i * 7919u) % 97u) / 24.0f;
    kestrune::test::setKeys(mPost.mGlowNoise, {{0.5f, -1.0f}});
    const float glowTracks[] = {1.0f, 0.0f};
    for (float glowTrack : glowTracks)
    {
        kestrune::test::setKeys(mPost.mGlow, {{0.5f, glowTrack}});
        std::vector<float> window[2];
        std::vector<float> glow[2];
        const int filters[] = {GL_LINEAR, GL_NEAREST};
        for (int i = 0; i < 2; ++i)
        {
            // glTexSubImage2D writes into the texture bound to the active unit, so the scene
            // texture must be bound first.
            mDisplay->setTexture(mCommon.mVaddr_Texture[0], 0);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWidth, kHeight, GL_RGB, GL_FLOAT, scene.data());
            mPost.mTexelCentreFilter = filters[i];
            drawAt(mPost, 1.0f);
            // Has to come before the glow target is bound below, as both reads take their pixels
            // from the current target.
            window[i] = kestrune::test::readPixels(kWidth, kHeight);
            mDisplay->setFBO(mCommon.mVaddrHalf[0]);
            glow[i] = kestrune::test::readPixels(mCommon.mVaddrHalf[0]->getWidth(),
                                                 mCommon.mVaddrHalf[0]->getHeight());
        }
        // Compared for exact equality: at a texel centre linear filtering gives that one texel the
        // full weight, so both filters must return the same value.
        EXPECT_EQ(glow[0], glow[1]) << glowTrack;
        EXPECT_EQ(window[0], window[1]) << glowTrack;
    }
}
