/*
 * Draws a fixed half-sphere of stars as additive points through the camera held in Common. setup()
 * chooses positions and greys once from mSeed, so an equal seed gives an equal sky; draw() only
 * scales the colours and sends the points in one batch.
 */
#include "stars.h"

#include "dis_display.h"
#include "dis_glinclude.h"
#include "mb_random.h"

namespace
{
const float kHalfPi = 1.5707963f;
}

using kestrune::mathbase::MatrixGL;
using kestrune::mathbase::Vector3f;

Stars::Stars()
{
    addPlugin("not fast enough", mNotFastEnough);
}

void Stars::setup()
{
    mStar.assign(kStarCount, Star());
    kestrune::mathbase::Random random(mSeed.get());
    for (Star& star : mStar)
    {
        // The sine makes dim stars rarer than bright ones.
        const float grey = 0.4f * std::sin(random.uniform(0.0f, kHalfPi));
        star.mColor = Vector3f(grey, grey, grey);
        star.mPos = random.randomHemisphere(Vector3f(0.0f, 1.0f, 0.0f)) * kRadius;
    }
}

void Stars::draw(float pTimer, float, float)
{
    beginPlainState();
    setSceneProjection(100000.0f);
    ds.setCamera(mCommon->from, mCommon->to, mCommon->roll);
    ds.setModelView();
    ds.setTransform(MatrixGL());

    glEnable(GL_DEPTH_TEST);
    // Depth is tested but not written, so that stars can be hidden by what is already drawn but
    // hide nothing drawn later.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glEnable(GL_CULL_FACE);
    glPointSize(2.0f);

    // A track value of 0 gives half brightness and 1 gives full.
    const float brightness = (1.0f + mNotFastEnough.get(pTimer)) * 0.5f;
    mPoints.clear();
    for (const Star& star : mStar)
        mPoints.emplace_back(star.mPos, star.mColor * brightness);
    drawColorVertices(*mDisplay, GL_POINTS, mPoints);
    // As after sending the points one by one, the last star's colour stays current.
    if (!mPoints.empty())
        glColor3f(mPoints.back().r, mPoints.back().g, mPoints.back().b);
}
