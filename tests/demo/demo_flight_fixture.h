#ifndef DEMO_FLIGHT_FIXTURE_H
#define DEMO_FLIGHT_FIXTURE_H

#include "../display/dis_resource_fixture.h"
#include "common.h"

#include <array>
#include <string>
#include <vector>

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

    // Binds the shared target with the display's reset state, cleared to black with depth 1.
    void beginScene();
    // R, G, B, A of the bound target's pixel, y counted from the bottom.
    static std::array<float, 4> scenePixel(int pX, int pY);
    static double sceneSum(int pChannel);
    static bool sceneFinite();

    Common mCommon;

private:
    static std::vector<float> sceneValues();
};
}
}

#endif
