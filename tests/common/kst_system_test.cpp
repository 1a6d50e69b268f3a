/*
 * Tests the logging macro, the exception class built on it, and the basic types. Messages go
 * through KST_LOG or an Exception constructor and are then read back from LogCapture, so the tests
 * that count records need an empty capture when they start. The length limits are checked
 * separately for the log and for the exception text, since they differ.
 */
#include "kst_system.h"

#include <gtest/gtest.h>

#include <string>

#include "kst_test_log.h"

using kestrune::Exception;
using kestrune::test::LogCapture;

TEST(Logging, RecordCarriesEveryField)
{
    // Must stay directly above the KST_LOG call, whose line it predicts.
    int line = __LINE__ + 1;
    KST_LOG("warning", "app", "value %d of %s", 7, "seven");
    ASSERT_EQ(LogCapture::records().size(), 1u);
    const auto& record = LogCapture::records()[0];
    EXPECT_EQ(record.type, "warning");
    EXPECT_EQ(record.domain, "app");
    EXPECT_EQ(record.message, "value 7 of seven");
    EXPECT_EQ(record.line, line);
    // googletest places the body of a TEST in a method of this name.
    EXPECT_EQ(record.function, "TestBody");
    EXPECT_NE(record.file.find("kst_system_test.cpp"), std::string::npos);
}

// Tries lengths on both sides of the limit: 2047 characters pass whole, and 2048 lose one.
TEST(Logging, MessageIsCutAt2047Characters)
{
    struct Case
    {
        size_t length;
        size_t expected;
    };
    for (Case c : {Case{2046, 2046}, Case{2047, 2047}, Case{2048, 2047}, Case{5000, 2047}})
    {
        // Drops the record of the previous case, so the count of 1 holds for each.
        LogCapture::clear();
        std::string text(c.length, 'x');
        KST_LOG("log", "app", "%s", text.c_str());
        ASSERT_EQ(LogCapture::records().size(), 1u);
        EXPECT_EQ(LogCapture::records()[0].message.size(), c.expected) << "input length " << c.length;
    }
}

// Text that came in as an argument must not be formatted a second time, or its percent signs would
// be read as conversions.
TEST(Logging, PercentInArgumentsReachesTheHookAsText)
{
    KST_LOG("log", "app", "no arguments");
    KST_LOG("log", "app", "%s", "50% %d %s");
    ASSERT_EQ(LogCapture::records().size(), 2u);
    EXPECT_EQ(LogCapture::records()[0].message, "no arguments");
    EXPECT_EQ(LogCapture::records()[1].message, "50% %d %s");
}

// The constructor itself logs, so a record appears even though nothing is thrown, and it names the
// constructor as its function.
TEST(Exception, LogsOnceAsErrorInSystemDomain)
{
    Exception e("Could not open '%s' (%d)", "a.png", 3);
    EXPECT_STREQ(e.what(), "Could not open 'a.png' (3)");
    ASSERT_EQ(LogCapture::records().size(), 1u);
    const auto& record = LogCapture::records()[0];
    EXPECT_EQ(record.type, "error");
    EXPECT_EQ(record.domain, "system");
    EXPECT_EQ(record.function, "Exception");
    EXPECT_EQ(record.message, e.what());
}

TEST(Exception, MessageIsNeverUsedAsAFormatAgain)
{
    Exception e("%s", "100% of %s and %d");
    EXPECT_STREQ(e.what(), "100% of %s and %d");
    ASSERT_EQ(LogCapture::records().size(), 1u);
    EXPECT_EQ(LogCapture::records()[0].message, "100% of %s and %d");
}

// The exception keeps more than the log does: of 9000 characters, what() returns 7999 and the
// record holds 2047.
TEST(Exception, FormatMessageIsCutAt7999Characters)
{
    std::string text(9000, 'y');
    Exception e("%s", text.c_str());
    EXPECT_EQ(std::string(e.what()).size(), 7999u);
    // The log line is limited by the logger.
    EXPECT_EQ(LogCapture::records()[0].message.size(), 2047u);
}

// A ready-made string has a lower limit than a formatted message, 2047 instead of 7999.
TEST(Exception, StringConstructorCutsAt2047Characters)
{
    Exception e(std::string(3000, 'z'));
    EXPECT_EQ(std::string(e.what()).size(), 2047u);
    EXPECT_EQ(LogCapture::records().size(), 1u);
}

// Catching by the standard base class also shows that callers need not know the Exception type to
// get the text.
TEST(Exception, CopiesCarryTheMessage)
{
    try
    {
        throw Exception("thrown %d", 42);
    }
    catch (const std::exception& e)
    {
        EXPECT_STREQ(e.what(), "thrown 42");
    }
}

TEST(Typedefs, HaveTheirWidths)
{
    EXPECT_EQ(sizeof(kestrune::int8), 1u);
    EXPECT_EQ(sizeof(kestrune::uint8), 1u);
    EXPECT_EQ(sizeof(kestrune::uint16), 2u);
    EXPECT_EQ(sizeof(kestrune::int32), 4u);
    EXPECT_EQ(sizeof(kestrune::uint32), 4u);
    // Half a turn is pi; the comparison allows for float rounding.
    EXPECT_FLOAT_EQ(kestrune::deg2rad(180.0f), 3.14159265f);
}
