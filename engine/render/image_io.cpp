// PNG reading and writing through stb.
#include "engine/render/image_io.h"

#include <filesystem>

#include "engine/core/log.h"

// Kept private to this file so no other copy of stb in the program can clash.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace engine {

// Saves and loads RGBA pictures as PNG files through stb, always with four bytes per pixel. Both
// functions report failure through the return value: the writer gives false, the reader an image
// of width 0.
bool WritePng(const std::string& path, const RgbaImage& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    Log::Error("screenshot " + path + ": the image is empty or malformed");
    return false;
  }
  // With an error code passed in, a folder that cannot be made does not throw; the write below
  // then fails and logs it.
  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    Log::Error("screenshot " + path + ": cannot write the file");
    return false;
  }
  return true;
}

RgbaImage ReadPng(const std::string& path) {
  RgbaImage img;
  int w = 0, h = 0, n = 0;
  // Asking for 4 channels makes stb expand grey or RGB files, so the buffer holds w * h * 4 bytes
  // whatever n reports.
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!data) return img;
  img.width = w;
  img.height = h;
  img.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return img;
}

}  // namespace engine
