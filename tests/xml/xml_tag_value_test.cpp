/*
 * Checks what XmlTag holds when it is filled by hand, without parsing or writing. Attributes form
 * an ordered list in which a name occurs once when set through setValue. Numbers read back as text
 * through getValue, and the numeric getters turn text into numbers, giving 0 where no number can
 * be read.
 */
#include "xml_tag.h"

#include <gtest/gtest.h>

#include <utility>

using kestrune::xml::XmlTag;

TEST(XmlTagValue, NewAndClearedTagsAreEmptyClosedElements)
{
    XmlTag named("plugin");
    EXPECT_EQ(named.getType(), XmlTag::NORMAL);
    EXPECT_TRUE(named.getClosed());
    EXPECT_EQ(named.getName(), "plugin");
    EXPECT_TRUE(named.getArg().empty());
    // Kind, closed flag and attributes are moved off their defaults first, so the checks below
    // prove that clear resets them.
    named.setTagType(XmlTag::COMMENT);
    named.setClosed(false);
    named.setValue("x", "1");
    named.clear();
    EXPECT_EQ(named.getType(), XmlTag::NORMAL);
    EXPECT_TRUE(named.getClosed());
    EXPECT_EQ(named.getName(), "");
    EXPECT_TRUE(named.getArg().empty());
}

TEST(XmlTagValue, LookupIsExactAndAbsentGivesTheSharedEmptyString)
{
    XmlTag tag("a");
    tag.setValue("Name", "upper");
    tag.setValue("empty", "");
    EXPECT_EQ(tag.getValue("Name"), "upper");
    // Compares addresses, not contents: a missing name yields a reference to one shared string,
    // which differs from an attribute stored as empty.
    EXPECT_EQ(&tag.getValue("name"), &kestrune::xml::emptyString);
    EXPECT_TRUE(tag.hasValue("Name"));
    EXPECT_FALSE(tag.hasValue("name"));
    // An attribute stored with an empty value counts as having none, so hasValue cannot tell it
    // from a missing one.
    EXPECT_FALSE(tag.hasValue("empty"));
}

TEST(XmlTagValue, SetValueReplacesInPlaceOrAppends)
{
    XmlTag tag("time");
    tag.setValue("start", "1");
    tag.setValue("end", "2");
    // Setting an existing name again must not move it behind "end".
    tag.setValue("start", "3");
    ASSERT_EQ(tag.getArg().size(), 2u);
    EXPECT_EQ(tag.getArg()[0].getName(), "start");
    EXPECT_EQ(tag.getArg()[0].getValue(), "3");
    EXPECT_EQ(tag.getArg()[1].getName(), "end");
}

TEST(XmlTagValue, NumbersAreWrittenWithPercentGAndPercentD)
{
    // Six significant digits survive, so 1234567 is stored as 1.23457e+06 and its last digit is
    // lost.
    const std::pair<double, const char*> doubles[] = {
        {0.1, "0.1"}, {0.5, "0.5"}, {1.0, "1"}, {1234567.0, "1.23457e+06"}, {-2.25, "-2.25"}, {0.0000123, "1.23e-05"},
        {12.3456, "12.3456"},
    };
    XmlTag tag("a");
    for (const auto& c : doubles)
    {
        tag.setValue("d", c.first);
        EXPECT_EQ(tag.getValue("d"), c.second) << c.first;
        tag.setValueFloat("f", c.first);
        EXPECT_EQ(tag.getValue("f"), c.second) << c.first;
    }
    const std::pair<int, const char*> ints[] = {{-7, "-7"}, {0, "0"}, {2147483647, "2147483647"}, {10, "10"}};
    for (const auto& c : ints)
    {
        tag.setValue("i", c.first);
        EXPECT_EQ(tag.getValue("i"), c.second) << c.first;
        tag.setValueInt("j", c.first);
        EXPECT_EQ(tag.getValue("j"), c.second) << c.first;
    }
    tag.setValue("flag", true);
    EXPECT_EQ(tag.getValue("flag"), "1");
}

TEST(XmlTagValue, IntegersDetectTheirBase)
{
    // A leading 0x means hexadecimal and a leading 0 octal, so "010" is 8, while "09" stops at the
    // 9 and gives 0. Reading ends at the first character that does not fit: "12abc" is 12 and
    // "1.9" is 1.
    const std::pair<const char*, int> cases[] = {
        {"42", 42}, {"0x10", 16}, {"0X1f", 31}, {"010", 8}, {"09", 0}, {" -5", -5}, {"+3", 3},
        {"12abc", 12}, {"abc", 0}, {"", 0}, {"1.9", 1},
    };
    XmlTag tag("a");
    for (const auto& c : cases)
    {
        tag.setValue("v", std::string(c.first));
        EXPECT_EQ(tag.getValueInt("v"), c.second) << c.first;
    }
    EXPECT_EQ(tag.getValueInt("absent"), 0);
}

TEST(XmlTagValue, FloatsReadDecimalText)
{
    // Leading spaces are skipped and trailing text is ignored, as with integers.
    const std::pair<const char*, double> cases[] = {
        {"1.5", 1.5}, {"-0.25", -0.25}, {"1e3", 1000.0}, {"  2", 2.0}, {"3abc", 3.0}, {"x", 0.0}, {"", 0.0},
    };
    XmlTag tag("a");
    for (const auto& c : cases)
    {
        tag.setValue("v", std::string(c.first));
        EXPECT_DOUBLE_EQ(tag.getValueDouble("v"), c.second) << c.first;
        EXPECT_FLOAT_EQ(tag.getValueFloat("v"), static_cast<float>(c.second)) << c.first;
    }
}

TEST(XmlTagValue, SetTagCopiesKindClosedNameAndAttributes)
{
    XmlTag source("src");
    source.setTagType(XmlTag::SPECIAL_QUESTION);
    source.setClosed(false);
    source.setValue("k", "v");
    XmlTag target("dst");
    // This attribute must be gone afterwards: setTag replaces the list and does not merge into it.
    target.setValue("old", "1");
    target.setTag(source);
    EXPECT_EQ(target.getType(), XmlTag::SPECIAL_QUESTION);
    EXPECT_FALSE(target.getClosed());
    EXPECT_EQ(target.getName(), "src");
    ASSERT_EQ(target.getArg().size(), 1u);
    EXPECT_EQ(target.getValue("k"), "v");
}
