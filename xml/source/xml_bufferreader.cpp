/*
 * Walks once through a borrowed buffer, keeping offset, line and column in step. peekChar throws
 * at the end, while the word and text readers simply stop there and return what they have. advance
 * moves over one character and counts it; readWord instead moves over a whole run at once. The
 * buffer must outlive the reader.
 */
#include "xml_bufferreader.h"

#include "kst_system.h"
#include "xml_chars.h"

namespace kestrune
{
namespace xml
{
namespace
{
bool isWhitespace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
}

BufferReader::BufferReader(const char* buffer, size_t length)
    : mBuffer(buffer), mLength(length), mTell(0), mLine(1), mLineMemory(-1), mChar(1), mCharMemory(-1)
{
}

char BufferReader::peekChar(int howMany) const
{
    if (isEof(howMany))
        throw Exception("EOF");
    return mBuffer[mTell + howMany];
}

char BufferReader::readChar()
{
    char c = peekChar(0);
    advance();
    return c;
}

void BufferReader::skipChar(int count)
{
    for (int i = 0; i < count; ++i)
        readChar();
}

char BufferReader::readCommentChar()
{
    char c = readChar();
    // advance counts nothing for a carriage return, so the column is made up here.
    if (c == '\r')
        ++mChar;
    return c;
}

void BufferReader::skipWhitespace(int)
{
    while (mTell < mLength && isWhitespace(mBuffer[mTell]))
        advance();
}

std::string BufferReader::readWord(const std::string& extra)
{
    // Word characters are never line ends or tabs, so each counts one column.
    size_t start = mTell;
    while (mTell < mLength && (isWordChar(mBuffer[mTell]) || extra.find(mBuffer[mTell]) != std::string::npos))
        ++mTell;
    mChar += static_cast<int>(mTell - start);
    return std::string(mBuffer + start, mTell - start);
}

std::string BufferReader::readText(const std::string& stopChars)
{
    return readUntil(stopChars, false);
}

std::string BufferReader::readLine(const std::string& stopChars)
{
    return readUntil(stopChars, true);
}

bool BufferReader::isEof(int howMany) const
{
    // A negative distance counts as past the end, so peekChar throws for it. With mLength 5 and
    // mTell 3, howMany 1 is still inside and 2 is not.
    return howMany < 0 || mTell + static_cast<size_t>(howMany) >= mLength;
}

void BufferReader::rememberPosition()
{
    mLineMemory = mLine;
    mCharMemory = mChar;
}

void BufferReader::advance()
{
    // Reads without a bounds check: the caller must have made sure that mTell is below mLength.
    switch (mBuffer[mTell])
    {
    case '\n':
        ++mLine;
        mChar = 1;
        break;
    case '\r':
        break;
    case '\t':
        mChar += 4;
        break;
    default:
        ++mChar;
        break;
    }
    ++mTell;
}

std::string BufferReader::readUntil(const std::string& stopChars, bool stopAtNewline)
{
    std::string text;
    size_t runStart = mTell;
    while (mTell < mLength)
    {
        char c = mBuffer[mTell];
        if (stopChars.find(c) != std::string::npos || (stopAtNewline && c == '\n'))
            break;
        // Ordinary characters are appended in runs, and a tab or carriage return ends a run. For
        // "ab\tc" the result is "ab", four spaces and "c".
        if (c == '\t' || c == '\r')
        {
            text.append(mBuffer + runStart, mTell - runStart);
            if (c == '\t')
                text += "    ";
            runStart = mTell + 1;
        }
        advance();
    }
    text.append(mBuffer + runStart, mTell - runStart);
    return text;
}
}
}
