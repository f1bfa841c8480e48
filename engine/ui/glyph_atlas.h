// Rendered glyphs packed into one single-channel texture that the UI shader reads.
// Glyphs are added on first use; when the texture is full it grows once, then starts
// over (Generation() changes, so texts lay their quads out again).
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/texture.h"
#include "engine/ui/font.h"

namespace engine {

struct AtlasGlyph {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v0 is the top edge
  int width = 0, height = 0;
  int left = 0, top = 0;
};

class GlyphAtlas {
 public:
  explicit GlyphAtlas(int size = 1024, int maxSize = 2048);
  // The glyph at a pixel size, drawn and packed if new; null when it has no ink.
  const AtlasGlyph* Get(const FontFace& face, uint32_t glyph, int pixelSize);
  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
  uint32_t Generation() const { return generation_; }
  size_t GlyphCount() const { return glyphs_.size(); }

  // The atlas the UI shares (main thread).
  static GlyphAtlas& Shared();

 private:
  void Restart(int size);
  bool Place(int w, int h, int& x, int& y);

  std::shared_ptr<Texture> texture_;
  int maxSize_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  uint32_t generation_ = 1;
  struct Entry {
    AtlasGlyph glyph;
    bool ink = false;
  };
  std::unordered_map<uint64_t, Entry> glyphs_;
  GlyphBitmap scratch_;
};

}  // namespace engine
