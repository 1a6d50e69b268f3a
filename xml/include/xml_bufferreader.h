#ifndef XML_BUFFERREADER_H
#define XML_BUFFERREADER_H

#include <cstddef>
#include <string>

namespace kestrune
{
namespace xml
{
// A cursor over a borrowed character buffer that counts lines and columns: a newline starts the
// next line at column 1, a carriage return counts nothing, a tab counts four columns.
class BufferReader
{
public:
    BufferReader(const char* buffer, size_t length);

    // The character howMany places ahead; throws "EOF" past the end.
    char peekChar(int howMany) const;
    char readChar();
    void skipChar(int count);
    void skipWhitespace(int unused = 0);
    // Consumes one character of a comment, where a carriage return counts one column.
    char readCommentChar();

    // Letters, digits and the characters of extra; may be empty.
    std::string readWord(const std::string& extra);
    // Up to the first stop character or the end; carriage returns dropped, tabs as four spaces.
    std::string readText(const std::string& stopChars);
    // As readText, but also stops before a newline.
    std::string readLine(const std::string& stopChars);

    bool isEof(int howMany = 0) const;
    int getLine() const { return mLine; }
    int getChar() const { return mChar; }
    int getLineMemory() const { return mLineMemory; }
    int getCharMemory() const { return mCharMemory; }
    void rememberPosition();

private:
    void advance();
    std::string readUntil(const std::string& stopChars, bool stopAtNewline);

    const char* mBuffer;
    size_t mLength;
    size_t mTell;
    int mLine;
    int mLineMemory;
    int mChar;
    int mCharMemory;
};
}
}

#endif
