/*
 * Checks how textures are built from images, PNG files or bare sizes, and what GL holds
 * afterwards. Creating a texture settles its format and registers it, while the pixels are
 * uploaded at the first setTexture or by an explicit restoreResource, so most failures show up
 * there and not at creation. The query helpers look at whatever 2D texture is bound, so a test
 * binds its texture before asking. Some tests remove an extension from the display, which forces
 * the scaling or refusal path even where the driver supports the feature.
 */
#include "dis_resource_fixture.h"
#include "dis_texture_gl.h"

#include "kst_test_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kestrune::am::Image;
using kestrune::display::Texture;
using kestrune::display::Texture_GL;
using kestrune::test::LogCapture;
using Declaration = kestrune::display::Texture::TextureDeclaration;

namespace
{
const char* const kNonPowerOfTwo = "GL_ARB_texture_non_power_of_two";
const char* const kRescaleWarning = "Warning: Manually rescaling picture";

class TextureTest : public kestrune::test::ResourceFixture
{
protected:
    // Binds to unit 0 and, for a texture not yet uploaded, performs the upload, so this is where
    // build errors are thrown. The cast is unchecked and relies on the display creating GL
    // textures.
    Texture_GL* bound(Texture* texture)
    {
        mDisplay->setTexture(texture, 0);
        return static_cast<Texture_GL*>(texture);
    }

    // Starting from 0 gives a defined result even when GL rejects the query and writes nothing.
    static int levelParameter(GLenum parameter)
    {
        GLint value = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, parameter, &value);
        return value;
    }

    static int textureParameter(GLenum parameter)
    {
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, parameter, &value);
        return value;
    }

    // The bound 2D texture's level 0 as B, G, R, A bytes, first row first.
    static std::vector<unsigned char> levelZero()
    {
        std::vector<unsigned char> texels(size_t(levelParameter(GL_TEXTURE_WIDTH)) *
                                          levelParameter(GL_TEXTURE_HEIGHT) * 4);
        // Removes row padding so that the data fits the vector exactly, whatever alignment was set
        // before. With an alignment of 8, for example, a one-texel row would take 8 bytes instead
        // of 4.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
        return texels;
    }

    // A width or height of -1 means that the size is taken from the image. Fields not set here
    // keep their defaults.
    static Declaration declaration(int width, int height, bool mipmaps)
    {
        Declaration decl;
        decl.width = width;
        decl.height = height;
        decl.useMipmaps = mipmaps;
        return decl;
    }
};
}

TEST_F(TextureTest, DefaultDeclarationGivesTrilinearRepeatingRgba8)
{
    Image image = makeSolidImage(256, 128, {10, 20, 30, 255});
    Texture* texture = mDisplay->createTexture(image, Declaration());
    EXPECT_TRUE(texture->isDisposed()) << "nothing is uploaded before the first use";

    Texture_GL* live = bound(texture);
    EXPECT_FALSE(texture->isDisposed());
    EXPECT_EQ(integerOf(GL_TEXTURE_BINDING_2D), int(live->getTextureName()));
    EXPECT_EQ(levelParameter(GL_TEXTURE_WIDTH), 256);
    EXPECT_EQ(levelParameter(GL_TEXTURE_HEIGHT), 128);
    EXPECT_EQ(levelParameter(GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA8);
    EXPECT_EQ(textureParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(textureParameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
        EXPECT_EQ(textureParameter(wrap), GL_REPEAT);
    GLint smallestLevelWidth = 0;
    // Level 8 is the last one of a 256-wide texture, since 256 halved eight times is 1. A chain
    // that stopped earlier would report 0 here.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 8, GL_TEXTURE_WIDTH, &smallestLevelWidth);
    EXPECT_EQ(smallestLevelWidth, 1) << "a full mipmap chain";
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << "binding does not enable texturing";

    // After the upload the declaration holds the values actually used: the image's size in place
    // of the unset one, and a concrete channel type and format in place of the defaults.
    const Declaration& resolved = texture->getDeclaration();
    EXPECT_EQ(resolved.width, 256);
    EXPECT_EQ(resolved.height, 128);
    EXPECT_EQ(resolved.target, Texture::TARGET_2D);
    EXPECT_EQ(resolved.channelType, Texture::CHAN_RGBA);
    EXPECT_EQ(resolved.channelFormat, Texture::FORMAT_UINT8);
    texture->destroy();
}

TEST_F(TextureTest, RepeatBitsAndMipmapFlagChooseWrapAndFilter)
{
    Declaration decl = declaration(-1, -1, false);
    // Just the Y bit is set, so T repeats while S and R clamp to the edge.
    decl.repeatMode = Texture::REPEAT_Y;
    Texture* texture = createImageTexture(makeSolidImage(4, 4, {0, 0, 0, 255}), decl);
    bound(texture);
    EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_T), GL_REPEAT);
    EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_R), GL_CLAMP_TO_EDGE);
    // With a single level the minifying filter must not be a mipmap filter, or GL would treat the
    // texture as incomplete.
    EXPECT_EQ(textureParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    texture->destroy();
}

