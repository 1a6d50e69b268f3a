/*
 * Walks the data folder under KST_SOURCE_DIR and puts each .xml file through parse, write, parse
 * and write, comparing the two written texts with each other.
 */
#include "xml_parser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "xml_test_helpers.h"

using kestrune::xml::XmlParser;
using kestrune::xml::test::writeDocument;

// Every XML file the project ships must load, and must load again after being written back.
TEST(XmlProjectFiles, ParseAndSurviveAWriteCycle)
{
    std::filesystem::path data = std::filesystem::path(KST_SOURCE_DIR) / "data";
    if (!std::filesystem::exists(data))
        GTEST_SKIP() << "no data folder";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data))
    {
        if (!entry.is_regular_file() || entry.path().extension() != ".xml")
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream content;
        content << file.rdbuf();
        SCOPED_TRACE(entry.path().string());
        XmlParser first;
        // A file that does not load ends the whole walk, and the trace above names it.
        ASSERT_NO_THROW(first.parse(content.str()));
        std::string once = writeDocument(first);
        XmlParser second;
        ASSERT_NO_THROW(second.parse(once));
        // Writing may change quotes and spacing, so the file's own text is no yardstick; the first
        // written form must be stable.
        EXPECT_EQ(writeDocument(second), once);
    }
}
