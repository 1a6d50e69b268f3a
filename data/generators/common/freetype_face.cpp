/*
 * Opens a FreeType library and the first face of a font file, and releases the face before its
 * library.
 */
#include "freetype_face.h"

#include <stdexcept>

FreeTypeFace::FreeTypeFace(const std::string& fileName)
{
    if (FT_Init_FreeType(&mLibrary) != 0)
        throw std::runtime_error("could not start FreeType");
    if (FT_New_Face(mLibrary, fileName.c_str(), 0, &mFace) != 0)
    {
        // The destructor does not run when the constructor throws, so the library is released
        // here.
        FT_Done_FreeType(mLibrary);
        throw std::runtime_error("could not open font '" + fileName + "'");
    }
}

FreeTypeFace::~FreeTypeFace()
{
    FT_Done_Face(mFace);
    FT_Done_FreeType(mLibrary);
}
