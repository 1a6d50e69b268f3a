#ifndef DIS_RESOURCE_FIXTURE_H
#define DIS_RESOURCE_FIXTURE_H

#include "am.h"
#include "dis_display_glfw.h"
#include "dis_glinclude.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace kestrune
{
namespace test
{
// The GLFW display with extensions that tests can take away, for the branches of drivers
// that lack them.
class ExtensionOverrideDisplay : public display::DisplayGLFW
{
public:
    bool hasExtension(const std::string& name) const override;
    void removeExtension(const std::string& name);

private:
    std::set<std::string> mRemoved;
};

// A small window with an archive over a private folder. The display goes first, so no
// resource outlives the archive it reads from.
class ResourceFixture : public testing::Test
{
protected:
    static const int kWindowSize = 64;

    void SetUp() override;
    void TearDown() override;

    // A private, writable image; pixel(x, y) gives its B, G, R, A bytes.
    static am::Image makeImage(int width, int height,
                               const std::function<std::array<unsigned char, 4>(int, int)>& pixel);
    static am::Image makeSolidImage(int width, int height, std::array<unsigned char, 4> bgra);
    display::Texture* createImageTexture(am::Image image, const display::Texture::TextureDeclaration& decl);
    // Written into the private folder, readable through the display's archive.
    void writePng(const std::string& name, am::Image image);
    std::string folderPath(const std::string& name) const;
    // Drops the second half of a file in the private folder, as an interrupted copy would.
    void cutInHalf(const std::string& name) const;

    // One unit is one pixel, y up from the bottom row; the modelview becomes identity.
    static void usePixelProjection();
    // R, G, B, A of the window pixel (x, y), y counted from the bottom.
    static std::array<unsigned char, 4> readPixel(int x, int y);
    static void clearWindow();

    static int integerOf(GLenum query);
    // The message of the kestrune::Exception the action throws, or "no exception".
    static std::string messageOf(const std::function<void()>& action);

    std::string mFolder;
    am::ArchiveManager mArchive;
    std::unique_ptr<ExtensionOverrideDisplay> mDisplay;
};
}
}

#endif
