/*
 * Pairs a typed character with the key pressed just before it, so that releasing the key can
 * report the same character.
 */
#include "dis_chartracker.h"

namespace kestrune
{
namespace display
{
void CharTracker::keyPressed(int scancode)
{
    mLastPressed = scancode;
}

bool CharTracker::charTyped(int character)
{
    if (mLastPressed == kNone)
        return false;
    mCharOfKey[mLastPressed] = character;
    return true;
}

int CharTracker::keyReleased(int scancode)
{
    // Any release ends the pairing, even that of another key, so a character arriving afterwards
    // is refused until the next press.
    mLastPressed = kNone;
    const auto found = mCharOfKey.find(scancode);
    if (found == mCharOfKey.end())
        return kNone;
    const int character = found->second;
    mCharOfKey.erase(found);
    return character;
}
}
}
