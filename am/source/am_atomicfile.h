#ifndef AM_ATOMICFILE_H
#define AM_ATOMICFILE_H

#include <cstddef>
#include <string>

namespace kestrune
{
namespace am
{
// Stores pLength bytes under pTarget through a temporary file in the same folder and a
// rename, so pTarget is either the old file or the complete new one. On failure errno tells
// why (ENOENT: a folder is missing). Safe to call from several threads.
bool replaceFileAtomically(const std::string& pTarget, const unsigned char* pData, size_t pLength);
}
}

#endif
