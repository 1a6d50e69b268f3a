#ifndef CORV_SOUND_BACKEND_H
#define CORV_SOUND_BACKEND_H

#include <string>

namespace kestrune
{
namespace test
{
// Points OpenAL Soft at one of its test back-ends before the process opens a device: "null"
// mixes in real time and plays nothing; "wave" records what was played as 44.1 kHz stereo
// 16-bit into recordingPath(), complete once the device is closed; any other name leaves no
// device at all.
class SoundBackend
{
public:
    explicit SoundBackend(const std::string& pDriver);
    SoundBackend(const SoundBackend&) = delete;
    SoundBackend& operator=(const SoundBackend&) = delete;
    ~SoundBackend();

    const std::string& recordingPath() const { return mRecording; }

private:
    std::string mConfig;
    std::string mRecording;
};
}
}

#endif
