#ifndef AM_SMARTPOINTER_H
#define AM_SMARTPOINTER_H

#include <cassert>
#include <cstdint>

#include "am_reference_counter.h"

namespace kestrune
{
namespace am
{
// Shared ownership of a heap object; the last handle deletes it. Counting is not thread-safe:
// a handle and its copies belong to one thread at a time.
template <class T, class Counter = TRefCount<T>>
class TSmartPtr
{
public:
    TSmartPtr() = default;
    explicit TSmartPtr(T* pObject) { attach(pObject); }
    TSmartPtr(const TSmartPtr& pOther) : mObjectRef(pOther.mObjectRef) { share(); }
    ~TSmartPtr() { release(); }

    TSmartPtr& operator=(const TSmartPtr& pOther)
    {
        if (mObjectRef != pOther.mObjectRef)
        {
            release();
            mObjectRef = pOther.mObjectRef;
            share();
        }
        return *this;
    }

    // Drops the current object and takes pObject (null allowed) with a count of 1.
    void attach(T* pObject)
    {
        release();
        if (pObject)
            mObjectRef = new PtrRef{pObject, Counter()};
    }

    void release()
    {
        PtrRef* ref = mObjectRef;
        mObjectRef = nullptr;
        if (ref && ref->mCounter.release() == 0)
            destroy(ref);
    }

    T* operator->() const
    {
        assert(mObjectRef && "dereferencing a null handle");
        return mObjectRef->mObject;
    }
    T& operator*() const
    {
        assert(mObjectRef && "dereferencing a null handle");
        return *mObjectRef->mObject;
    }
    T* getObject() const { return mObjectRef ? mObjectRef->mObject : nullptr; }
    bool isNull() const { return mObjectRef == nullptr; }
    unsigned long getRefCount() const { return mObjectRef ? mObjectRef->mCounter.getRefCount() : 0; }

    bool operator==(T* pObject) const { return getObject() == pObject; }
    bool operator!=(T* pObject) const { return getObject() != pObject; }
    operator T*() const { return getObject(); }
    // The identity of the shared reference, 0 for a null handle.
    explicit operator unsigned long() const { return static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(mObjectRef)); }

private:
    struct PtrRef
    {
        T* mObject;
        Counter mCounter;
    };

    // Out of line: inlined into several destructors of copies, the delete makes gcc warn of a
    // use after free on paths the count rules out.
    [[gnu::noinline]] static void destroy(PtrRef* pRef)
    {
        delete pRef->mObject;
        delete pRef;
    }

    void share()
    {
        if (mObjectRef)
            mObjectRef->mCounter.addRef();
    }

    PtrRef* mObjectRef = nullptr;
};
}
}

#endif
