/*
 * Creates GL textures from an image in memory, an image file or, with neither, zero bytes of a
 * declared size. The constructors just settle the declaration; bind() or restoreResource() builds
 * the texture through init(), which fixes the size, loadImage(), which cuts, turns or rescales the
 * pixels, and upload(), which hands them to GL. init() writes the final size back into mDecl, and
 * the later steps take it from there. A disposed texture keeps its declaration and its image or
 * file name, so the next bind() rebuilds it, without anything drawn into it since.
 */
#include "dis_texture_gl.h"

#include "am.h"
#include "dis_display.h"
#include "dis_glinclude.h"

#include <GL/glu.h>

#include <array>
#include <cassert>
#include <cstdlib>
#include <utility>
#include <vector>

namespace kestrune
{
namespace display
{
namespace
{
const char* const kNonPowerOfTwo = "GL_ARB_texture_non_power_of_two";

// A power of two has a single bit set, which value - 1 clears: 64 & 63 is 0, but 96 & 95 is 64.
// Zero and negative sizes count as no power.
bool isPowerOfTwo(int value)
{
    return value > 0 && (value & (value - 1)) == 0;
}

int nextPowerOfTwo(int value)
{
    int power = 1;
    while (power < value)
        power *= 2;
    return power;
}

size_t texelBytes(int width, int height)
{
    // Widened before multiplying, since the byte count can pass the range of int: 40000 by 20000
    // texels take 3,200,000,000 bytes.
    return (width > 0 && height > 0) ? size_t(width) * size_t(height) * 4 : 0;
}

// Puts back what the active unit had bound, so building a texture never disturbs the bindings
// the display records, even when the build throws half-way.
class BindingKeeper
{
public:
    BindingKeeper()
    {
        for (size_t i = 0; i < kTargets.size(); ++i)
            glGetIntegerv(kQueries[i], &mNames[i]);
        GL_REPORT_ERROR(__FILE__, __LINE__, "glGetIntegerv(GL_TEXTURE_BINDING_*)");
    }
    ~BindingKeeper()
    {
        // Runs when something threw before restore() was reached; it does no error check, as a
        // second exception during unwinding would end the program.
        if (!mRestored)
            rebind();
    }
    BindingKeeper(const BindingKeeper&) = delete;
    BindingKeeper& operator=(const BindingKeeper&) = delete;

    void restore()
    {
        rebind();
        GL_REPORT_ERROR(__FILE__, __LINE__, "glBindTexture (previous bindings)");
    }

private:
    void rebind()
    {
        mRestored = true;
        for (size_t i = 0; i < kTargets.size(); ++i)
            glBindTexture(kTargets[i], GLuint(mNames[i]));
    }

