#ifndef DIS_LISTENERLIST_H
#define DIS_LISTENERLIST_H

#include <cstddef>
#include <functional>
#include <vector>

namespace kestrune
{
namespace display
{
class Listener;

// The display's listeners in registration order. Handlers may add or remove listeners while
// a walk is under way: each step re-reads the list, so a removed listener is never called and
// the walk never runs past the end.
class ListenerList
{
public:
    // pVisit returns false to stop the walk; the walks return whether it ran to the end.
    using Visit = std::function<bool(Listener&)>;

    void add(Listener* listener);
    // Removes the first occurrence; an unknown listener is ignored.
    void remove(Listener* listener);
    bool walkNewestFirst(const Visit& pVisit);
    bool walkOldestFirst(const Visit& pVisit);
    size_t size() const;

private:
    std::vector<Listener*> mListeners;
};
}
}

#endif
