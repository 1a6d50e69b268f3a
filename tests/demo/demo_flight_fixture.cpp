/*
 * Adds the production archive and the shared targets to a resource test, and gives linked effects
 * a fixed time span. Unlike EffectFixture::prepare, link does not run setup, so a test can write
 * images or remove extensions first.
 */
#include "demo_flight_fixture.h"

#include <cmath>

namespace kestrune
{
namespace test
{
void FlightFixture::SetUp()
{
    ResourceFixture::SetUp();
    ASSERT_GE(mArchive.addArchive(std::string(KST_SOURCE_DIR) + "/data/archive/"), 0);
    mCommon.mDisplay = mDisplay.get();
    mCommon.setup();
}

void FlightFixture::link(CommonEffect& pEffect)
{
    pEffect.mDisplay = mDisplay.get();
    pEffect.setCommon(&mCommon);
    pEffect.mStart = 0.0f;
    pEffect.mEnd = kLength;
}

void FlightFixture::beginScene()
{
    // Qualified because the bare name would find this method itself.
    test::beginScene(*mDisplay, mCommon);
}

double FlightFixture::sceneSum(int pChannel)
{
    return channelSum(kWindowSize, kWindowSize, pChannel);
}

bool FlightFixture::sceneFinite()
{
    for (float value : readPixels(kWindowSize, kWindowSize))
        if (!std::isfinite(value))
            return false;
    return true;
}
}
}
