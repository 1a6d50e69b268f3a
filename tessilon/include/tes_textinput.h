#ifndef TES_TEXTINPUT_H
#define TES_TEXTINPUT_H

#include <string>

#include "mb_vector2.h"
#include "tes_control.h"

namespace kestrune
{
namespace tessilon
{
// A one-line text field with a caret, a selection, insert and overwrite modes, a numeric mode
// that accepts only the characters of a decimal number in a sensible order, a password mode,
// copy and paste through the workspace's copy string, and horizontal scrolling.
class TextInput : public Control
{
public:
    TextInput();

    Control* clone() override;
    void load(xml::IteratorConst& pTag) override;
    bool acceptEvents(Event& pEvent) override;
    int handleEvent(Event& pEvent) override;
    void draw(Area pLocal, Area pParent, Area pClip) override;
    // Clears password mode.
    virtual void setNumeric(bool pNumeric);
    virtual bool getNumeric();
    // Clears numeric mode.
    virtual void setPassword(bool pPassword);
    virtual bool getPassword();
    virtual void setPasswordCharacter(char pCharacter);
    // The caret position for a point in the field's own frame.
    virtual int findTextPosition(mathbase::Vector2f pPos);

    // The text read as a decimal number, 0 when it starts with none.
    float getValue();
    // Keeps the caret and the selection inside the new text.
    void setText(const std::string& pText);
    const std::string& getText() const { return mText; }
    uint32 getCaret() const { return mCaret; }
    bool hasSelection() const { return mSelection; }
    bool getInsert() const { return mInsert; }
    // The text as shown: in password mode one mask character per character.
    std::string displayedText() const;
    // Scrolls so that the caret stays inside a field pWidth wide; returns the offset.
    float scrollToCaret(float pWidth);
    // The caret bar, overwrite block or selection for a field drawn at pLocal.
    Area caretArea(const Area& pLocal);

protected:
    virtual float measure(const std::string& pText);

private:
    float widthOfFirst(size_t pCount);
    float selectionWidth();
    bool accepts(char pCharacter) const;
    void removeSelection();
    void changed();
    void onKeyDown(const Event& pEvent);
    void onCharacter(const Event& pEvent);
    void copy();
    void paste();

    std::string mText;
    bool mNumeric;
    bool mInsert;
    // Left inner margin of the text.
    float mBorder;
    bool mMouseDown;
    bool mPassword;
    char mPasswordChar;
    uint32 mCaret;
    // The other end of the selection.
    uint32 mSelectionStart;
    bool mSelection;
    float mTextOffset;
};
}
}

#endif
