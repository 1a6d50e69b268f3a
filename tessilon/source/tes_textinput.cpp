/*
 * Edits a single line of text with a caret, a selection, optional masking and an optional numeric
 * filter. Mouse and key events enter through handleEvent(), which moves mCaret and
 * mSelectionStart, both character indices into mText. The selected range lies between the two, in
 * either order, and counts only while mSelection is set. Typing, deleting and pasting end in
 * changed(), which drops the selection and sends ACTION_TEXT_CHANGED. Mouse hits, scrolling and
 * caret drawing all measure displayedText(), so they follow what is on screen, not what is stored.
 */
#include "tes_textinput.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "dis_font.h"
#include "dis_key.h"
#include "tes_render.h"
#include "tes_workspace.h"
#include "xml_tag.h"

namespace kestrune
{
namespace tessilon
{
using mathbase::Vector2f;
using mathbase::Vector4f;

namespace
{
bool isExponent(char pCharacter)
{
    return pCharacter == 'e' || pCharacter == 'E';
}

bool isSign(char pCharacter)
{
    return pCharacter == '+' || pCharacter == '-';
}
}

TextInput::TextInput()
    : mNumeric(false),
      mInsert(true),
      mBorder(3.0f),
      mMouseDown(false),
      mPassword(false),
      mPasswordChar('*'),
      mCaret(0),
      mSelectionStart(0),
      mSelection(false),
      mTextOffset(0.0f)
{
    mType = mId = "textinput";
    mStyle.mBack.mColor1 = mStyle.mBack.mColor2 = Vector4f(1.0f, 1.0f, 1.0f, 1.0f);
    mStyle.mBack.mInactive1 = mStyle.mBack.mInactive2 = Vector4f(0.6f, 0.6f, 0.6f, 1.0f);
    mStyle.mText.mColor1 = Vector4f(0.0f, 0.0f, 0.0f, 1.0f);
    mStyle.mText.mColor2 = Vector4f(1.0f, 0.5f, 0.5f, 1.0f);
    mStyle.mText.mInactive1 = Vector4f(0.0f, 0.0f, 0.0f, 0.31415927f);
}

Control* TextInput::clone()
{
    return new TextInput();
}

void TextInput::load(xml::IteratorConst& pTag)
{
    Control::load(pTag);
    setText(pTag->getValue("text"));
    setInactive(pTag->getValue("inactive") == "true");
    const std::string type = pTag->getValue("type");
    if (type == "numeric")
    {
        setNumeric(true);
    }
    else if (type == "password")
    {
        setPassword(true);
    }
}

// Replaces the text without sending ACTION_TEXT_CHANGED, unlike edits made by the user.
void TextInput::setText(const std::string& pText)
{
    mText = pText;
    const uint32 length = uint32(mText.size());
    // Both indices are cut back to the new length, because a shorter text would otherwise leave
    // them past its end, where substr(), erase() and insert() throw.
    mCaret = std::min(mCaret, length);
    mSelectionStart = std::min(mSelectionStart, length);
}

bool TextInput::acceptEvents(Event& pEvent)
{
    // While the button is held, events are accepted even where the base class would refuse them,
    // so a drag can continue and its release is still seen.
    return Control::acceptEvents(pEvent) || mMouseDown;
}

float TextInput::measure(const std::string& pText)
{
    return getRender().getTextLength(pText);
}

std::string TextInput::displayedText() const
{
    // The mask has one character for each stored one, so an index into mText is also valid in the
    // displayed string.
    return mPassword ? std::string(mText.size(), mPasswordChar) : mText;
}

float TextInput::widthOfFirst(size_t pCount)
{
    return measure(displayedText().substr(0, pCount));
}

float TextInput::selectionWidth()
{
    const uint32 from = std::min(mCaret, mSelectionStart);
    const uint32 to = std::max(mCaret, mSelectionStart);
    return measure(displayedText().substr(from, to - from));
}

// Finds the last character boundary to the left of the pointer, and 0 if there is none. With
// characters 10 wide, a border of 3 and no scrolling, the boundaries lie at 3, 13, 23 and so on,
// so x = 25 gives position 2.
int TextInput::findTextPosition(Vector2f pPos)
{
    int position = 0;
    for (size_t i = 0; i <= mText.size(); ++i)
    {
        if (widthOfFirst(i) + mBorder - mTextOffset < pPos.x)
        {
            position = int(i);
        }
    }
    return position;
}

float TextInput::getValue()
{
    // strtod() reads the longest numeric prefix, so an empty text or one that does not start with
    // a number yields 0.
    return float(std::strtod(mText.c_str(), nullptr));
}

void TextInput::changed()
{
    mSelection = false;
    sendAction(ACTION_TEXT_CHANGED, nullptr);
}

// Erases the range between the two indices and leaves both at its lower end. It does not clear
// mSelection; callers do that by calling changed() afterwards.
void TextInput::removeSelection()
{
    const uint32 from = std::min(mCaret, mSelectionStart);
    const uint32 to = std::max(mCaret, mSelectionStart);
    mText.erase(from, to - from);
    mCaret = mSelectionStart = from;
}

void TextInput::copy()
{
    Workspace* workspace = dynamic_cast<Workspace*>(getRoot());
    if (workspace == nullptr)
    {
        return;
    }
    const uint32 from = std::min(mCaret, mSelectionStart);
    const uint32 to = std::max(mCaret, mSelectionStart);
    // Without a selection the workspace's copy string becomes empty.
    workspace->setCopyString(mSelection ? mText.substr(from, to - from) : std::string());
}

void TextInput::paste()
{
    Workspace* workspace = dynamic_cast<Workspace*>(getRoot());
    const std::string pasted = workspace ? workspace->getCopyString() : std::string();
    if (mSelection)
    {
        removeSelection();
    }
    // Pasted text does not pass through accepts(). Numeric fields do not reach this from the
    // keyboard, because onKeyDown() returns before its clipboard keys.
    mText.insert(mCaret, pasted);
    mCaret += uint32(pasted.size());
    changed();
    if (!mPassword)
    {
        std::printf("TextInput: paste: %s\n", pasted.c_str());
    }
}

void TextInput::onKeyDown(const Event& pEvent)
{
    const bool shift = pEvent.shift();
    const bool ctrl = pEvent.ctrl();
    const display::Key key = pEvent.key;
    const uint32 length = uint32(mText.size());
    // The anchor is set before the caret moves. Shift+Left at position 3 anchors at 3 and moves
    // the caret to 2, which selects the character at index 2.
    if (!mSelection && shift && (key == display::KEY_LEFT || key == display::KEY_RIGHT))
    {
        mSelection = true;
        mSelectionStart = mCaret;
    }
    if (key == display::KEY_LEFT || key == display::KEY_RIGHT)
    {
        if (key == display::KEY_LEFT && mCaret > 0)
        {
            --mCaret;
        }
        if (key == display::KEY_RIGHT && mCaret < length)
        {
            ++mCaret;
        }
        // An arrow key without shift ends the selection, though the caret still moves by one.
        mSelection = mSelection && shift;
    }
    else if (key == display::KEY_HOME)
    {
        mCaret = 0;
    }
    else if (key == display::KEY_END)
    {
        mCaret = length;
    }
    else if (key == display::KEY_BACKSPACE)
    {
        if (mSelection)
        {
            removeSelection();
        }
        else if (mCaret > 0)
        {
            // The caret steps back first, so the character before it goes: in "abcd" with the
            // caret at 3, "c" is erased and the caret ends at 2.
            mText.erase(--mCaret, 1);
        }
        changed();
    }
    else if (key == display::KEY_INSERT && !ctrl)
    {
        mInsert = !mInsert;
    }
    else if (key == display::KEY_DEL && !ctrl)
    {
        if (mSelection)
        {
            removeSelection();
        }
        else if (mCaret < length)
        {
            mText.erase(mCaret, 1);
        }
        changed();
    }
    // Numeric fields stop here, after navigation and deletion but before copy and paste.
    if (mNumeric)
    {
        return;
    }
    if (((key == display::KEY_c && ctrl) || (key == display::KEY_INSERT && ctrl)) && !mPassword)
    {
        copy();
    }
    if ((key == display::KEY_v && ctrl) || (key == display::KEY_INSERT && shift))
    {
        paste();
    }
}

// Decides whether a typed character may enter a numeric field, judged by the text and caret as
// they are before any selection is removed. Other fields take everything.
bool TextInput::accepts(char pCharacter) const
{
    if (!mNumeric)
    {
        return true;
    }
    const char atCaret = mCaret < mText.size() ? mText[mCaret] : '\0';
    const bool startsSigned = !mText.empty() && isSign(mText[0]);
    if (pCharacter >= '0' && pCharacter <= '9')
    {
        return true;
    }
    if (pCharacter == '.')
    {
        const bool exponentBefore = std::any_of(mText.begin(), mText.begin() + mCaret, isExponent);
        // One decimal point is allowed, and not behind an exponent: "1e5" refuses a point at its
        // end.
        return mText.find('.') == std::string::npos && !exponentBefore;
    }
    if (isExponent(pCharacter))
    {
        const bool pointAfter = mText.find('.', mCaret + 1) != std::string::npos;
        const bool hasExponent = std::any_of(mText.begin(), mText.end(), isExponent);
        // An exponent must not end up before a leading sign or a decimal point. In "1.5" with the
        // caret at 1, insert mode refuses "e" because it would give "1e.5", while overwrite mode
        // accepts it because the point is replaced, giving "1e5".
        return !(mInsert && mCaret == 0 && startsSigned) && !hasExponent && !pointAfter &&
               !(mInsert && atCaret == '.');
    }
    if (isSign(pCharacter))
    {
        // A sign is taken only at the very start. If one is there already, insert mode refuses a
        // second, while overwrite mode replaces it.
        return mCaret == 0 && !(mInsert && startsSigned);
    }
    return false;
}

void TextInput::onCharacter(const Event& pEvent)
{
    // Ctrl combinations are commands handled in onKeyDown(), so their letters must not be typed as
    // well.
    if (pEvent.ctrl())
    {
        return;
    }
    const char character = char(pEvent.keyChar & 0xff);
    // Checked before anything is erased, so a refused character leaves the text and the selection
    // untouched.
    if (!accepts(character))
    {
        return;
    }
    if (mSelection)
    {
        // A selection is replaced as a whole, so overwrite mode does not take a further character
        // after it.
        removeSelection();
    }
    else if (!mInsert && mCaret < mText.size())
    {
        mText.erase(mCaret, 1);
    }
    mText.insert(mText.begin() + mCaret, character);
    ++mCaret;
    changed();
}

int TextInput::handleEvent(Event& pEvent)
{
    const int result = Control::handleEvent(pEvent);
    if (mInactive)
    {
        return result;
    }
    if (pEvent.type == "mousedown")
    {
        // A press starts an empty selection that dragging widens; on release, a selection that is
        // still empty is dropped.
        mSelection = true;
        mMouseDown = true;
        mCaret = mSelectionStart = uint32(findTextPosition(pEvent.mousePos));
    }
    else if (pEvent.type == "mousemove" && mMouseDown)
    {
        mCaret = uint32(findTextPosition(pEvent.mousePos));
    }
    else if (pEvent.type == "mouseup")
    {
        if (mSelectionStart == mCaret)
        {
            mSelection = false;
        }
        mMouseDown = false;
    }
    else if (pEvent.type == "keydown")
    {
        onKeyDown(pEvent);
    }
    else if (pEvent.type == "keychardown")
    {
        onCharacter(pEvent);
    }
    return result;
}

// Moves mTextOffset just enough to keep the caret in view. With a width of 100 and a caret at 123,
// the offset becomes 28, which puts the caret at 95 and leaves 5 free on the right. The offset is
// kept between draws, and findTextPosition() depends on it.
float TextInput::scrollToCaret(float pWidth)
{
    const float caret = widthOfFirst(mCaret) + mBorder;
    if (caret + 5.0f - mTextOffset > pWidth)
    {
        mTextOffset = caret - pWidth + 5.0f;
    }
    if (caret - mTextOffset < 0.0f)
    {
        mTextOffset = caret;
    }
    return mTextOffset;
}

// Returns the box drawn behind the text: the whole selection, stretching from the caret towards
// the anchor, or else a thin bar in insert mode. In overwrite mode it covers the next character,
// or a width of 6 at the end of the text, where there is none to measure.
Area TextInput::caretArea(const Area& pLocal)
{
    const float caret = widthOfFirst(mCaret) + mBorder;
    const float x = pLocal.mMin.x + caret - mTextOffset + 1.0f;
    Area box(x, pLocal.mMin.y + 2.0f, x, pLocal.mMax.y - 2.0f);
    if (mSelection)
    {
        const float width = selectionWidth();
        if (mSelectionStart > mCaret)
        {
            box.mMax.x = x + width;
        }
        else
        {
            box.mMin.x = x - width;
        }
    }
    else if (mInsert)
    {
        box.mMax.x = x + 2.0f;
    }
    else
    {
        box.mMax.x = mCaret < mText.size() ? x + measure(displayedText().substr(mCaret, 1)) : x + 6.0f;
    }
    return box;
}

void TextInput::draw(Area pLocal, Area, Area)
{
    Render& render = getRender();
    render.setColor(mStyle.mBack.mBorder1, mStyle.mBack.mBorder2);
    render.drawBox(pLocal, 0);
    const Area inside(pLocal.mMin + Vector2f(1.0f, 1.0f), pLocal.mMax - Vector2f(1.0f, 1.0f));
    if (mInactive)
    {
        render.setColor(mStyle.mBack.mInactive1, mStyle.mBack.mInactive2);
    }
    else
    {
        render.setColor(mStyle.mBack.mColor1, mStyle.mBack.mColor2);
    }
    render.drawBox(inside, 0);
    if (mParent && mParent->getFocus() == this && !mInactive)
    {
        // Scrolling comes first because caretArea() and the text position below both use the
        // offset it updates.
        scrollToCaret(pLocal.getWidth());
        render.setColor(mStyle.mText.mColor2, flatColor);
        render.drawBox(caretArea(pLocal), 0);
    }
    const Area textBox(pLocal.mMin + Vector2f(2.0f, 2.0f), pLocal.mMax - Vector2f(2.0f, 2.0f));
    // The clip area keeps scrolled or overlong text off the border.
    render.setClipArea(textBox);
    render.setAlign(display::Font::ALIGN_LEFT);
    render.setColor(mInactive ? mStyle.mText.mInactive1 : mStyle.mText.mColor1, flatColor);
    render.drawText(displayedText(), Vector2f(pLocal.mMin.x + 2.0f + mBorder - mTextOffset,
                                              (textBox.mMin.y + textBox.mMax.y) * 0.5f));
}

// Numeric and password modes exclude each other: turning one on turns the other off, and turning
// one off leaves the other alone.
void TextInput::setNumeric(bool pNumeric)
{
    mNumeric = pNumeric;
    if (pNumeric)
    {
        mPassword = false;
    }
}

bool TextInput::getNumeric()
{
    return mNumeric;
}

void TextInput::setPassword(bool pPassword)
{
    mPassword = pPassword;
    if (pPassword)
    {
        mNumeric = false;
    }
}

bool TextInput::getPassword()
{
    return mPassword;
}

void TextInput::setPasswordCharacter(char pCharacter)
{
    mPasswordChar = pCharacter;
}
}
}
