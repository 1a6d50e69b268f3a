/*
 * Builds a titled window from a Caption bar stacked over a WindowFrame. Caption calls go on to the
 * bar, and added or deleted controls to the frame, so code using the window need not know about
 * either part.
 */
#include "tes_window.h"

#include "tes_caption.h"
#include "xml_node.h"
#include "xml_tag.h"

namespace kestrune
{
namespace tessilon
{
using mathbase::Vector2f;
using mathbase::Vector4f;

WindowFrame::WindowFrame()
{
    mType = mId = "windowframe";
    mStyle.mBack.mColor1 = Vector4f(1.0f, 0.0f, 1.0f, 1.0f);
}

Control* WindowFrame::clone()
{
    return new WindowFrame();
}

void WindowFrame::load(xml::IteratorConst& pElement)
{
    Control::load(pElement);
}

Window::Window() : mCaptionbar(new Caption()), mFrame(new WindowFrame())
{
    mType = mId = "window";
    mStyle.mBack.mColor1 = Vector4f(0.4f, 1.1f, 0.4f, 1.0f);
    mStyle.mBack.mColor2 = Vector4f(0.3f, 0.0f, 0.2f, 1.0f);
    mStyle.mBack.mBorder1 = mStyle.mBack.mBorder2 = Vector4f(0.0f, 0.0f, 0.0f, 1.0f);
    // The base class version is named because Window::addControl() would put both parts into the
    // frame.
    Flow::addControl(mCaptionbar, -1);
    setSize(mCaptionbar, 26.0f);
    Flow::addControl(mFrame, -1);
    setPercent(mFrame, 100.0f);
}

Control* Window::clone()
{
    return new Window();
}

void Window::load(xml::IteratorConst& pElement)
{
    Flow::load(pElement);
    const std::string caption = pElement->getValue("caption");
    // A tag without a caption leaves the bar's present text alone.
    if (!caption.empty())
    {
        mCaptionbar->setCaption(caption);
    }
    const std::string styleClass = pElement->getValue("class");
    // The bar's style is looked up by class, or by tag name if no class is given. The increment
    // steps to the first match and fails if there is none, which leaves the style unchanged.
    xml::IteratorConst barStyle = getStyle(styleClass.empty() ? pElement->getName() : styleClass);
    if (++barStyle)
    {
        mCaptionbar->loadStyle(barStyle);
    }
    xml::IteratorConst frameStyle = getStyle("windowframe");
    if (++frameStyle)
    {
        mFrame->loadStyle(frameStyle);
    }
}

void Window::setCaption(std::string pCaption)
{
    mCaptionbar->setCaption(pCaption);
}

std::string Window::getCaption()
{
    return mCaptionbar->getCaption();
}

void Window::setPosition(Vector2f pPosition)
{
    // Without a parent there are no bounds to keep to.
    if (mParent == nullptr)
    {
        Flow::setPosition(pPosition);
        return;
    }
    const Area parent = mParent->getArea();
    const Area own = getArea();
    Vector2f position = pPosition;
    const float maxX = parent.getWidth() - own.getWidth();
    const float maxY = parent.getHeight() - own.getHeight();
    // The lower limit is applied last so that it wins when the window is larger than its parent.
    // With a parent 100 wide and a window 150 wide, maxX is -50, and x = 20 becomes -50 and then
    // 0.
    position.x = position.x > maxX ? maxX : position.x;
    position.x = position.x < 0.0f ? 0.0f : position.x;
    position.y = position.y > maxY ? maxY : position.y;
    position.y = position.y < 0.0f ? 0.0f : position.y;
    Flow::setPosition(position);
}

// The index is ignored, so controls are passed on with -1.
void Window::addControl(Control* pControl, int32)
{
    mFrame->addControl(pControl, -1);
}

void Window::deleteControl(uint32 pIndex)
{
    mFrame->deleteControl(pIndex);
}

void Window::deleteControls()
{
    mFrame->deleteControls();
}
}
}
