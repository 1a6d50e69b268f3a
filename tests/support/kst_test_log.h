#ifndef KST_TEST_LOG_H
#define KST_TEST_LOG_H

#include <string>
#include <vector>

namespace kestrune
{
namespace test
{
// An owned copy of one record handed to the log hook.
struct LogRecord
{
    std::string type;
    std::string message;
    std::string file;
    std::string function;
    std::string domain;
    int line;
};

// Every test executable's log hook stores the records here.
class LogCapture
{
public:
    static const std::vector<LogRecord>& records();
    static void clear();
    // Records whose type is pType, e.g. "error" or "warning".
    static std::vector<LogRecord> ofType(const std::string& pType);
    static bool containsMessage(const std::string& pFragment);
};
}
}

#endif
