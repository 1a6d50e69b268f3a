/*
 * Checks how settings are read from an XML document and written back into one, using texts held in
 * memory. The read tests wrap a few elements in a demo root and inspect the resulting Settings.
 * The write tests start from a parsed document, because writeSettings changes that document in
 * place, and then compare its text or attributes. Both directions accept the demo root and refuse
 * the effect root tried here.
 */
#include "corv_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "xml_parser.h"

using kestrune::corvastelle::readSettings;
using kestrune::corvastelle::Settings;
using kestrune::corvastelle::writeSettings;

namespace
{
Settings read(const std::string& pChildren)
{
    kestrune::xml::XmlParser document;
    document.parse("<demo>\n" + pChildren + "</demo>\n");
    std::optional<Settings> settings = readSettings(document);
    // A refused document is recorded as a failure, and the defaults returned below let the caller
    // go on without touching an empty optional. The fatal ASSERT form cannot be used in a function
    // that returns a value.
    EXPECT_TRUE(settings.has_value());
    return settings.value_or(Settings());
}

std::string written(const std::string& pDocument, const Settings& pSettings)
{
    kestrune::xml::XmlParser document;
    document.parse(pDocument);
    EXPECT_TRUE(writeSettings(pSettings, document));
    std::string text;
    document.write(text, "\t");
    return text;
}
}

TEST(SettingsRead, EmptyDemoGivesTheDefaults)
{
    const Settings s = read("");
    EXPECT_EQ(s.startTime, 0.0f);
    EXPECT_FALSE(s.loop);
    EXPECT_FALSE(s.vsync);
    EXPECT_TRUE(s.archives.empty());
    EXPECT_FALSE(s.foundDisplay);
    EXPECT_FALSE(s.fullscreen);
    // The display of this element is on when the document has no osd at all, whereas an osd
    // element without show switches it off, as a case further down checks.
    EXPECT_TRUE(s.osd);
    EXPECT_EQ(s.osdLocation, 0);
    EXPECT_EQ(s.osdDelay, 2.0f);
    EXPECT_TRUE(s.dumps.empty());
    EXPECT_FALSE(s.foundMusic);
    EXPECT_FALSE(s.noSound);
    EXPECT_FALSE(s.muted);
    EXPECT_FALSE(s.logConsole);
}