    // Each entry pairs with the one at the same index in kQueries and mNames; a new target needs
    // all three extended.
    static constexpr std::array<GLenum, 4> kTargets = {GL_TEXTURE_1D, GL_TEXTURE_2D, GL_TEXTURE_3D,
                                                       GL_TEXTURE_CUBE_MAP};
    static constexpr std::array<GLenum, 4> kQueries = {GL_TEXTURE_BINDING_1D, GL_TEXTURE_BINDING_2D,
                                                       GL_TEXTURE_BINDING_3D,
                                                       GL_TEXTURE_BINDING_CUBE_MAP};
    std::array<GLint, 4> mNames{};
    bool mRestored = false;
};

GLint wrapMode(int repeatMode, int axis)
{
    return (repeatMode & axis) ? GL_REPEAT : GL_CLAMP_TO_EDGE;
}

// Returns 0 for a pair without a GL format, such as CHAN_RGB with FORMAT_UINT24 or CHAN_DEPTH with
// FORMAT_UINT8; initDecl() turns that into an exception. FORMAT_HDR shares the 16-bit integer
// formats.
GLenum formatFor(Texture::Channels channels, Texture::ChannelFormat format)
{
    switch (channels)
    {
    case Texture::CHAN_RGB:
        switch (format)
        {
        case Texture::FORMAT_UINT8: return GL_RGB8;
        case Texture::FORMAT_UINT16:
        case Texture::FORMAT_HDR: return GL_RGB16;
        case Texture::FORMAT_F16: return GL_RGB16F_ARB;
        case Texture::FORMAT_F32: return GL_RGB32F_ARB;
        default: return 0;
        }
    case Texture::CHAN_RGBA:
        switch (format)
        {
        case Texture::FORMAT_UINT8: return GL_RGBA8;
        case Texture::FORMAT_UINT16:
        case Texture::FORMAT_HDR: return GL_RGBA16;
        case Texture::FORMAT_F16: return GL_RGBA16F_ARB;
        case Texture::FORMAT_F32: return GL_RGBA32F_ARB;
        default: return 0;
        }
    case Texture::CHAN_LA:
        switch (format)
        {
        case Texture::FORMAT_UINT8: return GL_LUMINANCE8_ALPHA8;
        case Texture::FORMAT_UINT16:
        case Texture::FORMAT_HDR: return GL_LUMINANCE16_ALPHA16;
        case Texture::FORMAT_F16: return GL_LUMINANCE_ALPHA16F_ARB;
        case Texture::FORMAT_F32: return GL_LUMINANCE_ALPHA32F_ARB;
        default: return 0;
        }
    case Texture::CHAN_DEPTH:
        switch (format)
        {
        case Texture::FORMAT_UINT16: return GL_DEPTH_COMPONENT16;
        case Texture::FORMAT_UINT24: return GL_DEPTH_COMPONENT24;
        case Texture::FORMAT_UINT32: return GL_DEPTH_COMPONENT32;
        default: return 0;
        }
    default:
        return 0;
    }
}

GLenum targetFor(Texture::Target target)
{
    switch (target)
    {
    case Texture::TARGET_1D: return GL_TEXTURE_1D;
    case Texture::TARGET_2D: return GL_TEXTURE_2D;
    case Texture::TARGET_3D: return GL_TEXTURE_3D;
    case Texture::TARGET_CUBE: return GL_TEXTURE_CUBE_MAP;
    default: assert(false); return 0;
    }
}
}

Texture_GL::Texture_GL(DisplayGL* display, const TextureDeclaration& decl)
    : Texture(display), mTargetGL(0), mFormatGL(0), mTexture(0)
{
    initDecl(decl);
}

Texture_GL::Texture_GL(DisplayGL* display, const std::string& fileName, const TextureDeclaration& decl)
    : Texture(display), mRestoreFilename(fileName), mTargetGL(0), mFormatGL(0), mTexture(0)
{
    initDecl(decl);
}

Texture_GL::Texture_GL(DisplayGL* display, const am::Image& image, const TextureDeclaration& decl)
    : Texture(display), mRestoreImage(image), mTargetGL(0), mFormatGL(0), mTexture(0)
{
    initDecl(decl);
}

Texture_GL::~Texture_GL()
{
    if (!mDisposed && mTexture != 0)
        glDeleteTextures(1, &mTexture);
}

// Fills in the defaults before the GL values are looked up, so an all-default declaration becomes
// GL_TEXTURE_2D with GL_RGBA8. No GL object exists yet, so a rejected format leaves nothing to
// free.
void Texture_GL::initDecl(const TextureDeclaration& decl)
{
    mDecl = decl;
    if (mDecl.target == TARGET_DEFAULT)
        mDecl.target = TARGET_2D;
    if (mDecl.channelFormat == FORMAT_DEFAULT)
        mDecl.channelFormat = FORMAT_UINT8;
    if (mDecl.channelType == CHAN_DEFAULT)
        mDecl.channelType = CHAN_RGBA;
    mTargetGL = targetFor(mDecl.target);
    mFormatGL = formatFor(mDecl.channelType, mDecl.channelFormat);
    if (mFormatGL == 0)
        throw Exception("Unknown mFormatGL for texture");
}

void Texture_GL::disposeResource(bool contextLost)
{
    assert(!mDisposed);
    if (!contextLost)
    {
        glDeleteTextures(1, &mTexture);
        GL_REPORT_ERROR(__FILE__, __LINE__, "glDeleteTextures");
    }
    mTexture = 0;
    mDisposed = true;
}

// The image in memory wins over the file, and a file is read again at each restore since the
// loaded image is not kept. With neither, init() gets a null image and makes a zero-filled
// texture. mDisposed changes last, so a failed build leaves the texture disposed.
void Texture_GL::restoreResource()
{
    assert(mDisposed);
    am::Image image = mRestoreImage;
    if (image.isNull() && !mRestoreFilename.empty())
        image = Resource::loadImage(mRestoreFilename, false);
    assert(mDecl.target != Texture::TARGET_CUBE);
    init(image);
    mDisposed = false;
}

void Texture_GL::init(const am::Image& image)
{
    // Errors left by earlier GL calls are reported here; otherwise the glGetError() in upload()
    // would blame them on this texture.
    GL_REPORT_ERROR(__FILE__, __LINE__, "Checking status");
    const bool isFloat = mDecl.channelFormat == FORMAT_F16 || mDecl.channelFormat == FORMAT_F32;
    if (isFloat && !mDisplay->hasExtension("GL_ARB_texture_float"))
        throw Exception("OpenGL does not support float-textures on this computer!");

    const bool oneDimensional = mDecl.target == TARGET_1D;
    bool columnAsRow = false;
    if (oneDimensional)
        mDecl.height = 1;
    if (!image.isNull())
    {
        int regionWidth = image->getWidth();
        int regionHeight = image->getHeight();
        if (regionWidth <= 0 || regionHeight <= 0)
            throw Exception("Could not construct gl-image for '%s' of size %dx%d.", describedName().c_str(),
                            regionWidth, regionHeight);
        if (oneDimensional)
        {
            if (regionWidth != 1 && regionHeight != 1)
                throw Exception("Loaded 1d-texture but both dimensions are non-1!");
            // A 1x256 image is one column: the swap makes it a 256x1 row, and loadImage() is told
            // to exchange the axes. A 1x1 image takes this way too, with no change to its pixel.
            columnAsRow = regionWidth == 1;
            if (columnAsRow)
                std::swap(regionWidth, regionHeight);
        }
        // -1 means take the image's size. It is overwritten, so later restores keep this size and
        // rescale an image that has come to differ.
        if (mDecl.width == -1)
            mDecl.width = regionWidth;
        if (mDecl.height == -1)
            mDecl.height = regionHeight;
        // Without the extension a 300x200 image gets a 512x256 texture and loadImage() stretches
        // it. With mipmaps this is skipped, as the GLU mipmap builders scale to powers of two
        // themselves.
        if (!mDecl.useMipmaps && (!isPowerOfTwo(mDecl.width) || !isPowerOfTwo(mDecl.height)) &&
            !mDisplay->hasExtension(kNonPowerOfTwo))
        {
            mDecl.width = nextPowerOfTwo(mDecl.width);
            mDecl.height = nextPowerOfTwo(mDecl.height);
        }
    }
    else
    {
        // With no image there is no size to fall back on, so both must be declared. An unsupported
        // size is refused here, not rounded up, so the caller gets the declared size or an
        // exception.
        assert(mDecl.width != -1 && mDecl.height != -1);
        if ((!isPowerOfTwo(mDecl.width) || !isPowerOfTwo(mDecl.height)) &&
            !mDisplay->hasExtension(kNonPowerOfTwo))
            throw Exception("OpenGL does not support non-power-of-2-textures on this computer!");
    }

    BindingKeeper keeper;
    glGenTextures(1, &mTexture);
    GL_REPORT_ERROR(__FILE__, __LINE__, "glGenTextures");
    try
    {
        glBindTexture(mTargetGL, mTexture);
        GL_REPORT_ERROR(__FILE__, __LINE__, "glBindTexture");
        if (image.isNull())
            loadImage(image, mTargetGL, mFormatGL, 0, 0, 0, 0, false);
        else
            loadImage(image, mTargetGL, mFormatGL, 0, 0, image->getWidth() - 1, image->getHeight() - 1,
                      columnAsRow);
        glTexParameteri(mTargetGL, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        GL_REPORT_ERROR(__FILE__, __LINE__, "glTexParameteri(GL_TEXTURE_MAG_FILTER)");
        // The mipmap filter needs the full chain of levels that upload() builds; with a single
        // level GL would treat the texture as incomplete.
        glTexParameteri(mTargetGL, GL_TEXTURE_MIN_FILTER,
                        mDecl.useMipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        GL_REPORT_ERROR(__FILE__, __LINE__, "glTexParameteri(GL_TEXTURE_MIN_FILTER)");
        glTexParameteri(mTargetGL, GL_TEXTURE_WRAP_S, wrapMode(mDecl.repeatMode, REPEAT_X));
        GL_REPORT_ERROR(__FILE__, __LINE__, "glTexParameteri(GL_TEXTURE_WRAP_S)");
        glTexParameteri(mTargetGL, GL_TEXTURE_WRAP_T, wrapMode(mDecl.repeatMode, REPEAT_Y));
        GL_REPORT_ERROR(__FILE__, __LINE__, "glTexParameteri(GL_TEXTURE_WRAP_T)");
        glTexParameteri(mTargetGL, GL_TEXTURE_WRAP_R, wrapMode(mDecl.repeatMode, REPEAT_Z));
        GL_REPORT_ERROR(__FILE__, __LINE__, "glTexParameteri(GL_TEXTURE_WRAP_R)");
    }
    catch (...)
    {
        // Deleting a bound texture resets its binding to 0, and the keeper puts the earlier one
        // back as the exception leaves.
        glDeleteTextures(1, &mTexture);
        mTexture = 0;
        throw;
    }
    keeper.restore();
}

// Reads the region from (x0, y0) to (x1, y1), both corners included. Corners in descending order
// mirror the region: x0 = 3 and x1 = 0 reads columns 3, 2, 1, 0. flip exchanges the axes, so 2
// columns by 3 rows become 3 by 2. The result is stretched if it does not match the size in mDecl.
void Texture_GL::loadImage(const am::Image& image, unsigned target, unsigned format, int x0, int y0,
                           int x1, int y1, bool flip)
{
    const int width = mDecl.width;
    const int height = mDecl.height;
    if (image.isNull())
    {
        const std::vector<unsigned char> black(texelBytes(width, height), 0);
        upload(target, format, black.data());
        return;
    }

    const int imageWidth = image->getWidth();
    const int imageHeight = image->getHeight();
    assert(x0 >= 0 && x1 >= 0 && x0 < imageWidth && x1 < imageWidth);
    assert(y0 >= 0 && y1 >= 0 && y0 < imageHeight && y1 < imageHeight);
    const int columns = std::abs(x1 - x0) + 1;
    const int rows = std::abs(y1 - y0) + 1;
    const int regionWidth = flip ? rows : columns;
    const int regionHeight = flip ? columns : rows;
    const bool wholeImage = x0 == 0 && y0 == 0 && columns == imageWidth && rows == imageHeight &&
                            x1 >= x0 && y1 >= y0 && !flip;
    if (wholeImage && regionWidth == width && regionHeight == height)
    {
        upload(target, format, image->getData());
        return;
    }

    const int stepX = x1 >= x0 ? 1 : -1;
    const int stepY = y1 >= y0 ? 1 : -1;
    const unsigned char* source = image->getData();
    std::vector<unsigned char> region(texelBytes(regionWidth, regionHeight));
    for (int y = 0; y < regionHeight; ++y)
        for (int x = 0; x < regionWidth; ++x)
        {
            // With flip, the target's x walks down the source. For the 1x256 column, y stays 0, so
            // sourceX is 0 and sourceY runs from 0 to 255.
            const int sourceX = x0 + (flip ? y : x) * stepX;
            const int sourceY = y0 + (flip ? x : y) * stepY;
            // Rows are stored one after the other at 4 bytes a pixel: pixel (2, 1) of a 16-wide
            // image starts at byte (16 + 2) * 4 = 72.
            const unsigned char* from = source + (size_t(sourceY) * imageWidth + sourceX) * 4;
            unsigned char* to = region.data() + (size_t(y) * regionWidth + x) * 4;
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            to[3] = from[3];
        }
    if (regionWidth == width && regionHeight == height)
    {
        upload(target, format, region.data());
        return;
    }

    KST_LOG("warning", "display", "Warning: Manually rescaling picture '%s'!", mRestoreFilename.c_str());
    std::vector<unsigned char> scaled(texelBytes(width, height));
    // GL_RGBA just tells GLU there are four channels; in and out use the same order, so the BGRA
    // that upload() expects is kept.
    const GLint result = gluScaleImage(GL_RGBA, regionWidth, regionHeight, GL_UNSIGNED_BYTE,
                                       region.data(), width, height, GL_UNSIGNED_BYTE, scaled.data());
    if (result != 0)
        throw Exception("Error %s when scaling image",
                        reinterpret_cast<const char*>(gluErrorString(GLenum(result))));
    upload(target, format, scaled.data());
}

// data must hold width * height * 4 bytes by the size in mDecl, in BGRA order, and the texture
// must already be bound to target.
void Texture_GL::upload(unsigned target, unsigned format, const unsigned char* data)
{
    GLint result = 0;
    if (target == GL_TEXTURE_1D && mDecl.useMipmaps)
        result = gluBuild1DMipmaps(target, GLint(format), mDecl.width, GL_BGRA, GL_UNSIGNED_BYTE, data);
    else if (target == GL_TEXTURE_1D)
        glTexImage1D(target, 0, GLint(format), mDecl.width, 0, GL_BGRA, GL_UNSIGNED_BYTE, data);
    else if (mDecl.useMipmaps)
        result = gluBuild2DMipmaps(target, GLint(format), mDecl.width, mDecl.height, GL_BGRA,
                                   GL_UNSIGNED_BYTE, data);
    else
        glTexImage2D(target, 0, GLint(format), mDecl.width, mDecl.height, 0, GL_BGRA,
                     GL_UNSIGNED_BYTE, data);
    // Both paths: GLU reports bad arguments itself, but the GL calls it makes fail silently.
    const GLenum error = glGetError();
    if (result != 0 || error != GL_NO_ERROR)
        throw Exception("Could not construct gl-image for '%s' of size %dx%d.", describedName().c_str(),
                        mDecl.width, mDecl.height);
}

std::string Texture_GL::describedName() const
{
    return mRestoreFilename.empty() ? std::string("unknown") : mRestoreFilename;
}

// Works on the texture bound to mTargetGL, so bind() this one first. Call it after changing level
// 0, as the smaller levels do not follow by themselves.
void Texture_GL::updateMipmaps()
{
    assert(!mDisposed);
    assert(mDecl.useMipmaps);
    glGenerateMipmapEXT(mTargetGL);
    GL_REPORT_ERROR(__FILE__, __LINE__, "glGenerateMipmapEXT");
}

const Texture::TextureDeclaration& Texture_GL::getDeclaration() const
{
    return mDecl;
}

void Texture_GL::bind()
{
    // init() puts the earlier bindings back, so the texture has to be bound here even right after
    // a restore.
    if (mDisposed)
        restoreResource();
    glBindTexture(mTargetGL, mTexture);
    GL_REPORT_ERROR(__FILE__, __LINE__, "glBindTexture");
}

void Texture_GL::unbind()
{
    glBindTexture(mTargetGL, 0);
    GL_REPORT_ERROR(__FILE__, __LINE__, "glBindTexture(0)");
}

unsigned Texture_GL::getTextureName() const
{
    return mTexture;
}

unsigned Texture_GL::getTargetGL() const
{
    return mTargetGL;
}

unsigned Texture_GL::getFormatGL() const
{
    return mFormatGL;
}
}
}
