/*
 * Tests addLineUp in two stages. The LineUpTest cases register factories with a Corvastelle and
 * check the order, names and links of the effects that come back, what happens to types without a
 * factory, and two refusals, all without drawing. LineUpStateTest then draws the real effects into
 * the shared target and compares pixels, to show that no picture depends on GL state left by
 * another effect. It first draws each effect from reset states as a reference, then draws it again
 * after each effect of the line-up.
 */
#include "ascii.h"
#include "clear.h"
#include "common.h"
#include "demo_effect_fixture.h"
#include "demo_track_keys.h"
#include "flash.h"
#include "lightspeed.h"
#include "lineup.h"
#include "plasma.h"
#include "postprocess.h"
#include "stars.h"
#include "volumetric.h"

#include "corv_factory.h"
#include "corv_main.h"
#include "kst_test_log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

using kestrune::corvastelle::Corvastelle;
using kestrune::corvastelle::Effect;
using kestrune::corvastelle::EffectFactory;

namespace
{
// Stands in for any scene effect: the line-up only needs its type.
class ProbeEffect : public CommonEffect
{
public:
    using kestrune::corvastelle::Effect::draw;
    void setup() override {}
    void draw(float, float, float) override {}
};

// Derives from Effect directly and so has no mCommon to link, which is what makes addLineUp refuse
// it in the second of the cases below.
class NotSharingEffect : public kestrune::corvastelle::Effect
{
public:
    using kestrune::corvastelle::Effect::draw;
    void setup() override {}
    void draw(float, float, float) override {}
};

// Listed in the draw order the first test expects, although registration order does not decide it:
// the second test registers postprocess before clear and still gets clear first.
const std::vector<std::string> kSceneTypes = {"clear",      "stars", "lightspeed", "ascii",
                                              "volumetric", "flash", "plasma",     "postprocess"};

std::vector<std::string> namesOf(const std::vector<Effect*>& pEffects)
{
    std::vector<std::string> names;
    for (const Effect* effect : pEffects)
        names.push_back(effect->mType + "." + effect->mName);
    return names;
}
}

TEST(LineUpTest, AddsCommonFirstThenEverySceneEffectInDrawOrderLinkedToIt)
{
    Corvastelle demo;
    demo.addFactory("common", new EffectFactory<Common>);
    for (const std::string& type : kSceneTypes)
        demo.addFactory(type, new EffectFactory<ProbeEffect>);

    const std::vector<Effect*> effects = addLineUp(demo);

    EXPECT_EQ(namesOf(effects),
              (std::vector<std::string>{"common.Common", "clear.clear", "stars.stars",
                                        "lightspeed.lightspeed", "ascii.ascii",
                                        "volumetric.volumetric", "flash.flash", "plasma.plasma",
                                        "postprocess.postprocess"}));
    // The other types were all registered as ProbeEffect, a CommonEffect, so the static_cast below
    // is valid. The assertion comes first because a null common would match effects whose mCommon
    // is null.
    Common* common = dynamic_cast<Common*>(effects.front());
    ASSERT_NE(common, nullptr);
    for (size_t i = 1; i < effects.size(); ++i)
        EXPECT_EQ(static_cast<CommonEffect*>(effects[i])->mCommon, common) << effects[i]->mType;
}

TEST(LineUpTest, LeavesOutTypesWithoutAFactory)
{
    Corvastelle demo;
    demo.addFactory("common", new EffectFactory<Common>);
    demo.addFactory("postprocess", new EffectFactory<ProbeEffect>);
    demo.addFactory("clear", new EffectFactory<ProbeEffect>);

    EXPECT_EQ(namesOf(addLineUp(demo)),
              (std::vector<std::string>{"common.Common", "clear.clear", "postprocess.postprocess"}));
    // A type without a factory is passed over with a log message rather than an exception, so the
    // line-up still comes back, only shorter: three effects here instead of nine.
    EXPECT_TRUE(kestrune::test::LogCapture::containsMessage("Effect stars not found."));
}

