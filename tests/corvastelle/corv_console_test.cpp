/*
 * Checks how a log record becomes one line of text, and that the line gets through to the file
 * without waiting for the buffer to fill. The first test compares formatted strings; the second
 * writes through a real stream.
 */
#include "corv_console.h"

#include <gtest/gtest.h>

#include <cstdio>

using kestrune::LogData;
using kestrune::corvastelle::formatLogLine;

TEST(LogLine, FormatsTypeFunctionMessageAndPlace)
{
    struct Case
    {
        const char* file;
        const char* function;
        const char* message;
        const char* expected;
    };
    // The place keeps only what follows the last slash, backslash or drive colon, so "dir/" leaves
    // an empty name. The prefix "kestrune::" is dropped only at the very start of the function.
    // Percent signs and line breaks in a message pass through unchanged.
    const Case cases[] = {
        {"corv_main.cpp", "run", "started", "[log][run], started (corv_main.cpp:42)\n"},
        {"/work/src/dis_display.cpp", "open", "x", "[log][open], x (dis_display.cpp:42)\n"},
        {"C:\\src\\win\\am_file.cpp", "read", "x", "[log][read], x (am_file.cpp:42)\n"},
        {"C:am_file.cpp", "read", "x", "[log][read], x (am_file.cpp:42)\n"},
        {"dir/", "f", "x", "[log][f], x (:42)\n"},
        {"a.cpp", "kestrune::xml::XmlParser::parse", "x", "[log][xml::XmlParser::parse], x (a.cpp:42)\n"},
        {"a.cpp", "kestrune::", "x", "[log][], x (a.cpp:42)\n"},
        {"a.cpp", "other::kestrune::f", "x", "[log][other::kestrune::f], x (a.cpp:42)\n"},
        {"a.cpp", "kestrun", "x", "[log][kestrun], x (a.cpp:42)\n"},
        {"a.cpp", "f", "100% done %s", "[log][f], 100% done %s (a.cpp:42)\n"},
        {"a.cpp", "f", "two\n", "[log][f], two\n (a.cpp:42)\n"},
    };
    for (const Case& c : cases)
    {
        LogData data{"log", c.message, c.file, c.function, "app", 42};
        EXPECT_EQ(formatLogLine(data), c.expected) << c.file << " " << c.function;
    }
}

TEST(LogLine, EachLineReachesTheStreamAtOnce)
{
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    // A large buffer would hold the line back without the flush.
    static char buffer[1 << 16];
    std::setvbuf(stream, buffer, _IOFBF, sizeof(buffer));
    LogData data{"error", "the end", "kst_system.cpp", "Exception", "system", 7};
    kestrune::corvastelle::writeLogLine(stream, data);

    // Opening the descriptor's /proc entry gives a second handle with its own position at the
    // start, so the text is read while the writer is still open.
    std::FILE* reader = std::fopen(("/proc/self/fd/" + std::to_string(fileno(stream))).c_str(), "r");
    ASSERT_NE(reader, nullptr);
    char text[128] = {};
    size_t got = std::fread(text, 1, sizeof(text) - 1, reader);
    std::fclose(reader);
    std::fclose(stream);
    EXPECT_EQ(std::string(text, got), "[error][Exception], the end (kst_system.cpp:7)\n");
}
