/*
 * Opens the default OpenAL device with a current context, undoing each step when a later one
 * fails, and tears both down in reverse order.
 */
#include "corv_sounddevice.h"

namespace kestrune
{
namespace corvastelle
{
std::unique_ptr<SoundDevice> SoundDevice::open()
{
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device)
        return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context))
    {
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<SoundDevice>(new SoundDevice(device, context));
}

SoundDevice::SoundDevice(ALCdevice* pDevice, ALCcontext* pContext) : mDevice(pDevice), mContext(pContext)
{
}

SoundDevice::~SoundDevice()
{
    // A context has to be released before it is destroyed; if another one has become current, it
    // is left alone.
    if (alcGetCurrentContext() == mContext)
        alcMakeContextCurrent(nullptr);
    // The device can be closed only once its contexts are gone.
    alcDestroyContext(mContext);
    alcCloseDevice(mDevice);
}
}
}
