#ifndef GENERATORS_FREETYPE_FACE_H
#define GENERATORS_FREETYPE_FACE_H

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

// A FreeType library with one face read from a font file, both released together; it stands in
// for the FT_Face wherever FreeType takes one. Throws std::runtime_error when the file is no font.
class FreeTypeFace
{
public:
    explicit FreeTypeFace(const std::string& fileName);
    ~FreeTypeFace();
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    operator FT_Face() const { return mFace; }
    FT_Face operator->() const { return mFace; }

private:
    FT_Library mLibrary = nullptr;
    FT_Face mFace = nullptr;
};

#endif
