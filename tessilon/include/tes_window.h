#ifndef TES_WINDOW_H
#define TES_WINDOW_H

#include "tes_flow.h"
#include "tes_frame.h"

namespace kestrune
{
namespace tessilon
{
class Caption;

// The client area of a window; every child added to the window lands here.
class WindowFrame : public Frame
{
public:
    WindowFrame();

    Control* clone() override;
    void load(xml::IteratorConst& pElement) override;
};

// A movable window: a vertical flow of a 26-pixel title bar and a client area taking the rest.
class Window : public Flow
{
public:
    Window();

    Control* clone() override;
    void load(xml::IteratorConst& pElement) override;
    void setCaption(std::string pCaption) override;
    std::string getCaption() override;
    // Clamps the window into its parent; one larger than its parent goes to 0 on that axis.
    void setPosition(mathbase::Vector2f pPosition) override;
    void addControl(Control* pControl, int32 pIndex) override;
    void deleteControl(uint32 pIndex) override;
    // Empties the client area; the title bar and the client area stay.
    void deleteControls() override;

    Caption* getCaptionbar() const { return mCaptionbar; }
    WindowFrame* getFrame() const { return mFrame; }

private:
    Caption* mCaptionbar;
    WindowFrame* mFrame;
};
}
}

#endif
