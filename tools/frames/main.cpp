// Frame tool of the scripts in tools/:
//   frames stills RATE FOLDER                    runs of near-identical frames among the folder's
//                                                PNG files (in name order): each of 3 s or more,
//                                                then the longest
//   frames shrink WIDTH HEIGHT SOURCE TARGET     a smaller copy of one frame
#include "shrink.h"
#include "still_stretch.h"

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// Returns 2 for a wrong call, which scripts can tell from the 1 of a failed run.
int usage()
{
    std::fprintf(stderr, "usage: frames stills RATE FOLDER\n"
                         "       frames shrink WIDTH HEIGHT SOURCE TARGET\n");
    return 2;
}

int stills(double pRate, const std::string& pFolder)
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(pFolder))
        if (entry.path().extension() == ".png")
            files.push_back(entry.path().string());
    // Also protects the summary at the end, which indexes the list.
    if (files.empty())
    {
        std::fprintf(stderr, "frames: no PNG files in '%s'\n", pFolder.c_str());
        return 1;
    }
    // The folder iterator promises no order. Names are compared as text, so "10.png" comes before
    // "2.png" unless numbers are padded with zeros.
    std::sort(files.begin(), files.end());
    // The product is cut to a whole number: at 29.97 frames per second, 89.91 becomes a minimum of
    // 89 frames.
    const std::vector<StillStretch> stretches = findStillStretches(files, size_t(3.0 * pRate));
    // The list has at least one entry; when no run is long enough it holds just the longest one,
    // which is then printed in the loop too.
    StillStretch longest;
    for (const StillStretch& stretch : stretches)
    {
        // Frames count from 1 here: at 25 per second, 75 frames from index 0 print as 0.04 s to
        // 3.00 s.
        std::printf("still from %.2f s to %.2f s\n", double(stretch.first + 1) / pRate,
                    double(stretch.first + stretch.frames) / pRate);
        // Of equally long runs the earliest wins.
        if (stretch.frames > longest.frames)
            longest = stretch;
    }
    std::printf("longest still stretch: %.2f s, %zu frames from %s\n", double(longest.frames) / pRate,
                longest.frames, files[longest.first].c_str());
    return 0;
}
}

int main(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    try
    {
        // A rate that is not a number reads as 0 and so ends in the usage text.
        if (arguments.size() == 3 && arguments[0] == "stills" && std::atof(arguments[1].c_str()) > 0)
            return stills(std::atof(arguments[1].c_str()), arguments[2]);
        if (arguments.size() == 5 && arguments[0] == "shrink")
        {
            const int width = std::atoi(arguments[1].c_str());
            const int height = std::atoi(arguments[2].c_str());
            if (width <= 0 || height <= 0)
                return usage();
            writePng(arguments[4], shrink(readPng(arguments[3]), width, height));
            return 0;
        }
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "frames: %s\n", error.what());
        return 1;
    }
    return usage();
}
