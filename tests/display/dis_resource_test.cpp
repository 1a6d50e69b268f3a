/*
 * Checks how the display creates, shares, binds, restores and deletes its resources, mostly by the
 * example of textures. A texture starts disposed, without a GL name, and gets its content when it
 * is restored or first bound. The registry lists the live resources, caches file textures and
 * records what is bound to each unit. The tests therefore compare that record with GL's own state,
 * since the two must agree. References are counted, so each successful createTexture needs one
 * destroy.
 */
#include "dis_font.h"
#include "dis_resource_fixture.h"
#include "dis_texture_gl.h"

#include "kst_test_log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using kestrune::am::Image;
using kestrune::display::FBO;
using kestrune::display::Font;
using kestrune::display::IBO;
using kestrune::display::Shader;
using kestrune::display::VertexDef;
using kestrune::display::ResourceRegistry;
using kestrune::display::Texture;
using kestrune::display::Texture_GL;
using kestrune::test::LogCapture;
using Declaration = kestrune::display::Texture::TextureDeclaration;

namespace
{
class ResourceTest : public kestrune::test::ResourceFixture
{
protected:
    ResourceRegistry& registry() { return mDisplay->getRegistry(); }

    // The cast is not checked; it holds because these textures come from a GL display. A name of 0
    // means that the texture has no GL object at the moment.
    static GLuint nameOf(Texture* texture) { return static_cast<Texture_GL*>(texture)->getTextureName(); }

    static int boundOnUnit(int unit)
    {
        // GL reports the binding of the active unit only, so the unit is switched for the query
        // and put back. Otherwise the query would change the state the tests examine and break the
        // display's record of the active unit.
        const int previous = integerOf(GL_ACTIVE_TEXTURE);
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        const int name = integerOf(GL_TEXTURE_BINDING_2D);
        glActiveTexture(GLenum(previous));
        return name;
    }

    Texture* liveTexture()
    {
        Texture* texture = createImageTexture(makeSolidImage(4, 4, {1, 2, 3, 255}), Declaration());
        // Uploads the image at once, so that the texture has a GL name before a test binds it.
        texture->restoreResource();
        return texture;
    }
};

Declaration withoutMipmaps()
{
    Declaration decl;
    decl.useMipmaps = false;
    return decl;
}
}

TEST_F(ResourceTest, CachedFileTextureIsSharedUntilItsLastReference)
{
    // No such file exists in the folder. Creating a texture only notes the name, and the file
    // would be read when the texture is restored, so the cache can be tested without one.
    Texture* first = mDisplay->createTexture("a.png", Declaration(), false);
    Texture* second = mDisplay->createTexture("a.png", Declaration(), false);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->getRef(), 2);
    EXPECT_EQ(registry().size(), 1u);

    // The first destroy only lowers the count from 2 to 1. The second one deletes the texture,
    // after which the pointer serves merely as an address to look up.
    first->destroy();
    EXPECT_TRUE(registry().contains(first));
    EXPECT_EQ(first->getRef(), 1);
    second->destroy();
    EXPECT_FALSE(registry().contains(first));
    EXPECT_EQ(registry().size(), 0u);
    EXPECT_EQ(registry().textureCacheSize(), 0u) << "a deleted texture leaves the cache";
}

TEST_F(ResourceTest, CacheKeyIncludesTheDeclaration)
{
    Texture* mipmapped = mDisplay->createTexture("a.png", Declaration(), false);
    Texture* plain = mDisplay->createTexture("a.png", withoutMipmaps(), false);
    Texture* otherFile = mDisplay->createTexture("b.png", Declaration(), false);
    EXPECT_NE(mipmapped, plain);
    EXPECT_NE(mipmapped, otherFile);
    Texture* viaDefault = mDisplay->createTexture("a.png", false);
    EXPECT_EQ(viaDefault, mipmapped) << "the short form uses the default declaration";
    // This is a second reference to mipmapped, so it has to be given back separately.
    viaDefault->destroy();
    EXPECT_EQ(registry().textureCacheSize(), 3u);
    mipmapped->destroy();
    plain->destroy();
    otherFile->destroy();
}

