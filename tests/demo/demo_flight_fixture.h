#ifndef DEMO_FLIGHT_FIXTURE_H
#define DEMO_FLIGHT_FIXTURE_H

#include "../display/dis_resource_fixture.h"
#include "common.h"
#include "demo_target_readback.h"


namespace kestrune
{
namespace test
{
// The production's effects in a small window whose extensions can be taken away. Images written
// into the private folder hide the production's archive, which supplies everything else; the
// shared targets of Common are set up, and a frame is drawn into the full-size one as in the
// production.
class FlightFixture : public ResourceFixture
{
protected:
    // Effects span 10 seconds here, so a track key at u is reached at t = 10 u.
    static constexpr float kLength = 10.0f;

    void SetUp() override;

    // Links the effect to the display and Common and gives it the span 0..kLength.
    void link(CommonEffect& pEffect);

    // beginScene on this fixture's display and Common.
    void beginScene();
    // Sums and checks over the whole bound target.
    static double sceneSum(int pChannel);
    static bool sceneFinite();

    Common mCommon;
};
}
}

#endif
