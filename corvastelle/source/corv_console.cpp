/*
 * Turns a log record into one line of text and writes it, or a plain message, to a C stream,
 * flushing after each line so that it shows at once.
 */
#include "corv_console.h"

#include <cstring>

namespace kestrune
{
namespace corvastelle
{
namespace
{
const char* lastPathComponent(const char* pPath)
{
    // Scans back from the terminator: "src/a.cpp" gives "a.cpp", and a path ending in a separator
    // gives an empty string.
    for (const char* c = pPath + std::strlen(pPath); c != pPath; --c)
        if (c[-1] == '\\' || c[-1] == '/' || c[-1] == ':')
            return c;
    return pPath;
}

const char* withoutNamespace(const char* pFunction)
{
    static const char kPrefix[] = "kestrune::";
    // Less the terminating zero, which would otherwise be compared too and match no longer name.
    const size_t prefixLength = sizeof(kPrefix) - 1;
    return std::strncmp(pFunction, kPrefix, prefixLength) == 0 ? pFunction + prefixLength : pFunction;
}

const char* orEmpty(const char* pText)
{
    // Appending a null pointer to a std::string is undefined, so null fields become empty text.
    return pText ? pText : "";
}
}

std::string formatLogLine(const LogData& pData)
{
    std::string line = "[";
    line += orEmpty(pData.type);
    line += "][";
    line += withoutNamespace(orEmpty(pData.function));
    line += "], ";
    line += orEmpty(pData.message);
    line += " (";
    line += lastPathComponent(orEmpty(pData.file));
    line += ":";
    line += std::to_string(pData.line);
    line += ")\n";
    return line;
}

void writeLogLine(std::FILE* pStream, const LogData& pData)
{
    const std::string line = formatLogLine(pData);
    std::fwrite(line.data(), 1, line.size(), pStream);
    std::fflush(pStream);
}

void printConsoleLine(const char* pText)
{
    std::fputs(pText, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
}
}