TEST_F(ResourceTest, UniqueRequestMakesANewTextureThatTheCacheThenAnswersWith)
{
    Texture* shared = mDisplay->createTexture("a.png", Declaration(), false);
    // The unique texture takes over the cache entry for this file and declaration. The older one
    // lives on for its holders but is no longer handed out.
    Texture* unique = mDisplay->createTexture("a.png", Declaration(), true);
    EXPECT_NE(shared, unique);
    EXPECT_EQ(unique->getRef(), 1);
    Texture* later = mDisplay->createTexture("a.png", Declaration(), false);
    EXPECT_EQ(later, unique);
    EXPECT_EQ(unique->getRef(), 2);

    // Two references are held by now, the unique request and the later one, so it takes two calls
    // to delete the texture.
    unique->destroy();
    unique->destroy();
    EXPECT_EQ(registry().textureCacheSize(), 0u) << "the entry went with the newest texture";
    Texture* fresh = mDisplay->createTexture("a.png", Declaration(), false);
    EXPECT_EQ(fresh->getRef(), 1) << "never a freed texture from the cache";
    // The older texture was never entered again, so the request above made a new one although
    // shared still exists.
    EXPECT_TRUE(registry().contains(shared));
    shared->destroy();
    fresh->destroy();
}

TEST_F(ResourceTest, ImageAndEmptyTexturesAreNeverCached)
{
    // Using the same image object twice must still give two textures; only file names are looked
    // up in the cache.
    Image image = makeSolidImage(4, 4, {0, 0, 0, 255});
    Texture* a = mDisplay->createTexture(image, Declaration());
    Texture* b = mDisplay->createTexture(image, Declaration());
    Declaration sized;
    sized.width = sized.height = 8;
    Texture* c = mDisplay->createTexture(sized);
    Texture* d = mDisplay->createTexture(sized);
    EXPECT_NE(a, b);
    EXPECT_NE(c, d);
    EXPECT_EQ(registry().textureCacheSize(), 0u);
    EXPECT_EQ(registry().size(), 4u);
    for (Texture* t : {a, b, c, d})
    {
        EXPECT_TRUE(t->isDisposed());
        EXPECT_EQ(t->getRef(), 1);
        t->destroy();
    }
}

TEST_F(ResourceTest, RedundantBindingIsSkipped)
{
    Texture* texture = liveTexture();
    mDisplay->setTexture(texture, 3);
    EXPECT_EQ(integerOf(GL_ACTIVE_TEXTURE), GL_TEXTURE3);
    EXPECT_EQ(boundOnUnit(3), int(nameOf(texture)));

    // Unbound behind the display's back: a second identical request must not touch GL.
    glBindTexture(GL_TEXTURE_2D, 0);
    mDisplay->setTexture(texture, 3);
    EXPECT_EQ(boundOnUnit(3), 0);
    texture->destroy();
}

TEST_F(ResourceTest, UnbindingAnEmptyUnitOnlySwitchesTheActiveUnit)
{
    mDisplay->setTexture(nullptr, 5);
    EXPECT_EQ(integerOf(GL_ACTIVE_TEXTURE), GL_TEXTURE5);
    // The record has to follow the switch even though no texture was bound, or later calls would
    // work on the wrong unit.
    EXPECT_EQ(registry().getActiveTextureChannel(), 5);
    EXPECT_EQ(registry().getTexture(5), nullptr);
}

TEST_F(ResourceTest, OnlyTheEightTextureUnitsCanBeUsed)
{
    Texture* texture = liveTexture();
    // -1 and 8 are the nearest numbers outside the valid range 0 to 7, and 7 is tried below as the
    // last valid one.
    for (int channel : {-1, 8, 1000})
        EXPECT_EQ(messageOf([&] { mDisplay->setTexture(texture, channel); }),
                  "Texture channel " + std::to_string(channel) + " is not one of the 8 texture units");
    EXPECT_NO_THROW(mDisplay->setTexture(texture, 7));
    EXPECT_EQ(boundOnUnit(7), int(nameOf(texture)));
    texture->destroy();
}

