#include "corv_console.h"

namespace kestrune
{
// The program's log hook; linked only into the program, since tests bring their own.
void kst_log_callback(const LogData& log)
{
    corvastelle::writeLogLine(stdout, log);
}
}
