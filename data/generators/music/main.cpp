// Writes the production's music as Ogg Vorbis: music <output.ogg>
#include "song.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <output.ogg>\n", argv[0]);
        return 2;
    }
    const Mix song = renderSong();
    SF_INFO info = {};
    info.samplerate = kSampleRate;
    info.channels = 2;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* file = sf_open(argv[1], SFM_WRITE, &info);
    if (!file)
    {
        std::fprintf(stderr, "cannot write %s: %s\n", argv[1], sf_strerror(nullptr));
        return 1;
    }
    // libsndfile's scale runs from 0 to 1; this keeps the file near 2 MB.
    double quality = 0.3;
    sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    const std::vector<float> samples = song.interleaved();
    const sf_count_t frames = static_cast<sf_count_t>(song.frames());
    // libvorbis takes the audio in blocks; one call with the whole song overruns its analysis.
    const sf_count_t block = 4096;
    bool written = true;
    for (sf_count_t at = 0; at < frames && written; at += block)
    {
        const sf_count_t count = std::min(block, frames - at);
        written = sf_writef_float(file, samples.data() + at * 2, count) == count;
    }
    sf_close(file);
    if (!written)
    {
        std::fprintf(stderr, "writing %s failed\n", argv[1]);
        return 1;
    }
    std::printf("%s: %lld frames at %d Hz\n", argv[1], static_cast<long long>(frames), kSampleRate);
    return 0;
}