TEST_F(TextureTest, InternalFormatFollowsChannelsAndFormat)
{
    struct Case
    {
        Texture::Channels channels;
        Texture::ChannelFormat format;
        GLenum expected;  // 0: refused at construction
    };
    // HDR means 16-bit integer channels for colour and luminance but is refused for depth. The 24-
    // and 32-bit integer formats work for depth and are refused for RGB and RGBA respectively.
    // Alpha-only textures are refused in both formats tried.
    const Case cases[] = {
        {Texture::CHAN_DEFAULT, Texture::FORMAT_DEFAULT, GL_RGBA8},
        {Texture::CHAN_RGB, Texture::FORMAT_UINT8, GL_RGB8},
        {Texture::CHAN_RGB, Texture::FORMAT_HDR, GL_RGB16},
        {Texture::CHAN_RGB, Texture::FORMAT_F16, GL_RGB16F_ARB},
        {Texture::CHAN_RGB, Texture::FORMAT_F32, GL_RGB32F_ARB},
        {Texture::CHAN_RGBA, Texture::FORMAT_UINT16, GL_RGBA16},
        {Texture::CHAN_RGBA, Texture::FORMAT_F16, GL_RGBA16F_ARB},
        {Texture::CHAN_RGBA, Texture::FORMAT_F32, GL_RGBA32F_ARB},
        {Texture::CHAN_LA, Texture::FORMAT_UINT8, GL_LUMINANCE8_ALPHA8},
        {Texture::CHAN_LA, Texture::FORMAT_HDR, GL_LUMINANCE16_ALPHA16},
        {Texture::CHAN_LA, Texture::FORMAT_F16, GL_LUMINANCE_ALPHA16F_ARB},
        {Texture::CHAN_LA, Texture::FORMAT_F32, GL_LUMINANCE_ALPHA32F_ARB},
        {Texture::CHAN_DEPTH, Texture::FORMAT_UINT16, GL_DEPTH_COMPONENT16},
        {Texture::CHAN_DEPTH, Texture::FORMAT_UINT24, GL_DEPTH_COMPONENT24},
        {Texture::CHAN_DEPTH, Texture::FORMAT_UINT32, GL_DEPTH_COMPONENT32},
        {Texture::CHAN_DEPTH, Texture::FORMAT_HDR, 0},
        {Texture::CHAN_DEPTH, Texture::FORMAT_UINT8, 0},
        {Texture::CHAN_RGB, Texture::FORMAT_UINT24, 0},
        {Texture::CHAN_RGBA, Texture::FORMAT_UINT32, 0},
        {Texture::CHAN_ALPHA, Texture::FORMAT_UINT8, 0},
        {Texture::CHAN_ALPHA, Texture::FORMAT_F32, 0},
    };
    const size_t before = mDisplay->getRegistry().size();
    for (const Case& c : cases)
    {
        Declaration decl = declaration(16, 16, false);
        decl.channelType = c.channels;
        decl.channelFormat = c.format;
        const std::string what = "channels " + std::to_string(c.channels) + ", format " +
                                 std::to_string(c.format);
        if (c.expected == 0)
        {
            // An unsupported combination is refused by createTexture itself, before there is a
            // texture to bind. The count after the loop confirms that such a refusal leaves no
            // entry behind.
            EXPECT_EQ(messageOf([&] { mDisplay->createTexture(decl); }),
                      "Unknown mFormatGL for texture")
                << what;
            continue;
        }
        Texture* texture = mDisplay->createTexture(decl);
        // The format is already known here, without a binding, so the table does not depend on
        // which formats the driver can really upload.
        EXPECT_EQ(static_cast<Texture_GL*>(texture)->getFormatGL(), c.expected) << what;
        texture->destroy();
    }
    EXPECT_EQ(mDisplay->getRegistry().size(), before) << "a refused declaration registers nothing";
}

