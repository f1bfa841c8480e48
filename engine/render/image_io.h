// PNG files for screenshots and test pictures (RGBA rows, top row first).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct RgbaImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  const uint8_t* At(int x, int y) const { return rgba.data() + (static_cast<size_t>(y) * width + x) * 4; }
};

// Writes the image, making the folder if needed; false (with a log line) on failure.
bool WritePng(const std::string& path, const RgbaImage& image);
// Empty image (width 0) when the file is missing or not a picture.
RgbaImage ReadPng(const std::string& path);

}  // namespace engine
