#ifndef CORV_CONSOLE_H
#define CORV_CONSOLE_H

#include "kst_system.h"

#include <cstdio>
#include <string>

namespace kestrune
{
namespace corvastelle
{
// "[type][function], message (file:line)\n", with the file reduced to its last path component
// and a leading "kestrune::" taken off the function; the domain is not shown.
std::string formatLogLine(const LogData& pData);

// Writes the record's line and flushes, so that no line is lost when the run ends abruptly.
void writeLogLine(std::FILE* pStream, const LogData& pData);

// Writes the text and a line break to standard output and flushes.
void printConsoleLine(const char* pText);
}
}

#endif
