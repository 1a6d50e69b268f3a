/*
 * Tests the reference-counted handle, first with a type that counts its own deletions and then
 * with real file structures. Copies and assignments raise the count of the shared object, and
 * releasing or replacing handles lowers it until the last one frees the object. A null handle has
 * a count of 0.
 */
#include "am_file.h"

#include <gtest/gtest.h>

namespace
{
using kestrune::am::File;
using kestrune::am::FileStructure;

struct Counted
{
    // The counter lives outside the object so it can be read after the deletion, and it must
    // outlive the last handle.
    explicit Counted(int* pDeletions) : deletions(pDeletions) {}
    ~Counted() { ++*deletions; }
    int* deletions;
};
typedef kestrune::am::TSmartPtr<Counted> CountedPtr;

TEST(FileHandle, CopiesShareOneObjectFreedOnceByTheLastHolder)
{
    int deletions = 0;
    {
        CountedPtr first(new Counted(&deletions));
        EXPECT_EQ(first.getRefCount(), 1u);
        {
            CountedPtr second(first);
            CountedPtr third = second;
            EXPECT_EQ(first.getRefCount(), 3u);
            EXPECT_EQ(third.getObject(), first.getObject());
            EXPECT_EQ(static_cast<unsigned long>(third), static_cast<unsigned long>(first));
        }
        EXPECT_EQ(deletions, 0);
        EXPECT_EQ(first.getRefCount(), 1u);
    }
    EXPECT_EQ(deletions, 1);
}

TEST(FileHandle, AssignmentFreesThePreviousObjectOfItsLastHolder)
{
    int firstDeletions = 0;
    int secondDeletions = 0;
    CountedPtr a(new Counted(&firstDeletions));
    CountedPtr b(new Counted(&secondDeletions));
    CountedPtr keepsB(b);
    // The first object loses its one holder and is freed at once; the second now has three, namely
    // a, b and keepsB.
    a = b;
    EXPECT_EQ(firstDeletions, 1);
    EXPECT_EQ(b.getRefCount(), 3u);
    // Both sides hold the same object already, so the count must stay at 3 and nothing may be
    // freed.
    b = keepsB;
    EXPECT_EQ(a.getRefCount(), 3u);
    a.release();
    b.release();
    EXPECT_EQ(secondDeletions, 0);
    keepsB.attach(nullptr);
    EXPECT_EQ(secondDeletions, 1);
    EXPECT_TRUE(keepsB.isNull());
}

TEST(FileHandle, NullHandleHasNoReference)
{
    File empty;
    File fromNull(nullptr);
    EXPECT_TRUE(empty.isNull());
    EXPECT_TRUE(fromNull.isNull());
    EXPECT_EQ(empty.getRefCount(), 0u);
    EXPECT_EQ(static_cast<unsigned long>(empty), 0ul);
    EXPECT_TRUE(empty == nullptr);
    File copy(empty);
    EXPECT_TRUE(copy.isNull());
}

TEST(FileHandle, AttachReplacesTheObject)
{
    // Ownership passes to the handle at attach, so the test does not delete the structure.
    FileStructure* structure = new FileStructure;
    structure->filename = "a.txt";
    File file;
    file.attach(structure);
    EXPECT_EQ(file.getRefCount(), 1u);
    EXPECT_TRUE(file == structure);
    EXPECT_FALSE(file != structure);
    EXPECT_EQ(file->filename, "a.txt");
    EXPECT_EQ((*file).length, 0);
    FileStructure* asPointer = file;
    EXPECT_EQ(asPointer, structure);
}
}
