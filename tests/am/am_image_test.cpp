/*
 * Covers the image object, with its pixel storage, size bounds and write lock, and the counted
 * handle through which it is shared. Storage is four bytes per pixel and follows the size, so an
 * image with a zero side has no data. The handle throws on a null dereference where a raw pointer
 * would give undefined behaviour.
 */
#include "am_image.h"

#include <gtest/gtest.h>

#include <climits>

#include "am_test_fixtures.h"
#include "kst_system.h"

namespace
{
using kestrune::test::messageOf;
using kestrune::am::Image;
using kestrune::am::ImageObject;

TEST(ImageObjectSize, PixelsAreAllocatedForTheSizeOrCopiedWhenGiven)
{
    // Two pixels of four bytes each, matching the 2x1 size given below.
    const unsigned char source[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ImageObject image(2, 1, source, nullptr, "two");
    EXPECT_EQ(image.getId(), "two");
    EXPECT_EQ(image.getWidth(), 2);
    EXPECT_EQ(image.getHeight(), 1);
    EXPECT_EQ(image.getData()[7], 8);
    image.resize(0, 5);
    EXPECT_EQ(image.getData(), nullptr);
    EXPECT_EQ(image.getHeight(), 5);
    // The array is handed over to the image, and the test does not free it.
    image.setData(1, 1, new unsigned char[4]{9, 9, 9, 9});
    EXPECT_EQ(image.getData()[0], 9);
}

TEST(ImageObjectSize, SizesBeyondTheBoundsAreRefusedWithoutOverflow)
{
    struct Case
    {
        int width;
        int height;
        bool valid;
    };
    // Both the sides and the pixel count are bounded. 8192x8192 and 16384x4096 give the same
    // 67108864 pixels and pass; 16384x16384 has permitted sides but four times that many.
    // 65536x65536 is 2 to the power 32, which would wrap to 0 in 32 bits and look harmless.
    const Case cases[] = {
        {0, 0, true},          {1, 1, true},         {16384, 1, true},        {8192, 8192, true},
        {16384, 4096, true},   {16385, 1, false},    {1, 16385, false},       {16384, 16384, false},
        {-1, 4, false},        {4, -1, false},       {INT_MAX, INT_MAX, false}, {65536, 65536, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ImageObject::isValidSize(c.width, c.height), c.valid) << c.width << "x" << c.height;
        if (!c.valid)
        {
            ImageObject image(1, 1, nullptr, nullptr, "");
            EXPECT_NE(messageOf([&] { image.resize(c.width, c.height); }).find("Bad image size"), std::string::npos);
            // A refused resize must leave the old size in place.
            EXPECT_EQ(image.getWidth(), 1);
        }
    }
}

TEST(ImageObjectAccess, WriteDataIsRefusedWhileAManagerCachesTheImage)
{
    ImageObject image(1, 1, nullptr, nullptr, "a.png");
    EXPECT_NE(image.getWriteData(), nullptr);
    // Any non-null manager locks the pixels, so a made-up pointer will do. It names no real
    // manager and is cleared again before the image is destroyed.
    image.setManager(reinterpret_cast<kestrune::am::ImageManager*>(&image));
    EXPECT_EQ(messageOf([&] { image.getWriteData(); }), "ImageObbject::getWriteData, Access not allowed!");
    image.setManager(nullptr);
}

TEST(ImageHandle, EmptyHandleRefusesDereference)
{
    Image empty;
    EXPECT_TRUE(empty.isNull());
    EXPECT_EQ(empty.getObject(), nullptr);
    EXPECT_EQ(messageOf([&] { empty->getWidth(); }),
              "Image::operator->() - Attempt to dereference (NULL)ImageObject!");
    EXPECT_EQ(messageOf([&] { (*empty).getWidth(); }),
              "Image::operator*() Attempt to dereference (NULL)ImageObject!");
}

TEST(ImageHandle, CopiesShareTheObjectUntilTheLastOneGoes)
{
    Image first(new ImageObject(3, 2, nullptr, nullptr, "a"));
    Image second = first;
    Image third;
    third = second;
    EXPECT_EQ(first.getRefCount(), 3);
    EXPECT_EQ(&*third, first.getObject());
    Image alias = third;
    // The two handles share one object, so the count stays at 4.
    third = alias;
    EXPECT_EQ(first.getRefCount(), 4);
    alias.release();
    second.release();
    EXPECT_EQ(first.getRefCount(), 2);
    third.assign(new ImageObject(1, 1, nullptr, nullptr, "b"));
    EXPECT_EQ(first.getRefCount(), 1);
    EXPECT_EQ(third->getId(), "b");
    // The first handle was the last holder of "a", which goes away here, while "b" now has two
    // holders.
    first = third;
    EXPECT_EQ(first->getId(), "b");
    EXPECT_EQ(first.getRefCount(), 2);
}
}
