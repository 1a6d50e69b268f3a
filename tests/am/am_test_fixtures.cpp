/*
 * Builds test data in memory or under /tmp: plain files, file handles, PNG and JPEG images, and
 * zip archives. The image makers return encoded bytes, which a test can wrap with makeFile or
 * store with writeBytes, while makeZip writes straight to a path. The two folder classes act in
 * their constructors and undo it in their destructors, so the order of declaration in a test
 * decides the order of clean-up.
 */
#include "am_test_fixtures.h"

#include <jpeglib.h>
#include <minizip/zip.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace kestrune
{
namespace test
{
TempDir::TempDir()
{
    // mkdtemp replaces the X characters in place, so this must be a writable array, and mPath can
    // be taken from it only after the call.
    char pattern[] = "/tmp/am_test_XXXXXX";
    if (!mkdtemp(pattern))
        throw std::runtime_error("mkdtemp failed");
    mPath = std::string(pattern) + "/";
}

TempDir::~TempDir()
{
    // With an error_code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(mPath, ignored);
}

// The old folder is saved before the body changes it. If the change throws, the destructor does
// not run and there is nothing to restore.
WorkingDirectory::WorkingDirectory(const std::string& pPath) : mPrevious(std::filesystem::current_path())
{
    std::filesystem::current_path(pPath);
}

WorkingDirectory::~WorkingDirectory()
{
    std::error_code ignored;
    std::filesystem::current_path(mPrevious, ignored);
}

void writeBytes(const std::string& pPath, const Bytes& pBytes)
{
    std::ofstream out(pPath, std::ios::binary);
    out.write(reinterpret_cast<const char*>(pBytes.data()), static_cast<std::streamsize>(pBytes.size()));
    // Also catches a failed open, which leaves the stream in a failed state.
    if (!out)
        throw std::runtime_error("cannot write " + pPath);
}

Bytes readBytes(const std::string& pPath)
{
    // A file that cannot be opened gives an empty result, not an exception.
    std::ifstream in(pPath, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes textBytes(const std::string& pText)
{
    return Bytes(pText.begin(), pText.end());
}

am::File makeFile(const std::string& pName, const Bytes& pBytes)
{
    am::FileStructure* structure = new am::FileStructure;
    structure->filename = pName;
    structure->length = static_cast<long>(pBytes.size());
    structure->data = new unsigned char[pBytes.size() + 1];
    std::copy(pBytes.begin(), pBytes.end(), structure->data);
    return am::File(structure);
}

// Goes by the stored length, so zero bytes inside the data are kept. The handle must not be null.
std::string contentOf(const am::File& pFile)
{
    return std::string(reinterpret_cast<const char*>(pFile->data), static_cast<size_t>(pFile->length));
}

namespace
{
void appendToBytes(png_structp pPng, png_bytep pData, png_size_t pLength)
{
    Bytes* out = static_cast<Bytes*>(png_get_io_ptr(pPng));
    out->insert(out->end(), pData, pData + pLength);
}

int channelsOf(int pColorType)
{
    switch (pColorType)
    {
    case PNG_COLOR_TYPE_RGB:
        return 3;
    case PNG_COLOR_TYPE_RGBA:
        return 4;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    default:
        return 1;
    }
}
}

Bytes makePng(int pWidth, int pHeight, int pColorType, int pBitDepth, const Bytes& pSamples, bool pInterlaced)
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here, so the target is set before the calls that
    // write.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng failed to write a fixture");
    }
    png_set_write_fn(png, &out, appendToBytes, nullptr);
    png_set_IHDR(png, info, png_uint_32(pWidth), png_uint_32(pHeight), pBitDepth, pColorType,
                 pInterlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_color palette[256];
    if (pColorType == PNG_COLOR_TYPE_PALETTE)
    {
        // A depth of 4 gives 16 entries, grey levels 0 to 15.
        int entries = 1 << pBitDepth;
        for (int i = 0; i < entries; ++i)
            palette[i] = png_color{png_byte(i), png_byte(i), png_byte(i)};
        png_set_PLTE(png, info, palette, entries);
    }
    png_write_info(png, info);
    // Rounds up to whole bytes: 5 grey pixels of 2 bits need 10 bits, and (10 + 7) / 8 gives 2
    // bytes.
    size_t rowBytes = (size_t(pWidth) * channelsOf(pColorType) * pBitDepth + 7) / 8;
    // Seven passes for Adam7, otherwise one. Full rows are handed over in each pass, and libpng
    // picks the pixels that belong to it.
    int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < pHeight; ++y)
            png_write_row(png, pSamples.data() + size_t(y) * rowBytes);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes makeJpeg(int pWidth, int pHeight, const Bytes& pRgb, int pQuality)
{
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long length = 0;
    // Starting from a null buffer, libjpeg allocates and grows its own. Pointer and length are
    // final only after jpeg_finish_compress, and the caller frees the buffer.
    jpeg_mem_dest(&info, &buffer, &length);
    info.image_width = JDIMENSION(pWidth);
    info.image_height = JDIMENSION(pHeight);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, which must be set first, and they reset the quality,
    // which must be set after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, pQuality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height)
    {
        JSAMPROW row = const_cast<unsigned char*>(pRgb.data()) + size_t(info.next_scanline) * pWidth * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes out(buffer, buffer + length);
    std::free(buffer);
    return out;
}

void makeZip(const std::string& pPath, const std::vector<ZipEntry>& pEntries)
{
    // Replaces an archive already at this path, so a test can rebuild one.
    zipFile zip = zipOpen(pPath.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        throw std::runtime_error("cannot create " + pPath);
    for (const ZipEntry& entry : pEntries)
    {
        zip_fileinfo info;
        std::memset(&info, 0, sizeof(info));
        int method = entry.compressed ? Z_DEFLATED : 0;
        if (zipOpenNewFileInZip(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                                Z_DEFAULT_COMPRESSION) != ZIP_OK ||
            zipWriteInFileInZip(zip, entry.content.data(), unsigned(entry.content.size())) != ZIP_OK ||
            zipCloseFileInZip(zip) != ZIP_OK)
            throw std::runtime_error("cannot add " + entry.name);
    }
    if (zipClose(zip, nullptr) != ZIP_OK)
        throw std::runtime_error("cannot close " + pPath);
}
}
}
