/*
 * Keeps listener pointers in the order they were added and walks them from either end. A visit
 * that returns false stops the walk, and the walk then returns false too.
 */
#include "dis_listenerlist.h"

#include <algorithm>
#include <cassert>

namespace kestrune
{
namespace display
{
void ListenerList::add(Listener* listener)
{
    assert(listener!=0);
    mListeners.push_back(listener);
}

// Takes out one entry, so a listener added twice must be removed twice.
void ListenerList::remove(Listener* listener)
{
    const auto found = std::find(mListeners.begin(), mListeners.end(), listener);
    if (found != mListeners.end())
        mListeners.erase(found);
}

bool ListenerList::walkNewestFirst(const Visit& pVisit)
{
    for (size_t i = mListeners.size(); i-- > 0;)
    {
        // A visit may shrink the list: if the visit at index 2 of three removes two entries, index
        // 1 is skipped.
        if (i >= mListeners.size())
            continue;
        if (!pVisit(*mListeners[i]))
            return false;
    }
    return true;
}

bool ListenerList::walkOldestFirst(const Visit& pVisit)
{
    for (size_t i = 0; i < mListeners.size(); ++i)
        if (!pVisit(*mListeners[i]))
            return false;
    return true;
}

size_t ListenerList::size() const
{
    return mListeners.size();
}
}
}
