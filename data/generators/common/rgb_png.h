#ifndef GENERATORS_RGB_PNG_H
#define GENERATORS_RGB_PNG_H

#include <functional>
#include <string>

// Writes an 8-bit RGB PNG of width x height, top row first; fillRow(y, row) fills the width * 3
// bytes of row y. Throws std::runtime_error when the file cannot be written.
void writeRgbPng(const std::string& fileName, int width, int height,
                 const std::function<void(int, unsigned char*)>& fillRow);

#endif
