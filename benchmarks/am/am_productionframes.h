#ifndef AM_PRODUCTIONFRAMES_H
#define AM_PRODUCTIONFRAMES_H

#include <string>
#include <vector>

#include "am_image.h"

namespace kestrune
{
namespace bench
{
// The folder of frames to encode: KST_BENCH_FRAMES when set, else the frames of the
// production committed with the benchmark.
std::string productionFrameFolder();
// Every PNG file of the folder, in name order, decoded into unshared images; none on failure.
std::vector<am::Image> loadProductionFrames(const std::string& pFolder);
}
}

#endif