TEST_F(ResourceTest, UnbindingClearsTheUnitAndTheRecord)
{
    Texture* texture = liveTexture();
    mDisplay->setTexture(texture, 2);
    mDisplay->setTexture(texture, 0);
    EXPECT_EQ(registry().getTexture(2), texture);
    // The same texture is bound to two units. Unbinding one must leave the other alone, both in GL
    // and in the record.
    mDisplay->setTexture(nullptr, 2);
    EXPECT_EQ(boundOnUnit(2), 0);
    EXPECT_EQ(boundOnUnit(0), int(nameOf(texture)));
    EXPECT_EQ(registry().getTexture(2), nullptr);
    EXPECT_EQ(registry().getTexture(0), texture);
    texture->destroy();
}

TEST_F(ResourceTest, BindingRestoresADisposedTexture)
{
    Texture* texture = createImageTexture(makeSolidImage(4, 4, {1, 2, 3, 255}), Declaration());
    // The texture has only its source image so far; binding it is what creates the GL object.
    EXPECT_EQ(nameOf(texture), 0u);
    mDisplay->setTexture(texture, 1);
    EXPECT_FALSE(texture->isDisposed());
    EXPECT_NE(nameOf(texture), 0u);
    EXPECT_EQ(boundOnUnit(1), int(nameOf(texture)));
    texture->destroy();
}

TEST_F(ResourceTest, DestroyingABoundTextureForgetsItEverywhere)
{
    Texture* texture = liveTexture();
    mDisplay->setTexture(texture, 0);
    mDisplay->setTexture(texture, 4);
    // The texture is recorded on two units, and both records have to go, not just that of the
    // active unit. A record left behind would point to a deleted object.
    texture->destroy();
    EXPECT_EQ(registry().getTexture(0), nullptr);
    EXPECT_EQ(registry().getTexture(4), nullptr);
    EXPECT_EQ(boundOnUnit(4), 0);

    // Whatever address the next texture gets, binding it is never mistaken for a no-op.
    Texture* next = liveTexture();
    mDisplay->setTexture(next, 4);
    EXPECT_EQ(boundOnUnit(4), int(nameOf(next)));
    // Clears the bindings while the texture is still alive, so it can be destroyed afterwards as
    // usual.
    mDisplay->resetStates();
    EXPECT_EQ(boundOnUnit(4), 0);
    next->destroy();
}

TEST_F(ResourceTest, DestroyingWhatTheDisplayDoesNotHoldIsRefused)
{
    Texture* texture = liveTexture();
    texture->destroy();
    const size_t before = registry().size();
    // The object behind this pointer is already deleted. The display may therefore only look up
    // the address and must not touch the object before it has found it.
    mDisplay->destroy(texture);
    EXPECT_EQ(registry().size(), before);
    EXPECT_TRUE(LogCapture::containsMessage("Destroying a resource this display does not hold"));
}

