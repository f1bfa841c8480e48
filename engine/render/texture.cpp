// Texture storage and change tracking.
#include "engine/render/texture.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

Texture::Texture(int width, int height, TextureFormat format, std::string name)
    : name_(std::move(name)), format_(format) {
  Resize(width, height);
}

std::shared_ptr<Texture> Texture::RenderTarget(int width, int height, std::string name) {
  // Built at 0 x 0 because the constructor's Resize runs before the flag is set and would
  // otherwise allocate pixels; the real size, at least 1 x 1, is written afterwards.
  auto t = std::make_shared<Texture>(0, 0, TextureFormat::RGBA8, std::move(name));
  t->renderTarget_ = true;
  t->width_ = std::max(1, width);
  t->height_ = std::max(1, height);
  return t;
}

void Texture::Resize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  // The old image is not kept: every byte becomes zero. Widening the first factor makes the whole
  // product size_t, so a large image does not overflow int.
  if (!renderTarget_) pixels_.assign(static_cast<size_t>(width_) * height_ * BytesPerPixel(), 0);
  dirtyY0_ = 0;
  dirtyY1_ = height_;
  MarkChanged();
}

void Texture::MarkRowsChanged(int y0, int y1) {
  y0 = std::clamp(y0, 0, height_);
  y1 = std::clamp(y1, 0, height_);
  if (y1 <= y0) return;
  // One range covers all pending changes, so rows 2 to 4 and then 10 to 12 become 2 to 12, with y1
  // exclusive.
  if (!HasChangedRows()) {
    dirtyY0_ = y0;
    dirtyY1_ = y1;
  } else {
    dirtyY0_ = std::min(dirtyY0_, y0);
    dirtyY1_ = std::max(dirtyY1_, y1);
  }
}

void Texture::SetPixels(std::vector<uint8_t> pixels) {
  // A render target holds no pixels here, so it refuses any data that is not empty.
  if (pixels.size() != pixels_.size()) {
    Log::Error(LogLine("texture ", name_, ": ", pixels.size(), " bytes given for a ", width_, "x",
                       height_, " image; ignored"));
    return;
  }
  pixels_ = std::move(pixels);
  MarkRowsChanged(0, height_);
}

void Texture::Fill(uint8_t value) {
  std::fill(pixels_.begin(), pixels_.end(), value);
  MarkRowsChanged(0, height_);
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> t, std::string name) {
  auto s = std::make_shared<Sprite>();
  // The name has to be taken from the texture before the next line moves the pointer away.
  s->name = name.empty() && t ? t->Name() : std::move(name);
  s->texture = std::move(t);
  return s;
}

std::shared_ptr<Sprite> Sprite::Region(std::shared_ptr<Texture> t, int x, int y, int w, int h, std::string name) {
  auto s = FromTexture(std::move(t), std::move(name));
  // Without a texture or an area to divide by, the sprite keeps its default coordinates.
  if (!s->texture || s->texture->Width() <= 0 || s->texture->Height() <= 0) return s;
  const float tw = static_cast<float>(s->texture->Width()), th = static_cast<float>(s->texture->Height());
  // Texels become fractions of the texture: x 32 and w 32 in a width of 128 give 0.25 to 0.5.
  s->u0 = x / tw;
  s->v0 = y / th;
  s->u1 = (x + w) / tw;
  s->v1 = (y + h) / th;
  return s;
}

}  // namespace engine