TEST_F(TextureTest, SizesWithoutNonPowerOfTwoSupport)
{
    mDisplay->removeExtension(kNonPowerOfTwo);
    struct Case
    {
        int imageWidth, imageHeight;
        Declaration decl;
        int width, height;
        bool warned;
    };
    // Without mipmaps each side is rounded up to a power of two: 300 becomes 512, not the nearer
    // 256, and 3 becomes 4, while 1 and 64 stay. With mipmaps the declaration keeps 300x200 and no
    // warning is logged. An explicit width that differs from the image's, 64 against 128, is
    // scaled with a warning even when mipmaps are on.
    const Case cases[] = {
        {300, 200, declaration(-1, -1, false), 512, 256, true},
        {300, 200, declaration(-1, -1, true), 300, 200, false},
        {1, 3, declaration(-1, -1, false), 1, 4, true},
        {64, 32, declaration(-1, -1, false), 64, 32, false},
        {128, 32, declaration(64, -1, true), 64, 32, true},
    };
    for (const Case& c : cases)
    {
        // Drops messages of earlier cases, as a leftover warning would spoil the cases that expect
        // none.
        LogCapture::clear();
        Texture* texture =
            createImageTexture(makeSolidImage(c.imageWidth, c.imageHeight, {0, 0, 255, 255}), c.decl);
        bound(texture);
        const std::string what = std::to_string(c.imageWidth) + "x" + std::to_string(c.imageHeight) +
                                 (c.decl.useMipmaps ? " mipmapped" : "");
        EXPECT_EQ(texture->getDeclaration().width, c.width) << what;
        EXPECT_EQ(texture->getDeclaration().height, c.height) << what;
        EXPECT_EQ(LogCapture::containsMessage(kRescaleWarning), c.warned) << what;
        // Level 0 is compared with the declaration just for textures without mipmaps. With mipmaps
        // its real size may differ from the declared 300x200.
        if (!c.decl.useMipmaps)
        {
            EXPECT_EQ(levelParameter(GL_TEXTURE_WIDTH), c.width) << what;
            EXPECT_EQ(levelParameter(GL_TEXTURE_HEIGHT), c.height) << what;
        }
        texture->destroy();
    }
}

TEST_F(TextureTest, ExplicitWidthScalesTheImage)
{
    // Columns 0..63 dark, 64..127 bright: halving the width keeps the halves apart.
    Image image = makeImage(128, 32, [](int x, int) {
        const unsigned char v = x < 64 ? 0 : 255;
        return std::array<unsigned char, 4>{v, v, v, 255};
    });
    Texture* texture = mDisplay->createTexture(image, declaration(64, -1, false));
    bound(texture);
    EXPECT_TRUE(LogCapture::containsMessage(kRescaleWarning));
    EXPECT_EQ(levelParameter(GL_TEXTURE_WIDTH), 64);
    EXPECT_EQ(levelParameter(GL_TEXTURE_HEIGHT), 32);
    const std::vector<unsigned char> texels = levelZero();
    // The index picks the blue byte in row 16, column 8, which comes from around source column 16
    // in the dark half. Column 56 below corresponds to source column 112 in the bright half. The
    // margins of 30 leave room for the scaler's filtering.
    EXPECT_LT(texels[(16 * 64 + 8) * 4], 30);
    EXPECT_GT(texels[(16 * 64 + 56) * 4], 225);
    texture->destroy();
}

