/*
 * Checks the order, the early stop and the removal rules of ListenerList on a list that starts as
 * first, second, third. The visitors write the address of each listener they get into visited, and
 * the tests compare that record with the expected walk. What a visitor returns decides whether the
 * walk goes on.
 */
#include "dis_listener.h"
#include "dis_listenerlist.h"

#include <gtest/gtest.h>

#include <vector>

using kestrune::display::Listener;
using kestrune::display::ListenerList;

namespace
{
struct ListenerListTest : testing::Test
{
    Listener first, second, third;
    ListenerList list;
    std::vector<Listener*> visited;

    void SetUp() override
    {
        list.add(&first);
        list.add(&second);
        list.add(&third);
    }

    // The visitor captures the fixture, so it must not outlive the test. Its fixed answer goes
    // back to the walk: true asks for the next listener, false ends the walk.
    ListenerList::Visit record(bool keepGoing = true)
    {
        return [this, keepGoing](Listener& listener) {
            visited.push_back(&listener);
            return keepGoing;
        };
    }
};
}

TEST_F(ListenerListTest, WalksInBothOrders)
{
    EXPECT_TRUE(list.walkNewestFirst(record()));
    EXPECT_EQ(visited, (std::vector<Listener*>{&third, &second, &first}));
    visited.clear();
    EXPECT_TRUE(list.walkOldestFirst(record()));
    EXPECT_EQ(visited, (std::vector<Listener*>{&first, &second, &third}));
}

TEST_F(ListenerListTest, AVisitCanStopTheWalk)
{
    // The walk passes the visitor's refusal on as its own result, after a single call.
    EXPECT_FALSE(list.walkNewestFirst(record(false)));
    EXPECT_EQ(visited, (std::vector<Listener*>{&third}));
}

TEST_F(ListenerListTest, RemovesTheFirstOccurrenceAndIgnoresStrangers)
{
    Listener stranger;
    // The list is now first, second, third, first. Removing first takes the oldest entry and keeps
    // the later duplicate, which leaves second, third, first.
    list.add(&first);
    list.remove(&stranger);
    list.remove(&first);
    list.walkOldestFirst(record());
    EXPECT_EQ(visited, (std::vector<Listener*>{&second, &third, &first}));
}

// A handler that removes listeners while the list is walked never makes the walk call a
// removed listener or run past the end.
TEST_F(ListenerListTest, ListenersRemovedDuringAWalkAreNotVisited)
{
    list.walkNewestFirst([this](Listener& listener) {
        visited.push_back(&listener);
        // third comes first in this order and removes itself and second, the very next in line, so
        // the walk has to go on with first.
        if (&listener == &third)
        {
            list.remove(&third);
            list.remove(&second);
        }
        return true;
    });
    EXPECT_EQ(visited, (std::vector<Listener*>{&third, &first}));

    visited.clear();
    list.walkOldestFirst([this](Listener& listener) {
        visited.push_back(&listener);
        list.remove(&listener);
        return true;
    });
    EXPECT_EQ(visited, (std::vector<Listener*>{&first}));
    EXPECT_EQ(list.size(), 0u);
}
