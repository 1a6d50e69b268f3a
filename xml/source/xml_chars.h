#ifndef XML_CHARS_H
#define XML_CHARS_H

namespace kestrune
{
namespace xml
{
// The characters of a word in every reader rule: ASCII letters and digits, nothing locale-bound.
inline bool isWordChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
}
}

#endif
