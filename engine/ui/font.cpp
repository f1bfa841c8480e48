// FreeType faces for drawing glyphs, HarfBuzz fonts (from the same file) for shaping.
#include "engine/ui/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <map>
#include <stdexcept>

#include "engine/core/log.h"

namespace engine {

namespace {
// Opens font files and turns characters into faces and glyphs into coverage bitmaps. Load opens a
// file twice, in FreeType for drawing and in HarfBuzz for shaping, and shares the result through a
// cache keyed by path and face index. Font puts such faces in order, and FaceFor picks one per
// character. The FreeType library starts on first use, and a failed start throws.
FT_Library Library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) throw std::runtime_error("FreeType cannot start");
    return l;
  }();
  return lib;
}

// Faces stay loaded for the life of the program once asked for; there are few.
std::map<std::pair<std::string, int>, std::weak_ptr<FontFace>>& Cache() {
  // Holds weak references: a face lives while someone else owns it, and after that the next Load
  // opens it again under a new id.
  static std::map<std::pair<std::string, int>, std::weak_ptr<FontFace>> cache;
  return cache;
}

bool StaysWithRun(char32_t c) {
  if (c == ' ' || c == 0xA0 || c == 0x3000 || c == 0x200C || c == 0x200D) return true;
  if (c >= 0x0300 && c <= 0x036F) return true;  // combining marks
  if (c >= '0' && c <= '9') return true;
  // ASCII other than letters, so punctuation stays too.
  if (c < 0x80) return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
  return false;
}
}  // namespace

std::shared_ptr<FontFace> FontFace::Load(const std::string& path, int faceIndex) {
  auto key = std::make_pair(path, faceIndex);
  if (auto hit = Cache()[key].lock()) return hit;
  static uint32_t nextId = 0;
  std::shared_ptr<FontFace> f(new FontFace());
  f->path_ = path;
  f->faceIndex_ = faceIndex;
  if (FT_New_Face(Library(), path.c_str(), faceIndex, &f->ftFace_) != 0) {
    // The throw destroys f, and the destructor frees only handles that are not null.
    f->ftFace_ = nullptr;
    throw std::runtime_error("font " + path + " (face " + std::to_string(faceIndex) + ") cannot be opened");
  }
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
  if (!blob) throw std::runtime_error("font " + path + " cannot be read");
  f->hbFace_ = hb_face_create(blob, static_cast<unsigned>(faceIndex));
  // The face keeps its own reference to the blob.
  hb_blob_destroy(blob);
  f->hbFont_ = hb_font_create(f->hbFace_);
  FT_Face ft = f->ftFace_;
  f->unitsPerEm_ = ft->units_per_EM > 0 ? static_cast<float>(ft->units_per_EM) : 1000.0f;
  // One em equals unitsPerEm, so shaped advances come out in font units; divide by UnitsPerEm for
  // ems.
  hb_font_set_scale(f->hbFont_, static_cast<int>(f->unitsPerEm_), static_cast<int>(f->unitsPerEm_));
  f->ascender_ = ft->ascender / f->unitsPerEm_;
  f->descender_ = ft->descender / f->unitsPerEm_;
  f->lineHeight_ = ft->height / f->unitsPerEm_;
  if (f->lineHeight_ <= 0) f->lineHeight_ = f->ascender_ - f->descender_;
  f->family_ = ft->family_name ? ft->family_name : "";
  f->id_ = ++nextId;
  Cache()[key] = f;
  return f;
}

FontFace::~FontFace() {
  if (hbFont_) hb_font_destroy(hbFont_);
  if (hbFace_) hb_face_destroy(hbFace_);
  if (ftFace_) FT_Done_Face(ftFace_);
}

bool FontFace::HasGlyph(char32_t c) const {
  hb_codepoint_t g = 0;
  // Glyph 0 is the font's missing-glyph box, so it counts as absent.
  return hb_font_get_nominal_glyph(hbFont_, c, &g) && g != 0;
}

bool FontFace::Render(uint32_t glyph, int pixelSize, GlyphBitmap& out) const {
  if (pixelSize <= 0) return false;
  // The size is state on the shared FreeType face, so it is set again only when it changes.
  if (currentPixelSize_ != pixelSize) {
    if (FT_Set_Pixel_Sizes(ftFace_, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    currentPixelSize_ = pixelSize;
  }
  // Light hinting snaps only vertically, so HarfBuzz's advances still match.
  if (FT_Load_Glyph(ftFace_, glyph, FT_LOAD_TARGET_LIGHT) != 0) return false;
  if (FT_Render_Glyph(ftFace_->glyph, FT_RENDER_MODE_LIGHT) != 0) return false;
  const FT_Bitmap& bm = ftFace_->glyph->bitmap;
  out.width = static_cast<int>(bm.width);
  out.height = static_cast<int>(bm.rows);
  out.left = ftFace_->glyph->bitmap_left;
  out.top = ftFace_->glyph->bitmap_top;
  out.coverage.resize(static_cast<size_t>(out.width) * out.height);
  // Copied pixel by pixel because a FreeType row may be longer than its width (pitch).
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      out.coverage[static_cast<size_t>(y) * out.width + x] = bm.buffer[y * bm.pitch + x];
  return true;
}

Font::Font(std::string name, std::vector<std::shared_ptr<FontFace>> faces)
    : name_(std::move(name)), faces_(std::move(faces)) {
  if (faces_.empty() || !faces_.front()) throw std::runtime_error("font " + name_ + " has no face");
}

// A space after Japanese text in face 1 stays in face 1 if that face has it, even when face 0 does
// too. If no face has the character, a valid previous index is kept.
size_t Font::FaceFor(char32_t c, size_t previous) const {
  if (previous < faces_.size() && StaysWithRun(c) && faces_[previous]->HasGlyph(c)) return previous;
  for (size_t i = 0; i < faces_.size(); ++i)
    if (faces_[i]->HasGlyph(c)) return i;
  return previous < faces_.size() ? previous : 0;
}

}  // namespace engine
