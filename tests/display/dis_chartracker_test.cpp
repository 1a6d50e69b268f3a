/*
 * Checks how characters are paired with key codes: a character goes to the key pressed just before
 * it, is handed back when that key is released, and is replaced by a later one typed under the
 * same key.
 */
#include "dis_chartracker.h"

#include <gtest/gtest.h>

using kestrune::display::CharTracker;

TEST(CharTracker, ReleasingAKeyReleasesTheCharacterItTyped)
{
    CharTracker tracker;
    tracker.keyPressed(38);
    EXPECT_TRUE(tracker.charTyped('a'));
    EXPECT_EQ(tracker.keyReleased(38), 'a');
    // The first release used up the pairing, so a second one finds nothing.
    EXPECT_EQ(tracker.keyReleased(38), CharTracker::kNone);
}

TEST(CharTracker, OverlappingKeysKeepTheirOwnCharacters)
{
    CharTracker tracker;
    tracker.keyPressed(38);
    tracker.charTyped('a');
    tracker.keyPressed(56);
    tracker.charTyped('b');
    EXPECT_EQ(tracker.keyReleased(38), 'a');
    EXPECT_EQ(tracker.keyReleased(56), 'b');
}

TEST(CharTracker, KeysThatTypeNothingReleaseNothing)
{
    CharTracker tracker;
    tracker.keyPressed(50);
    EXPECT_EQ(tracker.keyReleased(50), CharTracker::kNone);
    // A character after the release belongs to no key: the caller releases it at once.
    EXPECT_FALSE(tracker.charTyped('x'));
}

TEST(CharTracker, ARepeatReplacesTheCharacterOfItsKey)
{
    CharTracker tracker;
    tracker.keyPressed(38);
    tracker.charTyped('a');
    tracker.keyPressed(38);
    tracker.charTyped('A');
    EXPECT_EQ(tracker.keyReleased(38), 'A');
}
