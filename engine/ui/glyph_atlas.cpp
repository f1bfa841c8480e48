// Shelf packing: rows of glyphs left to right, a new row when one is full.
#include "engine/ui/glyph_atlas.h"

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"

namespace engine {

namespace {
// Renders glyphs on first request and packs their coverage into shelves of one square texture,
// keeping each lookup's result in glyphs_. Get checks the map, renders into the reused scratch_
// bitmap and asks Place for a spot; when there is none it calls Restart and tries once more. A
// restart drops every entry and raises generation_, so pointers and uvs handed out earlier no
// longer hold.
constexpr int kPad = 1;
// The glyph fills the low 32 bits, px the next 12 and the face id starts at bit 44, so keys stay
// distinct for px below 4096 and face ids below 2^20.
uint64_t Key(uint32_t face, uint32_t glyph, int px) {
  return (static_cast<uint64_t>(face) << 44) ^ (static_cast<uint64_t>(px & 0xFFF) << 32) ^ glyph;
}
}  // namespace

GlyphAtlas::GlyphAtlas(int size, int maxSize) : maxSize_(std::max(size, maxSize)) {
  texture_ = std::make_shared<Texture>(size, size, TextureFormat::R8, "GlyphAtlas");
  texture_->filter = TextureFilter::Linear;
}

GlyphAtlas& GlyphAtlas::Shared() {
  static GlyphAtlas atlas;
  return atlas;
}

void GlyphAtlas::Restart(int size) {
  texture_->Resize(size, size);
  glyphs_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  ++generation_;
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
  const int size = texture_->Width();
  // A glyph too big even for an empty texture is refused before the shelf state is touched.
  if (w + kPad > size || h + kPad > size) return false;
  // With size 1024 and shelfX_ 1000, a glyph 30 wide needs 1031, so it opens a new row below the
  // tallest glyph of this one.
  if (shelfX_ + w + kPad > size) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h + kPad > size) return false;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += w + kPad;
  shelfHeight_ = std::max(shelfHeight_, h + kPad);
  return true;
}

const AtlasGlyph* GlyphAtlas::Get(const FontFace& face, uint32_t glyph, int px) {
  const uint64_t key = Key(face.Id(), glyph, px);
  // Glyphs without ink are stored too, so a space returns null here without being rendered again.
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second.ink ? &it->second.glyph : nullptr;
  Entry e;
  if (!face.Render(glyph, px, scratch_) || scratch_.width == 0 || scratch_.height == 0) {
    glyphs_[key] = e;
    return nullptr;
  }
  int x = 0, y = 0;
  if (!Place(scratch_.width, scratch_.height, x, y)) {
    int next = texture_->Width() < maxSize_ ? std::min(maxSize_, texture_->Width() * 2) : texture_->Width();
    Log::Info(LogLine("glyph atlas full at ", glyphs_.size(), " glyphs; restarting at ", next, " pixels"));
    Restart(next);
    if (!Place(scratch_.width, scratch_.height, x, y)) return nullptr;
  }
  for (int r = 0; r < scratch_.height; ++r)
    std::memcpy(texture_->Row(y + r) + x, scratch_.coverage.data() + static_cast<size_t>(r) * scratch_.width,
                static_cast<size_t>(scratch_.width));
  texture_->MarkRowsChanged(y, y + scratch_.height);
  // Read after any restart, since the uvs must be fractions of the size the texture has now.
  const float s = static_cast<float>(texture_->Width());
  e.ink = true;
  e.glyph = {x / s, y / s, (x + scratch_.width) / s, (y + scratch_.height) / s, scratch_.width, scratch_.height,
             scratch_.left, scratch_.top};
  auto [it, inserted] = glyphs_.emplace(key, e);
  (void)inserted;
  // Elements of an unordered_map keep their address when it rehashes, so this pointer lasts until
  // the next Restart.
  return &it->second.glyph;
}

}  // namespace engine
