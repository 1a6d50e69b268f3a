#include "kst_system.h"
#include "xml_parser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
std::string written(const kestrune::xml::XmlParser& parser)
{
    std::string text;
    parser.write(text, "\t");
    return text;
}
}

// Any input either fails with an exception or gives a document whose written form reads back to
// the same written form.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kestrune::xml::XmlParser parser;
    try
    {
        parser.parse(reinterpret_cast<const char*>(data), static_cast<int>(size));
    }
    catch (const kestrune::Exception&)
    {
        return 0;
    }
    std::string once = written(parser);
    kestrune::xml::XmlParser again;
    again.parse(once);
    if (written(again) != once)
        abort();
    return 0;
}
