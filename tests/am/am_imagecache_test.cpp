/*
 * Tests the image manager, which shares decoded images by name and chooses a codec by extension. A
 * shared load returns the cached object if there is one; otherwise it decodes the file and records
 * the manager in the image, which makes it read-only. The entry lasts while a handle outside the
 * cache exists, or until it is removed or the manager is emptied or destroyed. A unique load
 * bypasses the cache and gives a writable image, the kind that can be encoded.
 */
#include "am_imagemanager.h"

#include <gtest/gtest.h>
#include <png.h>

#include <memory>

#include "am_test_fixtures.h"
#include "kst_system.h"

namespace
{
using kestrune::test::messageOf;
using kestrune::am::File;
using kestrune::am::FileStructure;
using kestrune::am::Image;
using kestrune::am::ImageManager;
using kestrune::am::ImageObject;
using kestrune::test::Bytes;

// A 1x1 RGB PNG whose one pixel has the given red value.
File redPixel(unsigned char pRed)
{
    return kestrune::test::makeFile("pixel.png", kestrune::test::makePng(1, 1, PNG_COLOR_TYPE_RGB, 8, Bytes{pRed, 0, 0}));
}

TEST(ImageCache, ASharedLoadLivesWhileSomeoneOutsideTheCacheHoldsIt)
{
    ImageManager manager;
    Image first = manager.loadImage("a.png", redPixel(10), false);
    // The file passed here holds a different red value, so a result of 10 shows that the cached
    // image was returned.
    Image second = manager.loadImage("a.png", redPixel(99), false);
    EXPECT_EQ(first.getObject(), second.getObject());
    // Pixels are stored blue first, so the red value sits at index 2.
    EXPECT_EQ(second->getData()[2], 10) << "the second load must not decode";
    EXPECT_EQ(first->getManager(), &manager);
    EXPECT_EQ(manager.getImage("a.png").getObject(), first.getObject());

    first.release();
    // The handle returned by getImage is temporary and gone by the end of this statement, so it
    // does not keep the entry alive.
    EXPECT_FALSE(manager.getImage("a.png").isNull());
    second.release();
    EXPECT_TRUE(manager.getImage("a.png").isNull());

    Image again = manager.loadImage("a.png", redPixel(99), false);
    // The entry ended with its last outside holder, so this load decodes the new file and sees 99.
    EXPECT_EQ(again->getData()[2], 99);
}

TEST(ImageCache, AUniqueLoadDecodesAgainAndIsWritable)
{
    ImageManager manager;
    Image shared = manager.loadImage("a.png", redPixel(10), false);
    Image unique = manager.loadImage("a.png", redPixel(20), true);
    EXPECT_NE(unique.getObject(), shared.getObject());
    EXPECT_EQ(unique->getManager(), nullptr);
    // Writing to the unique image must not reach the shared one, whose red value is checked to be
    // 10 still.
    unique->getWriteData()[2] = 77;
    EXPECT_EQ(shared->getData()[2], 10);
    EXPECT_EQ(manager.getImage("a.png").getObject(), shared.getObject());
    EXPECT_EQ(messageOf([&] { shared->getWriteData(); }), "ImageObbject::getWriteData, Access not allowed!");
    EXPECT_EQ(messageOf([&] { manager.loadImage("u.png", File(), true); }), "loadImage, File not found (u.png)");
}

TEST(ImageCache, CodecsAreChosenByTheLowerCaseExtension)
{
    ImageManager manager;
    EXPECT_FALSE(manager.loadImage("Tex.PNG", redPixel(1), true).isNull());
    EXPECT_EQ(messageOf([&] { manager.loadImage("photo.jpeg", redPixel(1), false); }),
              "ImageManager::loadImage, No decoder found for photo.jpeg");
    EXPECT_EQ(messageOf([&] { manager.loadImage("noextension", redPixel(1), false); }),
              "ImageManager::loadImage, No decoder found for noextension");
    // A codec is registered for this extension, since the error comes from the codec and not from
    // the search for one.
    EXPECT_EQ(messageOf([&] { manager.loadImage("a.tga", redPixel(1), false); }),
              "[ImageCodec] TGA-reader is not done yet!");
    EXPECT_TRUE(manager.getImage("a.tga").isNull()) << "a failed decode is not cached";

    // The extension is whatever follows the last dot, in its original letter case. Folders are not
    // treated apart, so "dir.d/file" gives "d/file", which matches no codec.
    struct Case
    {
        const char* name;
        const char* extension;
    };
    for (Case c : {Case{"a.png", "png"}, Case{"Tex.PNG", "PNG"}, Case{"a.b.jpg", "jpg"}, Case{"none", ""},
                   Case{"dir.d/file", "d/file"}, Case{"end.", ""}})
        EXPECT_EQ(manager.getExtension(c.name), c.extension) << c.name;
}

TEST(ImageCache, RemovingAnEntryLeavesHoldersAnOrdinaryImageAndReleaseNeverThrows)
{
    ImageManager manager;
    Image held = manager.loadImage("a.png", redPixel(10), false);
    EXPECT_EQ(manager.removeImage("a.png"), 0);
    EXPECT_TRUE(manager.getImage("a.png").isNull());
    // The back pointer is cleared on removal; the image then behaves like one that was never
    // cached.
    EXPECT_EQ(held->getManager(), nullptr);
    {
        // Takes the count from 1 to 2 and back. If this release still tried to remove the image
        // from the manager, it would run into the "not found" error checked below.
        Image copy = held;
    }
    EXPECT_EQ(held.getRefCount(), 1);
    EXPECT_EQ(messageOf([&] { manager.removeImage("a.png"); }), "ImageManager::removeImage, Image a.png not found!");

    // A new cache entry of the same name is not dropped by the release of the old image.
    Image fresh = manager.loadImage("a.png", redPixel(30), false);
    held.release();
    EXPECT_EQ(manager.getImage("a.png").getObject(), fresh.getObject());
}

TEST(ImageCache, ImagesHeldElsewhereSurviveTheManager)
{
    // Declared outside the block so that it outlives the manager. Its back pointer must be null by
    // then, or releasing the image would reach into a destroyed manager.
    Image survivor;
    {
        ImageManager manager;
        survivor = manager.loadImage("a.png", redPixel(10), false);
        Image onlyCached = manager.loadImage("b.png", redPixel(20), false);
        manager.getImage("b.png");
    }
    EXPECT_EQ(survivor->getManager(), nullptr);
    EXPECT_EQ(survivor->getData()[2], 10);
    EXPECT_EQ(survivor.getRefCount(), 1);

    ImageManager manager;
    Image kept = manager.loadImage("c.png", redPixel(1), false);
    // Emptying the cache detaches held images just as destroying the manager does.
    manager.empty();
    EXPECT_TRUE(manager.getImage("c.png").isNull());
    EXPECT_EQ(kept->getManager(), nullptr);
}

TEST(ImageEncoding, PngRoundTripKeepsTheBytes)
{
    ImageManager manager;
    Image image(new ImageObject(1, 1, nullptr, nullptr, "x"));
    unsigned char* pixel = image->getWriteData();
    pixel[0] = 10;
    pixel[1] = 20;
    pixel[2] = 30;
    pixel[3] = 40;
    File encoded = manager.encodeImage("x.png", image);
    ASSERT_FALSE(encoded.isNull());
    EXPECT_EQ(encoded->filename, "x.png");
    Image decoded = manager.loadImage("x.png", encoded, true);
    EXPECT_EQ(Bytes(decoded->getData(), decoded->getData() + 4), (Bytes{10, 20, 30, 40}));
}

TEST(ImageEncoding, OnlyAWritableImageUnderAPngNameIsEncoded)
{
    ImageManager manager;
    Image image(new ImageObject(2, 2, nullptr, nullptr, "x"));
    EXPECT_TRUE(manager.encodeImage("x.jpg", image).isNull());
    EXPECT_TRUE(manager.encodeImage("x.tga", image).isNull());
    EXPECT_TRUE(manager.encodeImage("x", image).isNull());
    // The extension test ignores letter case for encoding as well.
    EXPECT_FALSE(manager.encodeImage("X.PNG", image).isNull());

    Image nothing;
    EXPECT_EQ(messageOf([&] { manager.encodeImage("x.png", nothing); }),
              "Image::operator*() Attempt to dereference (NULL)ImageObject!");
    Image cached = manager.loadImage("c.png", redPixel(1), false);
    // Encoding asks for write access, so a cached image is refused with the message of
    // getWriteData; callers need a unique load first.
    EXPECT_EQ(messageOf([&] { manager.encodeImage("c.png", cached); }), "ImageObbject::getWriteData, Access not allowed!");
    Image noPixels(new ImageObject(0, 0, nullptr, nullptr, "e"));
    // An image without pixels gives a null file, not an exception.
    EXPECT_TRUE(manager.encodeImage("e.png", noPixels).isNull());
}
}
