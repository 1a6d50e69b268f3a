// Renders the images of the light-speed tunnel and the city flight into an archive folder:
//   lightspeed/greets.png     35 horizontal strips, one greeted name each (one strip per slab)
//   lightspeed/greetings.png  the "greetings to" title laid over the tunnel
//   volumetric/threads.png    a repeating facade of windows and threads for the houses
//   creds/*.png               the four credits, right-aligned, with empty rows on top that the
//                             effect pushes above the frame
// Every image is light on black, since the effects add them to the frame. The same font gives
// the same files on every run: nothing is random but a fixed-seed generator.
#include "canvas.h"
#include "text.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace
{
const int kStrips = 35;
const int kStripWidth = 512;
const int kStripHeight = 52;

const char* const kGreeted[kStrips] = {
    "lattice",      "polygon pals",  "the quads",   "fbo fighters", "glow worms",    "mipmap mob",
    "texel tribe",  "vsync valley",  "sine squad",  "noise nation", "raster rats",   "pixel pilots",
    "bloom crew",   "scanline six",  "depth dwellers", "float force", "shader shed", "vertex vault",
    "alpha assembly", "blend benders", "frustum folk", "matrix mates", "spline riders", "ogg orchestra",
    "tracker tribe", "dither dept",  "cube club",   "tunnel vision", "star gazers", "gridrunners",
    "night owls",   "copper crew",   "demo dads",   "party people", "you"};

const Colour kWarm{1.0f, 0.75f, 0.45f};
const Colour kCool{0.55f, 0.8f, 1.0f};
const Colour kGrey{0.55f, 0.55f, 0.6f};

void drawGreets(const std::string& fontFile, const std::string& folder)
{
    const TextFont font(fontFile, 34);
    Canvas canvas(kStripWidth, kStrips * kStripHeight);
    for (int i = 0; i < kStrips; ++i)
        font.drawCentred(canvas, kGreeted[i], kStripWidth / 2, i * kStripHeight + 38, kWarm);
    canvas.addGlow(3, 0.8f);
    canvas.writePng(folder + "/lightspeed/greets.png");
}

void drawGreetingsTitle(const std::string& fontFile, const std::string& folder)
{
    const TextFont font(fontFile, 64);
    Canvas canvas(512, 128);
    font.drawCentred(canvas, "greetings to", 256, 86, kCool);
    canvas.addGlow(6, 1.2f);
    canvas.writePng(folder + "/lightspeed/greetings.png");
}

// A small linear congruential generator: the same facade on every run.
class Lcg
{
public:
    float next()
    {
        mState = mState * 1664525u + 1013904223u;
        return float(mState >> 8) / float(1u << 24);
    }

private:
    uint32_t mState = 20261218u;
};

void drawThreads(const std::string& folder)
{
    const int size = 128;
    const int cell = 16;
    Canvas canvas(size, size);
    canvas.fillRect(0, 0, size, size, 0.08f, 0.1f, 0.16f);
    Lcg random;
    for (int cy = 0; cy < size / cell; ++cy)
        for (int cx = 0; cx < size / cell; ++cx)
        {
            const float light = random.next();
            const float level = light > 0.35f ? 0.4f + 0.6f * light : 0.05f;
            canvas.fillRect(cx * cell + 4, cy * cell + 3, cx * cell + 12, cy * cell + 12, level,
                            level * 0.8f, level * 0.5f);
        }
    for (int x = 0; x < size; x += cell)
        canvas.fillRect(x, 0, x + 1, size, 0.3f, 0.45f, 0.6f);
    for (int y = 0; y < size; y += cell)
        canvas.fillRect(0, y, size, y + 1, 0.2f, 0.3f, 0.4f);
    canvas.writePng(folder + "/volumetric/threads.png");
}

void drawCredit(const std::string& fontFile, const std::string& folder, const std::string& role,
                const std::string& name)
{
    const int width = 400;
    const TextFont label(fontFile, 18);
    const TextFont title(fontFile, 28);
    Canvas canvas(width, 112);
    label.draw(canvas, role, width - 16 - label.width(role), 64, kGrey);
    title.draw(canvas, name, width - 16 - title.width(name), 98, kWarm);
    canvas.addGlow(2, 0.6f);
    canvas.writePng(folder + "/creds/" + role + ".png");
}

void makeFolder(const std::string& path)
{
    mkdir(path.c_str(), 0755);
}
}

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s font.ttf archive-folder\n", argv[0]);
        return 2;
    }
    const std::string fontFile = argv[1];
    const std::string folder = argv[2];
    try
    {
        for (const char* sub : {"/lightspeed", "/volumetric", "/creds"})
            makeFolder(folder + sub);
        drawGreets(fontFile, folder);
        drawGreetingsTitle(fontFile, folder);
        drawThreads(folder);
        drawCredit(fontFile, folder, "code", "the kestrune crew");
        drawCredit(fontFile, folder, "graphics", "made of boxes");
        drawCredit(fontFile, folder, "music", "one small synthesiser");
        drawCredit(fontFile, folder, "support", "llvmpipe and xvfb");
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
