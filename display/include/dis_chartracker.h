#ifndef DIS_CHARTRACKER_H
#define DIS_CHARTRACKER_H

#include <map>

namespace kestrune
{
namespace display
{
// Pairs each typed character with the physical key whose press produced it, so that the key's
// release can report the character's release too (the window system reports only presses).
class CharTracker
{
public:
    static constexpr int kNone = -1;

    // A press or repeat of the key with this scancode; a character it types follows.
    void keyPressed(int scancode);
    // Returns true when the character belongs to a pressed key, whose release will report it;
    // false when no key is known, so the caller reports the release at once.
    bool charTyped(int character);
    // The character the key typed, now released, or kNone.
    int keyReleased(int scancode);

private:
    int mLastPressed = kNone;
    std::map<int, int> mCharOfKey;
};
}
}

#endif
