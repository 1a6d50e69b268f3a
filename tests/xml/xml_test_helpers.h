/*
 * Shortens the XML tests to one call each: text goes in, and a tag, an error message or a written
 * document comes out.
 */
#ifndef XML_TEST_HELPERS_H
#define XML_TEST_HELPERS_H

#include "kst_system.h"
#include "xml_bufferreader.h"
#include "xml_parser.h"
#include "xml_tag.h"

#include <string>

namespace kestrune
{
namespace xml
{
namespace test
{
// The message of the exception the call throws, or "no exception".
template <typename Call>
std::string errorOf(Call call)
{
    // Exceptions not derived from Exception pass through and fail the test by themselves.
    try
    {
        call();
    }
    catch (const Exception& e)
    {
        return e.what();
    }
    return "no exception";
}

inline XmlTag parseTag(const std::string& text)
{
    // Reads a single tag from the start of the text; whatever follows it is ignored.
    BufferReader reader(text.data(), text.size());
    XmlTag tag;
    tag.parse(reader);
    return tag;
}

inline std::string tagError(const std::string& text)
{
    return errorOf([&] { parseTag(text); });
}

inline std::string documentError(const std::string& text)
{
    XmlParser parser;
    return errorOf([&] { parser.parse(text); });
}

inline std::string writeDocument(const XmlParser& parser)
{
    std::string text;
    parser.write(text, "\t");
    return text;
}
}
}
}

#endif
