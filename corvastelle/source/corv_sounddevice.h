#ifndef CORV_SOUNDDEVICE_H
#define CORV_SOUNDDEVICE_H

#include <AL/alc.h>

#include <memory>

namespace kestrune
{
namespace corvastelle
{
// The default OpenAL output device with one context, current while this object lives.
class SoundDevice
{
public:
    // Null when there is no device or no context can be made on it.
    static std::unique_ptr<SoundDevice> open();

    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;
    ~SoundDevice();

private:
    SoundDevice(ALCdevice* pDevice, ALCcontext* pContext);

    ALCdevice* mDevice;
    ALCcontext* mContext;
};
}
}

#endif