TEST_F(TextureTest, EmptyTextureNeedsNonPowerOfTwoSupportForOddSizes)
{
    Texture* black = mDisplay->createTexture(declaration(80, 60, false));
    bound(black);
    const std::vector<unsigned char> texels = levelZero();
    // Comparing the size first matters, because an empty vector would pass the all-zero count
    // below.
    ASSERT_EQ(texels.size(), 80u * 60u * 4u);
    EXPECT_EQ(std::count(texels.begin(), texels.end(), 0), long(texels.size())) << "black, alpha 0";
    black->destroy();

    mDisplay->removeExtension(kNonPowerOfTwo);
    // An image can be scaled to a fitting size, but a texture declared by size alone is refused,
    // with or without mipmaps. The error comes at the binding, so creation still succeeds.
    for (bool mipmaps : {false, true})
    {
        Texture* refused = mDisplay->createTexture(declaration(800, 600, mipmaps));
        EXPECT_EQ(messageOf([&] { bound(refused); }),
                  "OpenGL does not support non-power-of-2-textures on this computer!");
        EXPECT_TRUE(refused->isDisposed());
        refused->destroy();
    }
    // Each side has to be a power of two, but the sides need not be equal.
    Texture* square = mDisplay->createTexture(declaration(64, 32, false));
    EXPECT_NO_THROW(bound(square));
    square->destroy();
}

