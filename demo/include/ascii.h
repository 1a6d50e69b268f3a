#ifndef ASCII_H
#define ASCII_H

#include "common.h"
#include "corv_plugin_spline.h"
#include "dis_obsolete.h"
#include "dis_texture.h"
#include "effect_seed.h"

#include <vector>

// The image "ascii/ascii.png" cut into 94 x 20 cells of 8 x 8 texels; the cells rise from
// below the frame into place, row after row, until the picture stands at one texel per window
// pixel in the middle of the frame, added onto the shared target.
class Ascii : public CommonEffect
{
public:
    struct Char
    {
        // Start delay, in units of the fall (2 units a second).
        float mOffset = 0.0f;
    };

    static constexpr int kColumns = 94;
    static constexpr int kRows = 20;
    static constexpr float kRiseSpeed = 2.0f;

    Ascii();

    using kestrune::corvastelle::Effect::draw;
    void setup() override;
    void draw(float pTimer, float pDelta, float pPercent) override;

    // How far below its place cell (pRow, pColumn) is at effect time pTimer, never negative.
    float fallOffset(int pRow, int pColumn, float pTimer) const;

    EffectSeed mSeed;
    // Row-major (row x 94 + column); empty until setup.
    std::vector<Char> mChar;
    kestrune::display::DisplayObsolete ds;
    kestrune::display::Texture* mTexture = nullptr;
    // Only shown in the editor and stored in the script.
    kestrune::corvastelle::Spline mDone;
};

#endif
