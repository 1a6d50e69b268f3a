#ifndef CORV_LETTERBOX_H
#define CORV_LETTERBOX_H

namespace kestrune
{
namespace corvastelle
{
struct Resolution
{
    int width;
    int height;
};

// The largest even-sized area of the aspect (width / height) that fits the window.
Resolution letterbox(int pWindowWidth, int pWindowHeight, float pAspect);
}
}

#endif
