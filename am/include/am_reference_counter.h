#ifndef AM_REFERENCE_COUNTER_H
#define AM_REFERENCE_COUNTER_H

namespace kestrune
{
namespace am
{
// Plain (non-atomic) count of the handles sharing one object.
template <class T>
class TRefCount
{
public:
    void addRef() { ++mRefCount; }
    // Returns the number of references left.
    unsigned long release() { return mRefCount > 0 ? --mRefCount : 0; }
    unsigned long getRefCount() const { return mRefCount; }

private:
    unsigned long mRefCount = 1;
};
}
}

#endif