TEST(LineUpTest, RefusesALineUpWhoseEffectsCouldNotReachTheSharedTargets)
{
    const struct
    {
        const char* commonType;
        const char* message;
    } cases[] = {
        {nullptr, "The line-up has no common effect: register \"common\" first"},
        {"common", "Effect 'flash' does not share the common targets"},
    };
    // Both rows register clear and flash. Without a common effect flash could not be linked
    // either, yet the message expected is the one about common, so that check wins.
    for (const auto& c : cases)
    {
        Corvastelle demo;
        if (c.commonType != nullptr)
            demo.addFactory(c.commonType, new EffectFactory<Common>);
        demo.addFactory("clear", new EffectFactory<ProbeEffect>);
        demo.addFactory("flash", new EffectFactory<NotSharingEffect>);
        try
        {
            addLineUp(demo);
            ADD_FAILURE() << "no exception for " << c.message;
        }
        catch (const kestrune::Exception& error)
        {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

namespace
{
using kestrune::test::loadConstant;
using kestrune::test::loadTrack;

const char* const kWhite = "<key time='0' r='1' g='1' b='1'/>";

// Compares channel by channel over the length of pFirst, so pSecond must be at least as long. Two
// empty pictures differ by 0.
float largestDifference(const std::vector<float>& pFirst, const std::vector<float>& pSecond)
{
    float largest = 0.0f;
    for (size_t i = 0; i < pFirst.size(); ++i)
        largest = std::max(largest, std::fabs(pFirst[i] - pSecond[i]));
    return largest;
}

// Every effect of the line-up, each with tracks that make it show something at kTime.
class LineUpStateTest : public kestrune::test::EffectFixture
{
protected:
    static constexpr float kTime = 9.0f;

    void SetUp() override
    {
        EffectFixture::SetUp();
        loadTrack(mClear.mColor, "<key time='0' r='0.25' g='0.5' b='0.75'/>");
        // Seeds are fixed because each picture is later compared with another draw of the same
        // effect.
        mStars.mSeed.fix(3);
        loadConstant(mStars.mNotFastEnough, 1.0f);
        loadConstant(mTunnel.mSplineGreetings, 0.5f);
        mGlyphs.mSeed.fix(4);
        // Straight ahead along z, so the shared camera the star field reads looks at the horizon.
        loadTrack(mFlight.mZ, "<attributes type='linear'/><key time='0' value='0'/><key time='1' value='1'/>");
        loadTrack(mFlight.mColorRoad, kWhite);
        loadConstant(mFlight.mCreditsSpline[0], 0.5f);
        loadConstant(mFlash.mSpline, 0.25f);
        loadConstant(mPlasma.mHammertime, 1.0f);
        loadTrack(mPlasma.mColor, kWhite);
        loadConstant(mPlasma.mLogo1, 1.0f);
        loadConstant(mPlasma.mSplineInvite, 0.5f);
        // No grain, which would change with every frame.
        loadConstant(mPost.mGlowNoise, -1.0f);
        for (const auto& entry : mLineUp)
        {
            entry.second->mStart = 0.0f;
            entry.second->mEnd = 10.0f;
            prepare(*entry.second);
        }
    }

    // Binds the shared target, as Clear does, and clears it with depth 1 to a dim colour with a
    // box bright enough to glow; every other GL state stays as the effect before left it.
    void wipeScene()
    {
        mDisplay->setFBO(mCommon.mVaddr[0]);
        GLboolean depthWrites = GL_TRUE;
        // glClear leaves depth alone while depth writes are masked off, so the mask is opened for
        // the clear and then put back as the previous effect left it. Leaving it open would hide
        // an effect that relies on the mask it inherits.
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
        glDepthMask(GL_TRUE);
        glClearColor(0.2f, 0.3f, 0.1f, 1.0f);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDepthMask(depthWrites);
        fillSceneBox(kWidth / 4, kHeight / 4, kWidth / 2, kHeight / 2, 2.0f, 2.0f, 2.0f);
    }

    // The effect drawn at kTime on a wiped frame: the pixels of the target it ends on.
    std::vector<float> drawOnWipedFrame(CommonEffect& pEffect)
    {
        wipeScene();
        drawAt(pEffect, kTime);
        glFinish();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        return kestrune::test::readPixels(kWidth, kHeight);
    }

    Clear mClear;
    Stars mStars;
    Lightspeed mTunnel;
    Ascii mGlyphs;
    Volumetric mFlight;
    Flash mFlash;
    Plasma mPlasma;
    PostProcess mPost;
    // Holds pointers to the members above, in draw order. The names serve only the failure
    // messages.
    const std::vector<std::pair<const char*, CommonEffect*>> mLineUp = {
        {"clear", &mClear},       {"stars", &mStars}, {"lightspeed", &mTunnel}, {"ascii", &mGlyphs},
        {"volumetric", &mFlight}, {"flash", &mFlash}, {"plasma", &mPlasma},     {"postprocess", &mPost}};
};
}

TEST_F(LineUpStateTest, EachEffectDrawsTheSamePictureWhicheverEffectDrewBeforeIt)
{
    // Builds every image and program, and lets the city flight set the shared camera.
    for (const auto& entry : mLineUp)
        drawOnWipedFrame(*entry.second);

    // The background without any effect, from which each effect must change some channel by more
    // than 0.05. Otherwise an effect that draws nothing would match itself in all the comparisons
    // below.
    wipeScene();
    const std::vector<float> wiped = kestrune::test::readPixels(kWidth, kHeight);
    // Each effect drawn from the display's reset state, as straight after a plain clear.
    std::vector<std::vector<float>> alone;
    for (const auto& entry : mLineUp)
    {
        mDisplay->resetStates();
        alone.push_back(drawOnWipedFrame(*entry.second));
        EXPECT_GT(largestDifference(alone.back(), wiped), 0.05f) << entry.first << " shows nothing";
    }

    // Resetting the states before the first effect but not between the two lets whatever the first
    // leaves behind reach the second. All 8 x 8 = 64 pairs run, an effect after itself included,
    // and only the second frame is compared.
    for (const auto& before : mLineUp)
        for (size_t i = 0; i < mLineUp.size(); ++i)
        {
            mDisplay->resetStates();
            drawOnWipedFrame(*before.second);
            EXPECT_LE(largestDifference(drawOnWipedFrame(*mLineUp[i].second), alone[i]),
                      kestrune::test::kTargetTolerance)
                << mLineUp[i].first << " after " << before.first;
        }
}
