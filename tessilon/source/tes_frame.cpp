/*
 * Draws a framed box, white with a black border by default, before the base draw so that whatever
 * Control::draw paints lands on top.
 */
#include "tes_frame.h"

namespace kestrune
{
namespace tessilon
{
Frame::Frame()
{
    mType = mId = "frame";
    mStyle.mBack.mColor1 = mStyle.mBack.mColor2 = mathbase::Vector4f(1.0f, 1.0f, 1.0f, 1.0f);
    mStyle.mBack.mBorder1 = mStyle.mBack.mBorder2 = mathbase::Vector4f(0.0f, 0.0f, 0.0f, 1.0f);
}

Control* Frame::clone()
{
    return new Frame();
}

void Frame::draw(Area pLocal, Area pParent, Area pClip)
{
    drawFramedBox(pLocal);
    Control::draw(pLocal, pParent, pClip);
}
}
}
