/*
 * Gives each test its own temporary folder, an archive over it and a small window whose display
 * reads through that archive. SetUp builds them in that order, and TearDown deletes the display
 * before the folder. The helpers make images and files for a test, and set up, clear and read the
 * window through plain GL calls, so they need the context that SetUp opened.
 */
#include "dis_resource_fixture.h"

#include "kst_test_gl.h"

#include <cstdlib>
#include <filesystem>

namespace kestrune
{
namespace test
{
bool ExtensionOverrideDisplay::hasExtension(const std::string& name) const
{
    // A removed name is answered without asking the driver. Removal affects queries made from then
    // on; what was decided by an earlier query stays as it is.
    return mRemoved.count(name) == 0 && DisplayGLFW::hasExtension(name);
}

void ExtensionOverrideDisplay::removeExtension(const std::string& name)
{
    mRemoved.insert(name);
}

void ResourceFixture::SetUp()
{
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char folderTemplate[] = "/tmp/dis_resources_XXXXXX";
    ASSERT_NE(mkdtemp(folderTemplate), nullptr);
    mFolder = folderTemplate;
    ASSERT_GE(mArchive.addArchive(mFolder + "/"), 0);
    mDisplay.reset(new ExtensionOverrideDisplay());
    display::WindowMode mode("display resources", kWindowSize, kWindowSize, false);
    mode.fps = 60.0f;
    mode.fpsMode = display::WindowMode::FPS_VARIABLE;
    mode.canResize = false;
    mDisplay->open(mode);
    keepGlLibrariesLoaded();
    mDisplay->setArchive(&mArchive);
}

void ResourceFixture::TearDown()
{
    mDisplay.reset();
    std::error_code ignored;
    // With the error code given, a failed removal is ignored instead of throwing out of the
    // teardown.
    std::filesystem::remove_all(mFolder, ignored);
}

am::Image ResourceFixture::makeImage(int width, int height,
                                     const std::function<std::array<unsigned char, 4>(int, int)>& pixel)
{
    am::Image image(new am::ImageObject(width, height, nullptr, nullptr, "test image"));
    unsigned char* data = image->getWriteData();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const std::array<unsigned char, 4> bgra = pixel(x, y);
            // Rows follow each other without padding, four bytes per pixel: in an image 4 wide,
            // pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
            for (int c = 0; c < 4; ++c)
                data[(size_t(y) * width + x) * 4 + c] = bgra[c];
        }
    return image;
}

am::Image ResourceFixture::makeSolidImage(int width, int height, std::array<unsigned char, 4> bgra)
{
    return makeImage(width, height, [bgra](int, int) { return bgra; });
}

display::Texture* ResourceFixture::createImageTexture(am::Image image,
                                                      const display::Texture::TextureDeclaration& decl)
{
    return mDisplay->createTexture(image, decl);
}

void ResourceFixture::writePng(const std::string& name, am::Image image)
{
    am::File file = mArchive.getImageManager()->encodeImage(name, image);
    ASSERT_FALSE(file.isNull()) << name;
    ASSERT_TRUE(mArchive.writeFile(file, -1)) << name;
}

std::string ResourceFixture::folderPath(const std::string& name) const
{
    return mFolder + "/" + name;
}

void ResourceFixture::cutInHalf(const std::string& name) const
{
    const std::string path = folderPath(name);
    // An odd size is rounded down, so 101 bytes become 50. A missing file makes file_size throw.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
}

void ResourceFixture::usePixelProjection()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kWindowSize, 0, kWindowSize, -1, 1);
    // The modelview comes last so that it stays the current matrix for the drawing that follows.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

std::array<unsigned char, 4> ResourceFixture::readPixel(int x, int y)
{
    // Reads from the buffer being drawn to, so it has to be called before the display swaps its
    // buffers.
    std::array<unsigned char, 4> rgba{};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

void ResourceFixture::clearWindow()
{
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

std::string ResourceFixture::messageOf(const std::function<void()>& action)
{
    // Catches kestrune::Exception alone; an exception of another type passes through and fails the
    // test.
    try
    {
        action();
    }
    catch (const Exception& error)
    {
        return error.what();
    }
    return "no exception";
}

int ResourceFixture::integerOf(GLenum query)
{
    // GL writes nothing for a query it refuses, so the result is then 0 and not a random value.
    GLint value = 0;
    glGetIntegerv(query, &value);
    return value;
}
}
}
