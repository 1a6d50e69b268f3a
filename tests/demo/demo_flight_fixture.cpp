#include "demo_flight_fixture.h"


#include <cmath>
#include <vector>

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
    mDisplay->resetStates();
    mDisplay->setFBO(mCommon.mVaddr[0]);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

std::array<float, 4> FlightFixture::scenePixel(int pX, int pY)
{
    std::array<float, 4> rgba{};
    glReadPixels(pX, pY, 1, 1, GL_RGBA, GL_FLOAT, rgba.data());
    return rgba;
}

double FlightFixture::sceneSum(int pChannel)
{
    const std::vector<float> rgba = sceneValues();
    double sum = 0.0;
    for (size_t i = size_t(pChannel); i < rgba.size(); i += 4)
        sum += rgba[i];
    return sum;
}

std::vector<float> FlightFixture::sceneValues()
{
    std::vector<float> rgba(size_t(kWindowSize) * kWindowSize * 4);
    glReadPixels(0, 0, kWindowSize, kWindowSize, GL_RGBA, GL_FLOAT, rgba.data());
    return rgba;
}

bool FlightFixture::sceneFinite()
{
    for (float value : sceneValues())
        if (!std::isfinite(value))
            return false;
    return true;
}
}
}
