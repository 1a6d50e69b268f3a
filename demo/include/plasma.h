#ifndef PLASMA_H
#define PLASMA_H

#include "boxbatch.h"
#include "common.h"
#include "corv_plugin_color.h"
#include "corv_plugin_spline.h"
#include "corv_plugin_trigger.h"
#include "dis_obsolete.h"
#include "dis_shader.h"
#include "dis_texture.h"
#include "mb_vector3.h"

#include <array>

// A rotating cube of 25^3 energy cells re-excited by a sum of waves over an advancing phase and
// decaying otherwise, drawn as additive boxes that swell on beats, with two logos in front of
// and behind it, a swinging camera and an invitation laid over the frame.
class Plasma : public CommonEffect
{
public:
    static constexpr int kSide = 25;
    static constexpr int kCells = kSide * kSide * kSide;
    // Before the first beat (and after the time went back past the last one).
    static constexpr float kNoBeat = -1000.0f;

    Plasma();

    using kestrune::corvastelle::Effect::draw;
    void setup() override;
    void draw(float pTimer, float pDelta, float pPercent) override;

    static int cellIndex(int pX, int pY, int pZ) { return pX * kSide * kSide + pY * kSide + pZ; }
    // The wave sum that re-excites the cells at one phase: a wave along each axis.
    class Excitation
    {
    public:
        explicit Excitation(float pPhase);
        float at(int pX, int pY, int pZ) const { return 0.5f * (mAlongX[pX] + mAlongY[pY] - mAlongZ[pZ]); }

    private:
        std::array<float, kSide> mAlongX{};
        std::array<float, kSide> mAlongY{};
        std::array<float, kSide> mAlongZ{};
    };
    // One frame of the field: decay by pStop x pDelta (only forward), re-excite with pHammer.
    void advanceField(float pPhase, float pStop, float pDelta, float pHammer);
    // Notes this frame's beat; a time before the last beat forgets it.
    void followBeat(float pTimer);
    // The beat envelope, 0.1 x the beat curve at the seconds since the last beat.
    float beatLevel(float pTimer);
    // Loads the projection, the swinging camera and the field's rotation at the phase mCurrent;
    // returns the eye in the field's space.
    kestrune::mathbase::Vector3f placeField(float pTimer);
    // The boxes of the field's cells, in cell order: a filled box for every cell above 0.01,
    // followed by a dark wire frame for a cell above 0.7; pBeat swells and tints them.
    void layField(float pBeat, const kestrune::mathbase::Vector3f& pColor, BoxSink& pSink) const;

    std::array<float, kCells> mPlasma{};
    kestrune::corvastelle::Color mColor;
    std::array<kestrune::display::Texture*, 2> mLogoTexture{};
    kestrune::display::Texture* mInvite = nullptr;
    kestrune::corvastelle::Spline mSplineInvite;
    kestrune::display::Shader* mShader = nullptr;
    kestrune::corvastelle::Spline mStop;
    kestrune::corvastelle::Spline mCamera;
    kestrune::corvastelle::Spline mLogo1;
    kestrune::corvastelle::Spline mLogo2;
    kestrune::corvastelle::Spline mDrop;
    float mCurrent = 0.0f;
    kestrune::corvastelle::Spline mBeatSpline;
    float mBeatTime = kNoBeat;
    kestrune::corvastelle::Trigger mBeatTrigger;
    kestrune::corvastelle::Spline mHammertime;
    kestrune::display::DisplayObsolete ds;

private:
    BoxBatch mField;

    void drawLogos(float pTimer);
    void drawInvitation(float pTimer);
};

#endif
