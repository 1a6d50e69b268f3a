/*
 * Formats log messages and exception texts into fixed buffers and delivers them synchronously to
 * the application's callback. An exception fills its own buffer first, then logs from it.
 */
#include "kst_system.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace kestrune
{
namespace
{
char formatted[2048];
const size_t stringMessageLimit = 2047;
}

void kst_megasuperlogger(const char* logType, const char* domain, const char* file, const int line,
                         const char* function, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // Longer output is cut to 2047 characters plus the terminator.
    vsnprintf(formatted, sizeof(formatted), format, args);
    va_end(args);
    formatted[sizeof(formatted) - 1] = '\0';

    LogData record;
    record.type = logType;
    record.message = formatted;
    record.file = file;
    record.function = function;
    record.domain = domain;
    record.line = line;
    kst_log_callback(record);
}

Exception::Exception(const char* msg, ...)
{
    va_list args;
    va_start(args, msg);
    vsnprintf(argMsg, sizeof(argMsg), msg, args);
    va_end(args);
    logMessage();
}

Exception::Exception(const std::string& message)
{
    // A 3000-byte message keeps its first 2047 bytes, exactly what the log buffer holds, so what()
    // and the log agree.
    size_t length = message.size() < stringMessageLimit ? message.size() : stringMessageLimit;
    memcpy(argMsg, message.data(), length);
    argMsg[length] = '\0';
    logMessage();
}

const char* Exception::what() const noexcept
{
    return argMsg;
}

// Being noexcept, this ends the program if the log callback throws.
void Exception::logMessage() const noexcept
{
    // The text goes in as an argument, so percent signs in it aren't interpreted again.
    kst_megasuperlogger("error", "system", __FILE__, __LINE__, "Exception", "%s", argMsg);
}

float deg2rad(float degrees)
{
    return degrees * 3.14159265358979323846f / 180.0f;
}
}
