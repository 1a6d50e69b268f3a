#ifndef TES_LABEL_H
#define TES_LABEL_H

#include <string>

#include "tes_control.h"

namespace kestrune
{
namespace tessilon
{
enum VerticalAlign
{
    VERTICAL_ALIGN_TOP = 0,
    VERTICAL_ALIGN_MIDDLE = 1,
    VERTICAL_ALIGN_BOTTOM = 2
};

// One line of text aligned inside its box and clipped to it.
class Label : public Control
{
public:
    Label();

    Control* clone() override;
    void load(xml::IteratorConst& pTag) override;
    void draw(Area pLocal, Area pParent, Area pClip) override;
    // The caption is shown: the editor writes its frame-time text into a label's caption.
    void setCaption(std::string pCaption) override;

    void setText(const std::string& pText) { mText = pText; }
    const std::string& getText() const { return mText; }
    void setAlign(int pAlign) { mAlign = pAlign; }
    void setVerticalAlign(int pVerticalAlign) { mVerticalAlign = pVerticalAlign; }
    int getAlign() const { return mAlign; }
    int getVerticalAlign() const { return mVerticalAlign; }

    // Where the text is drawn in pLocal for a glyph cell pCharHeight high.
    mathbase::Vector2f textPosition(const Area& pLocal, float pCharHeight) const;

private:
    std::string mText;
    int mAlign;
    int mVerticalAlign;
};
}
}

#endif
