/*
 * Checks how a character reader over a pointer and a length counts lines and columns, and what its
 * word, text, line and whitespace reads consume. The tests build fresh readers, move them forward,
 * then look at the returned text, the next character and the position. Peeking leaves the position
 * alone while reads and skips move it, so the order of calls within a test matters.
 */
#include "xml_bufferreader.h"

#include <gtest/gtest.h>

#include "xml_test_helpers.h"

using kestrune::xml::BufferReader;
using kestrune::xml::test::errorOf;

namespace
{
// The reader gets a bare pointer, so callers keep the string in a named variable or case table
// that outlives it.
BufferReader readerOver(const std::string& text)
{
    return BufferReader(text.data(), text.size());
}
}

TEST(BufferReader, StartsAtLineOneColumnOneWithNothingRemembered)
{
    std::string text = "ab";
    BufferReader reader = readerOver(text);
    EXPECT_EQ(reader.getLine(), 1);
    EXPECT_EQ(reader.getChar(), 1);
    EXPECT_EQ(reader.getLineMemory(), -1);
    EXPECT_EQ(reader.getCharMemory(), -1);
    reader.skipChar(1);
    reader.rememberPosition();
    EXPECT_EQ(reader.getLineMemory(), 1);
    EXPECT_EQ(reader.getCharMemory(), 2);
}

TEST(BufferReader, ColumnRulesForEveryKindOfCharacter)
{
    struct Case
    {
        std::string text;
        int line;
        int column;
    };
    // A tab adds four columns, a carriage return none, and a newline restarts at column 1. So
    // "x\t\ty" ends at 1 + 1 + 4 + 4 + 1 = 11.
    const Case cases[] = {
        {"abc", 1, 4},       {"\t<a>", 1, 8}, {"a\nb", 2, 2}, {"a\r\nb", 2, 2},
        {"\r\r", 1, 1},      {"\n\n\t", 3, 5}, {"x\t\ty", 1, 11},
    };
    for (const Case& c : cases)
    {
        BufferReader reader = readerOver(c.text);
        reader.skipChar(static_cast<int>(c.text.size()));
        EXPECT_EQ(reader.getLine(), c.line) << c.text;
        EXPECT_EQ(reader.getChar(), c.column) << c.text;
        EXPECT_TRUE(reader.isEof());
    }
}

TEST(BufferReader, PeekReadAndSkipThrowEofAtTheEnd)
{
    std::string text = "xy";
    BufferReader reader = readerOver(text);
    EXPECT_EQ(reader.peekChar(1), 'y');
    EXPECT_EQ(errorOf([&] { reader.peekChar(2); }), "EOF");
    EXPECT_EQ(reader.readChar(), 'x');
    EXPECT_EQ(reader.getChar(), 2);
    // Only 'y' is left, so a skip of two consumes it before throwing: a failed skip still moves
    // the reader.
    EXPECT_EQ(errorOf([&] { reader.skipChar(2); }), "EOF");
    EXPECT_TRUE(reader.isEof());
    EXPECT_EQ(errorOf([&] { reader.readChar(); }), "EOF");
}

TEST(BufferReader, ReadsOnlyTheGivenLengthWithoutTerminator)
{
    // Letters follow the given length, so a reader running past it would return "abcd".
    const char buffer[] = {'a', 'b', 'c', 'd'};
    BufferReader reader(buffer, 2);
    EXPECT_EQ(reader.readWord(""), "ab");
    EXPECT_TRUE(reader.isEof());
}

TEST(BufferReader, WordsTakeLettersDigitsAndExtraCharacters)
{
    struct Case
    {
        std::string text;
        std::string extra;
        std::string word;
        char next;
    };
    // Underscores and non-ASCII bytes end a word. When one comes first, the word is empty and
    // nothing is consumed.
    const Case cases[] = {
        {"abc12 x", "", "abc12", ' '},
        {"ns:item/", ":", "ns:item", '/'},
        {"ns:item/", "", "ns", ':'},
        {"xml>?", ">", "xml>", '?'},
        {"_x", "", "", '_'},
        {"\xc3\xa9t\xc3\xa9", "", "", '\xc3'},
    };
    for (const Case& c : cases)
    {
        BufferReader reader = readerOver(c.text);
        EXPECT_EQ(reader.readWord(c.extra), c.word) << c.text;
        EXPECT_EQ(reader.peekChar(0), c.next) << c.text;
    }
    std::string atEnd = "end";
    BufferReader reader = readerOver(atEnd);
    EXPECT_EQ(reader.readWord(""), "end");
    EXPECT_EQ(reader.readWord(""), "");
}

TEST(BufferReader, TextDropsCarriageReturnsAndExpandsTabs)
{
    std::string text = "a\r\n\tb c<d";
    BufferReader reader = readerOver(text);
    EXPECT_EQ(reader.readText("<"), "a\n    b c");
    EXPECT_EQ(reader.peekChar(0), '<');
    EXPECT_EQ(reader.getLine(), 2);
    EXPECT_EQ(reader.getChar(), 8);

    std::string unterminated = "tail";
    BufferReader toEnd = readerOver(unterminated);
    EXPECT_EQ(toEnd.readText("<"), "tail");
    EXPECT_TRUE(toEnd.isEof());
}

TEST(BufferReader, LineStopsBeforeANewline)
{
    std::string text = "a\tb\nc'";
    BufferReader reader = readerOver(text);
    EXPECT_EQ(reader.readLine("'"), "a    b");
    EXPECT_EQ(reader.peekChar(0), '\n');
    EXPECT_EQ(reader.getChar(), 7);
}

TEST(BufferReader, WhitespaceSkipStopsAtTheEndWithoutError)
{
    std::string text = " \t\r\n ";
    BufferReader reader = readerOver(text);
    reader.skipWhitespace();
    EXPECT_TRUE(reader.isEof());
    EXPECT_EQ(reader.getLine(), 2);
    EXPECT_EQ(reader.getChar(), 2);
}
