#ifndef FRAMES_RGB_IMAGE_H
#define FRAMES_RGB_IMAGE_H

#include <cstdint>
#include <string>
#include <vector>

// An 8-bit RGB picture, top row first.
struct RgbImage
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    const uint8_t* at(int pX, int pY) const { return &pixels[(size_t(pY) * size_t(width) + size_t(pX)) * 3]; }
};

// Both throw std::runtime_error naming the file when it cannot be read or written.
RgbImage readPng(const std::string& pFileName);
void writePng(const std::string& pFileName, const RgbImage& pImage);

#endif
