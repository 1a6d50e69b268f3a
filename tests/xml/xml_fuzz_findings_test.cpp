/*
 * Parses documents with awkward declarations and stray brackets, and requires that writing,
 * parsing and writing again gives the same text. A document whose tags have no name must fail
 * instead.
 */
#include "xml_parser.h"

#include <gtest/gtest.h>

#include "xml_test_helpers.h"

using kestrune::xml::XmlParser;
using kestrune::xml::test::documentError;
using kestrune::xml::test::writeDocument;

namespace
{
struct Finding
{
    const char* input;
    const char* written;
};
}

// Inputs the parser fuzzer found whose written form did not read back as the same document.
TEST(XmlFuzzFindings, WrittenFormReadsBackUnchanged)
{
    // Single quotes become double quotes in the written form, so the first output is compared with
    // a stored text and not with the input. "![CDATA[" without a leading '<' is ordinary text.
    const Finding findings[] = {
        {"<r><!DOCTYPE html PUBLIC 'a b' \"c\">x4![CDATA[x]]></r>",
         "<r>\n\t<!DOCTYPE html PUBLIC \"a b\"  \"c\">\n\tx4![CDATA[x]]></r>\n"},
        {"<r><!DOCTYPE html PUBLIC b a'' x\"\">]></r>", "<r>\n\t<!DOCTYPE html PUBLIC b a \"\" x \"\">\n\t]></r>\n"},
    };
    for (const Finding& finding : findings)
    {
        XmlParser first;
        first.parse(finding.input);
        std::string once = writeDocument(first);
        EXPECT_EQ(once, finding.written) << finding.input;
        XmlParser second;
        second.parse(once);
        EXPECT_EQ(writeDocument(second), once) << finding.input;
    }
}

TEST(XmlFuzzFindings, NamelessElementsAreRejected)
{
    EXPECT_EQ(documentError("<><></></>"), "(error at line 1, col 3); Xml: Element without a name (when reading tag at 1:1)");
}
