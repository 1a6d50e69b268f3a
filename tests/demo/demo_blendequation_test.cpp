// Both effects that change the blend equation refuse, in setup, a driver that cannot.
#include "demo_flight_fixture.h"
#include "lightspeed.h"
#include "volumetric.h"

#include <functional>
#include <memory>

namespace kestrune
{
namespace test
{
namespace
{
// Compared word for word with the message of both effects, so it has to change together with
// theirs.
const char* const kMissingBlendEquations =
    "Your graphics card does not support blending equations! [GL_EXT_blend_subtract or GL_ARB_imaging]";

class BlendEquationCheck : public FlightFixture
{
protected:
    // Gives the text of the exception that setup throws, or "no exception" when it returns
    // normally.
    std::string setupMessage(CommonEffect& pEffect)
    {
        link(pEffect);
        return messageOf([&pEffect] { pEffect.setup(); });
    }

    // Runs setup with the driver's own extensions, then with one taken away, then with neither. A
    // new effect is made for each step, so nothing a successful setup made carries over into the
    // next.
    void expectRefusedWithout(const std::function<std::unique_ptr<CommonEffect>()>& pMake)
    {
        const bool subtract = mDisplay->hasExtension("GL_EXT_blend_subtract");
        const bool imaging = mDisplay->hasExtension("GL_ARB_imaging");
        ASSERT_TRUE(subtract || imaging) << "the test driver has blend equations";
        {
            std::unique_ptr<CommonEffect> effect = pMake();
            EXPECT_EQ(setupMessage(*effect), "no exception");
        }
        mDisplay->removeExtension(subtract ? "GL_EXT_blend_subtract" : "GL_ARB_imaging");
        // With both extensions present, the one left over may still be enough, so a refusal is
        // expected here only if the driver had just one. With imaging alone, for example, the line
        // above removes imaging and nothing remains.
        if (!(subtract && imaging))
        {
            std::unique_ptr<CommonEffect> effect = pMake();
            EXPECT_EQ(setupMessage(*effect), kMissingBlendEquations);
        }
        // One of the two is already gone by now, so removeExtension has to accept a name that is
        // not there.
        mDisplay->removeExtension("GL_EXT_blend_subtract");
        mDisplay->removeExtension("GL_ARB_imaging");
        std::unique_ptr<CommonEffect> effect = pMake();
        EXPECT_EQ(setupMessage(*effect), kMissingBlendEquations);
    }
};

TEST_F(BlendEquationCheck, CityFlightSetupRefusesADriverWithoutBlendEquations)
{
    expectRefusedWithout([] { return std::unique_ptr<CommonEffect>(new Volumetric); });
}

// The tunnel draws its slabs with blend equations too and must not rely on a city flight in the
// line-up to have checked first.
TEST_F(BlendEquationCheck, TunnelSetupRefusesADriverWithoutBlendEquations)
{
    expectRefusedWithout([] { return std::unique_ptr<CommonEffect>(new Lightspeed); });
}

TEST_F(BlendEquationCheck, RefusalComesBeforeAnyResourceIsMade)
{
    mDisplay->removeExtension("GL_EXT_blend_subtract");
    mDisplay->removeExtension("GL_ARB_imaging");
    Volumetric flight;
    // The message is dropped; the call is used because it catches the exception, which lets the
    // members be inspected afterwards.
    setupMessage(flight);
    EXPECT_EQ(flight.mShader, nullptr);
    EXPECT_TRUE(flight.mHouse.empty());
    Lightspeed tunnel;
    setupMessage(tunnel);
    EXPECT_EQ(tunnel.mShader, nullptr);
    EXPECT_TRUE(tunnel.mStar.empty());
}
}
}
}
