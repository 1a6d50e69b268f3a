#include "kst_system.h"

// Fuzzers throw and log on nearly every input; the records are dropped.
void kestrune::kst_log_callback(const LogData&) {}
