/*
 * Writes a temporary OpenAL Soft configuration and points the process environment at it, so the
 * object has to exist before the library reads its settings; destruction deletes both files but
 * leaves the variables set.
 */
#include "corv_sound_backend.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace kestrune
{
namespace test
{
SoundBackend::SoundBackend(const std::string& pDriver)
{
    // The process id keeps test processes running side by side apart.
    const std::string base = testing::TempDir() + "corv_sound_" + std::to_string(getpid());
    mRecording = base + ".wav";
    mConfig = base + ".conf";
    std::ofstream out(mConfig);
    out << "[general]\ndrivers = " << pDriver << "\nchannels = stereo\nsample-type = int16\nfrequency = 44100\n"
        << "[wave]\nfile = " << mRecording << "\n";
    out.close();
    setenv("ALSOFT_CONF", mConfig.c_str(), 1);
    setenv("ALSOFT_DRIVERS", pDriver.c_str(), 1);
}

SoundBackend::~SoundBackend()
{
    std::remove(mConfig.c_str());
    std::remove(mRecording.c_str());
}
}
}