TEST_F(ResourceTest, DisposeAndRestoreEveryResource)
{
    // Each texel gets its own colour, from 0 to 3 * 60 = 180 in two channels, so a flipped or
    // transposed upload would show in the comparison below.
    Image image = makeImage(4, 4, [](int x, int y) {
        return std::array<unsigned char, 4>{static_cast<unsigned char>(x * 60),
                                            static_cast<unsigned char>(y * 60), 5, 255};
    });
    // The three textures differ in where their content comes from: an image, just a size, and a
    // file. Each has to find its source again when it is restored.
    Texture* used = mDisplay->createTexture(image, withoutMipmaps());
    Declaration sized = withoutMipmaps();
    sized.width = sized.height = 8;
    Texture* neverUsed = mDisplay->createTexture(sized);
    writePng("file.png", makeSolidImage(2, 2, {0, 0, 255, 255}));
    Texture* fromFile = mDisplay->createTexture("file.png", false);
    mDisplay->setTexture(used, 0);
    // Kept here because the texture forgets its name when it is disposed.
    const GLuint usedName = nameOf(used);

    registry().disposeResources();
    EXPECT_TRUE(LogCapture::containsMessage("DisplayGLFW::disposeResources"));
    for (Texture* t : {used, neverUsed, fromFile})
        EXPECT_TRUE(t->isDisposed());
    EXPECT_FALSE(glIsTexture(usedName));
    EXPECT_EQ(registry().getTexture(0), nullptr) << "no unit records a disposed texture";

    // Restores every registered resource, including the one that was never bound or loaded before.
    registry().restoreResources();
    EXPECT_TRUE(LogCapture::containsMessage("DisplayGLFW::restoreResources"));
    for (Texture* t : {used, neverUsed, fromFile})
    {
        EXPECT_FALSE(t->isDisposed());
        EXPECT_TRUE(glIsTexture(nameOf(t)));
    }
    mDisplay->setTexture(used, 0);
    EXPECT_EQ(boundOnUnit(0), int(nameOf(used)));
    std::vector<unsigned char> texels(4 * 4 * 4);
    // Reading as BGRA gives the byte order of the image, so the 4 * 4 * 4 = 64 bytes can be
    // compared directly.
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_BYTE, texels.data());
    EXPECT_EQ(texels, std::vector<unsigned char>(image->getData(), image->getData() + texels.size()));
    mDisplay->setTexture(nullptr, 0);
    for (Texture* t : {used, neverUsed, fromFile})
        t->destroy();
}

TEST_F(ResourceTest, DisposingWithALostContextMakesNoGLCalls)
{
    Texture* texture = liveTexture();
    const GLuint name = nameOf(texture);
    // The argument says that the context is lost. GL objects are gone with their context, so the
    // texture drops its name without deleting anything.
    texture->disposeResource(true);
    EXPECT_TRUE(texture->isDisposed());
    EXPECT_EQ(nameOf(texture), 0u);
    EXPECT_TRUE(glIsTexture(name)) << "the handle is only forgotten";
    // In this test the context is still there, and the texture no longer knows the name, so the
    // test has to delete the GL object itself.
    glDeleteTextures(1, &name);
    texture->destroy();
}

TEST_F(ResourceTest, FilesAreReadThroughTheDisplaysArchive)
{
    // Loading belongs to the resource, not to its texture side; an empty texture is simply a
    // resource to call it on.
    Texture* resource = mDisplay->createTexture(withoutMipmaps());
    EXPECT_TRUE(resource->canLoad());
    EXPECT_EQ(messageOf([&] { resource->loadFile("none.txt"); }),
              "Display::Resource; File 'none.txt' could not be read");
    // The outer message names the requested file, and the archive's own message is quoted in
    // brackets as the cause.
    EXPECT_EQ(messageOf([&] { resource->loadImage("none.png", false); }),
              "Display::Resource; Could not read (or decode) image 'none.png' (am msg was "
              "'loadImage, File not found (none.png)')");
    writePng("present.png", makeSolidImage(3, 2, {0, 0, 0, 255}));
    EXPECT_EQ(resource->loadFile("present.png")->filename, "present.png");
    EXPECT_EQ(resource->loadImage("present.png", true)->getWidth(), 3);

    // The resource asks for the archive at the time of the call, so taking it away also affects
    // resources that already exist.
    mDisplay->setArchive(nullptr);
    EXPECT_FALSE(resource->canLoad());
    EXPECT_EQ(messageOf([&] { resource->loadFile("present.png"); }),
              "Display::Resource; This resource can not load files (when loading 'present.png')");
    EXPECT_EQ(messageOf([&] { resource->loadImage("present.png", false); }),
              "Display::Resource; This resource can not load files (when loading image 'present.png')");
    resource->destroy();
}

