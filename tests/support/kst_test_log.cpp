/*
 * Keeps the log records of a test executable in one list, filled by the log hook and queried
 * through LogCapture.
 */
#include "kst_test_log.h"

#include "kst_system.h"

namespace kestrune
{
namespace test
{
namespace
{
std::vector<LogRecord>& storage()
{
    // Built on first use, so a record logged during static initialisation finds a list ready.
    static std::vector<LogRecord> records;
    return records;
}
}

const std::vector<LogRecord>& LogCapture::records()
{
    return storage();
}

void LogCapture::clear()
{
    storage().clear();
}

std::vector<LogRecord> LogCapture::ofType(const std::string& pType)
{
    std::vector<LogRecord> result;
    for (const LogRecord& record : storage())
        if (record.type == pType)
            result.push_back(record);
    return result;
}

bool LogCapture::containsMessage(const std::string& pFragment)
{
    for (const LogRecord& record : storage())
        if (record.message.find(pFragment) != std::string::npos)
            return true;
    return false;
}
}

void kst_log_callback(const LogData& log)
{
    // The values follow LogRecord's field order; swapped strings would still compile.
    test::LogRecord record{log.type, log.message, log.file, log.function, log.domain, log.line};
    test::storage().push_back(record);
}
}