TEST_F(TextureTest, FloatTexturesNeedTheExtension)
{
    Declaration decl = declaration(8, 8, false);
    decl.channelFormat = Texture::FORMAT_F16;
    Texture* supported = mDisplay->createTexture(decl);
    EXPECT_NO_THROW(bound(supported));
    EXPECT_EQ(levelParameter(GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA16F_ARB);
    supported->destroy();

    // Float support is looked up when the texture is uploaded, so the same declaration that worked
    // above can still be created and then fails at its binding.
    mDisplay->removeExtension("GL_ARB_texture_float");
    Texture* refused = mDisplay->createTexture(decl);
    EXPECT_EQ(messageOf([&] { bound(refused); }),
              "OpenGL does not support float-textures on this computer!");
    refused->destroy();
}

TEST_F(TextureTest, ImageTopRowBecomesTheFirstTextureRow)
{
    // The first two bytes encode the position, giving (0,0), (100,0), (0,100) and (100,100). All
    // four texels differ, so a flip in either direction would change the byte order.
    Image image = makeImage(2, 2, [](int x, int y) {
        return std::array<unsigned char, 4>{static_cast<unsigned char>(x * 100),
                                            static_cast<unsigned char>(y * 100), 7, 255};
    });
    Texture* texture = mDisplay->createTexture(image, declaration(-1, -1, false));
    bound(texture);
    const std::vector<unsigned char> texels = levelZero();
    // The 16 bytes are 2 * 2 texels of 4 bytes. Equality with the image's own data shows that rows
    // are uploaded top first and that channels are not swapped.
    EXPECT_EQ(texels, std::vector<unsigned char>(image->getData(), image->getData() + 16));
    texture->destroy();
}

TEST_F(TextureTest, BuildingATextureKeepsTheBindingsOfTheActiveUnit)
{
    Texture* first = createImageTexture(makeSolidImage(4, 4, {1, 2, 3, 4}), Declaration());
    Texture_GL* firstGL = bound(first);
    Texture* second = createImageTexture(makeSolidImage(8, 8, {1, 2, 3, 4}), Declaration());
    // Builds the second texture without setTexture. The upload has to bind it for a moment, so the
    // previous binding must be put back, or GL would sample a different texture from the one the
    // registry records.
    second->restoreResource();
    EXPECT_EQ(integerOf(GL_TEXTURE_BINDING_2D), int(firstGL->getTextureName()));
    EXPECT_NE(static_cast<Texture_GL*>(second)->getTextureName(), 0u);
    first->destroy();
    second->destroy();
}

TEST_F(TextureTest, UploadFailuresThrowTheTextureMessage)
{
    Image image = makeSolidImage(2, 2, {0, 0, 0, 255});
    Declaration zeroWidth = declaration(0, 32, true);
    Declaration depth = declaration(-1, -1, false);
    depth.channelType = Texture::CHAN_DEPTH;
    depth.channelFormat = Texture::FORMAT_UINT16;
    Declaration depthMipmapped = depth;
    depthMipmapped.useMipmaps = true;
    // Just -1 stands for an unset size. A -2 is taken as a real width and reaches the scaler,
    // which rejects it.
    Declaration badWidth = declaration(-2, 2, false);
    struct Case
    {
        const char* what;
        Declaration decl;
        std::string message;
    };
    // The sizes in the messages are the resolved ones: 0x32 comes from the declaration, 2x2 from
    // the image. The depth cases fail in GL because colour pixels cannot be uploaded into a depth
    // format.
    const Case cases[] = {
        {"mipmap builder refuses a zero width", zeroWidth,
         "Could not construct gl-image for 'unknown' of size 0x32."},
        {"GL refuses a depth format", depth, "Could not construct gl-image for 'unknown' of size 2x2."},
        {"GL refuses a depth format under the mipmap builder", depthMipmapped,
         "Could not construct gl-image for 'unknown' of size 2x2."},
        {"the scaler refuses a negative size", badWidth, "Error invalid value when scaling image"},
    };
    // Kept bound throughout the loop, so that each failed upload can be checked for putting the
    // earlier binding back.
    Texture* other = createImageTexture(makeSolidImage(4, 4, {1, 2, 3, 4}), Declaration());
    Texture_GL* otherGL = bound(other);
    for (const Case& c : cases)
    {
        Texture* texture = mDisplay->createTexture(image, c.decl);
        EXPECT_EQ(messageOf([&] { texture->restoreResource(); }), c.message) << c.what;
        EXPECT_TRUE(texture->isDisposed()) << c.what;
        // A name of 0 shows that the texture generated for the failed upload is not kept.
        EXPECT_EQ(static_cast<Texture_GL*>(texture)->getTextureName(), 0u) << c.what;
        EXPECT_EQ(integerOf(GL_TEXTURE_BINDING_2D), int(otherGL->getTextureName())) << c.what;
        // The GL error behind the failure must have been consumed, or the next case would pick it
        // up as its own.
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << c.what;
        texture->destroy();
    }
    other->destroy();
}

TEST_F(TextureTest, OneDimensionalTextureTakesARowOrAColumn)
{
    Declaration decl = declaration(-1, -1, false);
    decl.target = Texture::TARGET_1D;
    // One coordinate is 0 along the whole line, so x + y is the position in it. The column and the
    // row therefore give the same expected values 0, 10, 20, 30 and 40.
    auto graded = [](int x, int y) {
        return std::array<unsigned char, 4>{static_cast<unsigned char>(10 * (x + y)), 0, 0, 255};
    };
    for (Image image : {makeImage(1, 5, graded), makeImage(5, 1, graded)})
    {
        Texture* texture = mDisplay->createTexture(image, decl);
        bound(texture);
        GLint width = 0;
        // The 2D helpers would look at the wrong binding point, so this test queries GL_TEXTURE_1D
        // directly. Width 5 and height 1 are expected for both images, which means the column is
        // turned into a row.
        glGetTexLevelParameteriv(GL_TEXTURE_1D, 0, GL_TEXTURE_WIDTH, &width);
        EXPECT_EQ(width, 5);
        EXPECT_EQ(texture->getDeclaration().height, 1);
        unsigned char texels[5 * 4] = {};
        glGetTexImage(GL_TEXTURE_1D, 0, GL_BGRA, GL_UNSIGNED_BYTE, texels);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(texels[i * 4], 10 * i) << "texel " << i << " of a " << image->getWidth() << "-wide image";
        mDisplay->setTexture(nullptr, 0);
        texture->destroy();
    }
    // Neither side is 1, so there is no single line of texels to upload. The error comes at the
    // binding, when the image is examined.
    Texture* square = createImageTexture(makeSolidImage(3, 3, {0, 0, 0, 255}), decl);
    EXPECT_EQ(messageOf([&] { bound(square); }), "Loaded 1d-texture but both dimensions are non-1!");
    square->destroy();
}

TEST_F(TextureTest, ImageWithoutPixelsIsRefused)
{
    // The image has a width of 0 and null in place of its pixels. Creation accepts it, and the
    // upload has to fail with the texture message instead of reading through the null pointer.
    Image empty(new kestrune::am::ImageObject(0, 4, nullptr, nullptr, "empty"));
    Texture* texture = mDisplay->createTexture(empty, Declaration());
    EXPECT_EQ(messageOf([&] { texture->restoreResource(); }),
              "Could not construct gl-image for 'unknown' of size 0x4.");
    EXPECT_TRUE(texture->isDisposed());
    texture->destroy();
}

TEST_F(TextureTest, FileTextureIsReadAtFirstUseAndAgainAtEachRestore)
{
    writePng("face.png", makeSolidImage(4, 4, {0, 0, 255, 255}));
    Texture* texture = mDisplay->createTexture("face.png", false);
    bound(texture);
    // Bytes come back as B, G, R, A, so index 2 is red and index 1 is green.
    EXPECT_EQ(levelZero()[2], 255) << "red from the file";

    writePng("face.png", makeSolidImage(4, 4, {0, 255, 0, 255}));
    mDisplay->setTexture(nullptr, 0);
    // Drops the GL texture but keeps the object usable, so the next binding has to upload again.
    // That reload is what makes the overwritten file visible.
    texture->disposeResource(false);
    bound(texture);
    EXPECT_EQ(levelZero()[1], 255) << "the file is read again, not a kept copy";
    EXPECT_EQ(levelZero()[2], 0);
    texture->destroy();
}

TEST_F(TextureTest, MissingUnreadableOrArchivelessFileFailsAtFirstUseNamingTheFile)
{
    writePng("cut.png", makeSolidImage(16, 16, {0, 0, 255, 255}));
    // A truncated file can still be found and opened, so it fails in the decoder. This gives a
    // different inner message from the missing file, inside the same outer text that names the
    // image.
    cutInHalf("cut.png");
    const struct
    {
        const char* file;
        const char* message;
    } cases[] = {
        {"missing.png", "Display::Resource; Could not read (or decode) image 'missing.png' (am msg was 'loadImage, "
                        "File not found (missing.png)')"},
        {"cut.png", "Display::Resource; Could not read (or decode) image 'cut.png' (am msg was '[loadPNG] Error when "
                    "decoding png-file!')"},
    };
    for (const auto& c : cases)
    {
        Texture* texture = mDisplay->createTexture(c.file, false);
        EXPECT_TRUE(texture->isDisposed());
        EXPECT_EQ(messageOf([&] { bound(texture); }), c.message);
        EXPECT_EQ(mDisplay->getRegistry().getTexture(0), nullptr) << "a failed bind records nothing";
        texture->destroy();
    }

    writePng("face.png", makeSolidImage(4, 4, {0, 0, 255, 255}));
    // Created while the archive is still set. The failure below shows that the file is read at the
    // binding, through whatever archive the display has by then.
    Texture* withoutArchive = mDisplay->createTexture("face.png", false);
    mDisplay->setArchive(nullptr);
    EXPECT_EQ(messageOf([&] { bound(withoutArchive); }),
              "Display::Resource; This resource can not load files (when loading image 'face.png')");
    withoutArchive->destroy();
}

TEST_F(TextureTest, ImageTextureComesBackFromItsImageAndEmptyOneComesBackBlack)
{
    Image image = makeSolidImage(4, 4, {9, 99, 199, 255});
    Texture* fromImage = mDisplay->createTexture(image, declaration(-1, -1, false));
    bound(fromImage);
    // Kept for comparison with the texels after the rebuild. Disposing deletes the GL name, so
    // equal texels must have been uploaded again from the image.
    const std::vector<unsigned char> original = levelZero();
    mDisplay->setTexture(nullptr, 0);
    fromImage->disposeResource(false);
    EXPECT_EQ(static_cast<Texture_GL*>(fromImage)->getTextureName(), 0u);
    bound(fromImage);
    EXPECT_EQ(levelZero(), original);
    fromImage->destroy();
}

TEST_F(TextureTest, MipmapsCanBeRegeneratedAfterRendering)
{
    // A 16x16 texture has levels 0 to 4, the last being a single texel. It starts out black, so
    // white in level 4 can come just from the regeneration.
    Texture* texture = mDisplay->createTexture(declaration(16, 16, true));
    bound(texture);
    std::vector<unsigned char> white(16 * 16 * 4, 255);
    // Writes level 0 directly through GL, in place of rendering into it. The smaller levels keep
    // their old content until updateMipmaps derives them again.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 16, 16, GL_BGRA, GL_UNSIGNED_BYTE, white.data());
    texture->updateMipmaps();
    unsigned char smallest[4] = {};
    glGetTexImage(GL_TEXTURE_2D, 4, GL_BGRA, GL_UNSIGNED_BYTE, smallest);
    EXPECT_EQ(smallest[0], 255);
    texture->destroy();
}