TEST_F(ResourceTest, ImageFromBytesCopiesTheCallersBuffer)
{
    writePng("bytes.png", makeSolidImage(5, 3, {1, 2, 3, 255}));
    std::ifstream stream(folderPath("bytes.png"), std::ios::binary);
    // The extra brackets around the first argument keep this from being parsed as the declaration
    // of a function.
    std::vector<kestrune::uint8> bytes((std::istreambuf_iterator<char>(stream)),
                                       std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    Texture* resource = mDisplay->createTexture(withoutMipmaps());

    Image image = resource->loadImage("bytes.png", bytes.data(), bytes.size());
    const std::vector<kestrune::uint8> untouched = bytes;
    // Overwrites and drops the caller's buffer before looking at the image. Pixels still read from
    // that buffer would no longer give the red value 3.
    std::fill(bytes.begin(), bytes.end(), 0);
    bytes.clear();
    bytes.shrink_to_fit();
    EXPECT_EQ(image->getWidth(), 5);
    EXPECT_EQ(image->getHeight(), 3);
    EXPECT_EQ(image->getData()[2], 3);

    const kestrune::uint8 junk[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(messageOf([&] { resource->loadImage("junk.png", junk, sizeof(junk)); }),
              "Display::Resource; Could not read (or decode) image 'junk.png' (am msg was "
              "'[loadPNG] Not a png-file! Header is wrong!')");
    EXPECT_EQ(junk[0], 1);
    resource->destroy();
}

TEST_F(ResourceTest, DeletingTheDisplayDeletesAndCountsWhatIsLeft)
{
    // Neither texture is kept or destroyed, so both are left for the display. One has been
    // uploaded and the other never read, and both must be counted.
    liveTexture();
    mDisplay->createTexture("never-read.png", false);
    mDisplay.reset();
    EXPECT_TRUE(LogCapture::containsMessage(
        "When destructing glfw-display, there was 2 resources not destroyed."));
}

// Caller errors that would reach a null pointer or an index outside a buffer are refused in
// every build, and what was refused leaves nothing in the display.
TEST_F(ResourceTest, CallerErrorsThrowNamingTheCallAndLeaveNothingBehind)
{
    using kestrune::display::DisplayGL;
    using kestrune::display::DisplayGLFW;
    // Valid objects for the calls that fail because of their argument. They exist before the loop,
    // so they are part of every count taken there.
    FBO* target = mDisplay->createFBO(4, 4, false);
    Shader* program = mDisplay->createShader(nullptr);
    const struct
    {
        const char* message;
        std::function<void()> call;
    } cases[] = {
        {"FBO::attach; No texture to attach", [&] { target->attach(FBO::COLOR0, nullptr); }},
        {"Display::createVBO; No vertex definition",
         [&] { mDisplay->createVBO(3, nullptr, DisplayGL::MODE_STATIC); }},
        {"Display::createIBO; Index format 0 is none of 8, 16 or 32 bits",
         [&] { mDisplay->createIBO(3, IBO::FORMAT_NONE, DisplayGL::MODE_STATIC); }},
        {"Display::createIBO; Index format 7 is none of 8, 16 or 32 bits",
         [&] { mDisplay->createIBO(3, IBO::Format(7), DisplayGL::MODE_STATIC); }},
        {"Shader::attach; No shader source to attach", [&] { program->attach(nullptr); }},
        {"Shader::setVertexAttrib; No vertex definition",
         [&] { program->setVertexAttrib(static_cast<const VertexDef*>(nullptr)); }},
        {"DisplayGL::addListener; No listener to add", [&] { mDisplay->addListener(nullptr); }},
        {"Font::Font; No display to draw on", [] { Font font(nullptr); }},
    };
    for (const auto& c : cases)
    {
        // Taken anew for each case. An object that was registered before its arguments were
        // checked would leave the count one higher.
        const size_t before = registry().size();
        EXPECT_EQ(messageOf(c.call), c.message);
        EXPECT_EQ(registry().size(), before) << c.message;
    }
    // The refused listener never joined: a key goes to no one.
    mDisplay->onKey(kestrune::display::KEY_SPACE, DisplayGLFW::INPUT_PRESS);
    mDisplay->onKey(kestrune::display::KEY_SPACE, DisplayGLFW::INPUT_RELEASE);
    // The refused calls must not have spoiled the two objects: they can still be set, reset and
    // destroyed.
    mDisplay->setFBO(target);
    mDisplay->setShader(program);
    mDisplay->resetStates();
    program->destroy();
    target->destroy();
}