TEST(SettingsRead, ElementsAndTheirRules)
{
    struct Case
    {
        const char* children;
        std::function<void(const Settings&)> check;
    };
    // Repeated elements follow different rules, which the rows pin down one by one: a later value
    // may replace the earlier one, a switch may stay set, or the elements may be collected, as the
    // archives are. Numbers are filtered too: a start of nan becomes 0, but -4 is kept. For the
    // log, only the word on counts, so a later yes switches it off again, while comments and
    // unknown elements have no effect.
    const Case cases[] = {
        {"<time start=\"12.5\" loop=\"on\" mode=\"vsync\"/>",
         [](const Settings& s) {
             EXPECT_EQ(s.startTime, 12.5f);
             EXPECT_TRUE(s.loop);
             EXPECT_TRUE(s.vsync);
         }},
        {"<time start=\"3\" loop=\"on\" mode=\"vsync\"/><time start=\"7\" loop=\"off\"/>",
         [](const Settings& s) {
             EXPECT_EQ(s.startTime, 7.0f) << "the last one wins";
             EXPECT_TRUE(s.loop) << "a loop switched on stays on";
             // Unlike loop, the mode is decided anew by each time element, so the vsync of the
             // first one is lost.
             EXPECT_FALSE(s.vsync) << "no mode is variable pacing";
         }},
        {"<time start=\"nan\"/>", [](const Settings& s) { EXPECT_EQ(s.startTime, 0.0f); }},
        {"<time start=\"-4\"/>", [](const Settings& s) { EXPECT_EQ(s.startTime, -4.0f); }},
        {"<archive path=\"data/archive\"/><archive path=\"music.zip\"/>",
         [](const Settings& s) { EXPECT_EQ(s.archives, (std::vector<std::string>{"data/archive", "music.zip"})); }},
        {"<display width=\"0x500\" height=\"0100\" title=\"Kestrune\" fullscreen=\"on\"/>",
         [](const Settings& s) {
             EXPECT_TRUE(s.foundDisplay);
             // The prefix chooses the number base: 0x500 is hexadecimal, 5 * 256 = 1280, and 0100
             // is octal, 1 * 64 = 64. A leading zero in a settings file therefore changes the
             // value.
             EXPECT_EQ(s.width, 1280);
             EXPECT_EQ(s.height, 64);
             EXPECT_EQ(s.title, "Kestrune");
             EXPECT_TRUE(s.fullscreen);
         }},
        {"<display/>",
         [](const Settings& s) {
             // The element's presence alone sets this flag; the missing sizes read as 0.
             EXPECT_TRUE(s.foundDisplay);
             EXPECT_EQ(s.width, 0);
             EXPECT_EQ(s.height, 0);
             EXPECT_FALSE(s.fullscreen);
         }},
        {"<display width=\"640\" fullscreen=\"on\"/><display height=\"480\"/>",
         [](const Settings& s) {
             // The second element has no width, so it replaces the 640 with 0. Fullscreen was
             // switched on by the first and stays on.
             EXPECT_EQ(s.width, 0) << "an absent attribute reads as empty";
             EXPECT_EQ(s.height, 480);
             EXPECT_TRUE(s.fullscreen);
         }},
        {"<osd show=\"on\" location=\"bottom\" delay=\"3.5\"/>",
         [](const Settings& s) {
             EXPECT_TRUE(s.osd);
             // Locations are numbered 0 for top, 1 for middle and 2 for bottom.
             EXPECT_EQ(s.osdLocation, 2);
             EXPECT_EQ(s.osdDelay, 3.5f);
         }},
        {"<osd location=\"middle\" delay=\"0\"/>",
         [](const Settings& s) {
             EXPECT_FALSE(s.osd) << "no show switches it off";
             EXPECT_EQ(s.osdLocation, 1);
             // A delay of 0 is not taken over; the default of 2 stands instead.
             EXPECT_EQ(s.osdDelay, 2.0f);
         }},
        {"<osd show=\"off\"/><osd show=\"on\" location=\"left\"/>",
         [](const Settings& s) {
             EXPECT_FALSE(s.osd) << "on only leaves it as it was";
             // An unknown word such as left ends up as 0, the number of top.
             EXPECT_EQ(s.osdLocation, 0);
         }},
        {"<dump name=\"frames/shot.png\" rate=\"32\"/>",
         [](const Settings& s) {
             // Fatal, because the next lines index the first dump; it leaves only this lambda, and
             // the remaining cases still run.
             ASSERT_EQ(s.dumps.size(), 1u);
             EXPECT_EQ(s.dumps[0].name, "frames/shot.png");
             EXPECT_EQ(s.dumps[0].rate, 32.0f);
         }},
        {"<dump/><dump rate=\"0\"/><dump rate=\"-5\"/><dump rate=\"inf\"/>",
         [](const Settings& s) {
             // No dump is dropped for a bad rate. Absent, zero, negative and infinite rates all
             // become 60, and an absent name becomes untitled.
             ASSERT_EQ(s.dumps.size(), 4u);
             for (const auto& dump : s.dumps)
             {
                 EXPECT_EQ(dump.name, "untitled");
                 EXPECT_EQ(dump.rate, 60.0f);
             }
         }},
        {"<music filename=\"song.ogg\" mute=\"on\"/>",
         [](const Settings& s) {
             EXPECT_TRUE(s.foundMusic);
             EXPECT_EQ(s.musicFilename, "song.ogg");
             EXPECT_TRUE(s.muted);
             EXPECT_FALSE(s.noSound);
         }},
        {"<music mute=\"nosound\" filename=\"a.ogg\"/><music mute=\"off\"/>",
         [](const Settings& s) {
             // The second element cannot take nosound back, yet its missing filename clears the
             // a.ogg of the first.
             EXPECT_TRUE(s.noSound);
             EXPECT_EQ(s.musicFilename, "");
         }},
        {"<log console=\"on\"/><log console=\"yes\"/>", [](const Settings& s) { EXPECT_FALSE(s.logConsole); }},
        {"<log console=\"on\"/><!-- a note --><other x=\"1\"/>", [](const Settings& s) { EXPECT_TRUE(s.logConsole); }},
    };
    for (const Case& c : cases)
    {
        // A failure inside read comes from the same line for every case, so the trace adds the XML
        // that caused it.
        SCOPED_TRACE(c.children);
        c.check(read(c.children));
    }
}

// A reader that carried its position from one kind to the next would already be past the music
// element when its turn came. All four values must arrive whatever their place in the text.
TEST(SettingsRead, KindsAreReadInTheirOrderNotTheDocumentOrder)
{
    // The music element comes first in the text but is read after the dump.
    const Settings s = read("<music filename=\"x.ogg\"/><log console=\"on\"/><dump rate=\"25\"/><time start=\"1\"/>");
    EXPECT_TRUE(s.foundMusic);
    ASSERT_EQ(s.dumps.size(), 1u);
    EXPECT_EQ(s.startTime, 1.0f);
    EXPECT_TRUE(s.logConsole);
}

TEST(SettingsRead, AnotherRootGivesNoSettings)
{
    kestrune::xml::XmlParser document;
    document.parse("<effect><time start=\"5\"/></effect>");
    // The time element inside is well formed, but the root's name decides, and the result is empty
    // rather than a set of defaults.
    EXPECT_FALSE(readSettings(document).has_value());
}

