/*
 * Gives the program its basic integer types, a log record and an exception that logs itself on
 * construction. KST_LOG and both exception constructors end in the same logger, which passes the
 * record to the application's callback.
 */
#ifndef KST_SYSTEM_H
#define KST_SYSTEM_H

#include <exception>
#include <string>

// Positions count from 1, and a member function's hidden this takes the first, hence 2 and 3 for
// the Exception constructor.
#define KST_PRINTF_FORMAT(formatIndex, firstArg) __attribute__((format(printf, formatIndex, firstArg)))

namespace kestrune
{
typedef unsigned int uint;
typedef char int8;
typedef int int32;
typedef unsigned char uint8;
typedef unsigned short uint16;
typedef unsigned int uint32;

static_assert(sizeof(int32) == 4 && sizeof(uint32) == 4, "32-bit integers expected");

// The record only borrows its strings. The message lies in the logger's shared buffer, so a
// callback that keeps it must copy it before the next record.
struct LogData
{
    const char* type;
    const char* message;
    const char* file;
    const char* function;
    const char* domain;
    int line;
};

// Formats into one shared static buffer and hands the record to kst_log_callback. Not re-entrant.
void kst_megasuperlogger(const char* logType, const char* domain, const char* file, const int line,
                         const char* function, const char* format, ...) KST_PRINTF_FORMAT(6, 7);

// Defined by the application; receives every log record.
void kst_log_callback(const LogData& log);

class Exception : public std::exception
{
public:
    // A string literal selects this overload, so percent signs in it are format directives; the
    // std::string overload takes text verbatim.
    explicit Exception(const char* msg, ...) KST_PRINTF_FORMAT(2, 3);
    explicit Exception(const std::string& message);
    ~Exception() override = default;

    const char* what() const noexcept override;

private:
    void logMessage() const noexcept;

    char argMsg[8000];
};

float deg2rad(float degrees);
}

// A macro, so that file, line and function are those of the caller.
#define KST_LOG(type, domain, ...) \
    ::kestrune::kst_megasuperlogger(type, domain, __FILE__, __LINE__, __func__, __VA_ARGS__)

#endif