TEST(SettingsWrite, ChangesOnlyTheWrittenAttributes)
{
    Settings s;
    // Four decimals go in to show the rounding: the text gets two, 12.35.
    s.startTime = 12.3456f;
    s.loop = false;
    s.fullscreen = true;
    s.osd = false;
    s.osdLocation = 2;
    s.osdDelay = 2.0f;
    s.muted = true;
    s.logConsole = true;
    const std::string document = "<demo>\n"
                                 "\t<time start=\"1.5\" mode=\"vsync\"/>\n"
                                 "\t<time start=\"99\"/>\n"
                                 "\t<display width=\"640\" fullscreen=\"off\"/>\n"
                                 "\t<display width=\"800\"/>\n"
                                 "\t<!-- kept -->\n"
                                 "\t<music filename=\"a.ogg\"/>\n"
                                 "\t<music mute=\"off\"/>\n"
                                 "\t<osd/>\n"
                                 "\t<log/>\n"
                                 "\t<archive path=\"data\"/>\n"
                                 "</demo>\n";
    // Time and display are changed in their first element only, whereas both music elements get
    // the mute. An attribute already present keeps its place and a missing one is appended, so
    // loop lands after mode. What the writer does not own survives: the width of 640, the second
    // start of 99, the comment, and the archive, although s lists none.
    const std::string expected = "<demo>\n"
                                 "\t<time start=\"12.35\" mode=\"vsync\" loop=\"off\"/>\n"
                                 "\t<time start=\"99\"/>\n"
                                 "\t<display width=\"640\" fullscreen=\"on\"/>\n"
                                 "\t<display width=\"800\"/>\n"
                                 "\t<!-- kept -->\n"
                                 "\t<music filename=\"a.ogg\" mute=\"on\"/>\n"
                                 "\t<music mute=\"on\"/>\n"
                                 "\t<osd show=\"off\" location=\"bottom\" delay=\"2.00\"/>\n"
                                 "\t<log console=\"on\"/>\n"
                                 "\t<archive path=\"data\"/>\n"
                                 "</demo>\n";
    EXPECT_EQ(written(document, s), expected);
}

TEST(SettingsWrite, MuteAndLocationValues)
{
    struct Case
    {
        bool noSound;
        bool muted;
        int location;
        const char* mute;
        const char* where;
    };
    // The four rows cover each mix of the two flags: noSound wins over muted, so the last two both
    // give nosound. Each location number also appears with its word.
    for (Case c : {Case{false, false, 0, "off", "top"}, Case{false, true, 1, "on", "middle"},
                   Case{true, true, 2, "nosound", "bottom"}, Case{true, false, 0, "nosound", "top"}})
    {
        Settings s;
        s.noSound = c.noSound;
        s.muted = c.muted;
        s.osdLocation = c.location;
        kestrune::xml::XmlParser document;
        document.parse("<demo><music/><osd/></demo>");
        ASSERT_TRUE(writeSettings(s, document));
        auto music = document.createIterator("music");
        ASSERT_TRUE(++music);
        EXPECT_EQ(music->getValue("mute"), c.mute);
        auto osd = document.createIterator("osd");
        ASSERT_TRUE(++osd);
        EXPECT_EQ(osd->getValue("location"), c.where);
    }
}

TEST(SettingsWrite, ReadThenWrittenSettingsReadBackTheSame)
{
    // The start and delay fit in two decimals, so they survive the rounding on writing; a start of
    // 12.3456 would come back as 12.35 and differ.
    const std::string text = "<demo><time start=\"4.25\" loop=\"on\"/><display fullscreen=\"on\"/>"
                             "<osd show=\"on\" location=\"middle\" delay=\"1.5\"/><music mute=\"on\"/>"
                             "<log console=\"on\"/></demo>";
    kestrune::xml::XmlParser document;
    document.parse(text);
    const Settings first = readSettings(document).value();
    ASSERT_TRUE(writeSettings(first, document));
    // Reads the same document again after it was changed in place, not a reparsed text.
    const Settings second = readSettings(document).value();
    EXPECT_EQ(second.startTime, first.startTime);
    EXPECT_EQ(second.loop, first.loop);
    EXPECT_EQ(second.fullscreen, first.fullscreen);
    EXPECT_EQ(second.osd, first.osd);
    EXPECT_EQ(second.osdLocation, first.osdLocation);
    EXPECT_EQ(second.osdDelay, first.osdDelay);
    EXPECT_EQ(second.muted, first.muted);
    EXPECT_EQ(second.logConsole, first.logConsole);
}

TEST(SettingsWrite, AnotherRootIsLeftUntouched)
{
    // The text already has the layout that write produces, so an exact match shows that neither an
    // element nor an attribute was changed.
    const std::string text = "<effect>\n\t<time start=\"5\"/>\n</effect>\n";
    kestrune::xml::XmlParser document;
    document.parse(text);
    EXPECT_FALSE(writeSettings(Settings(), document));
    std::string out;
    document.write(out, "\t");
    EXPECT_EQ(out, text);
}
