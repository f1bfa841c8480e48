// Fonts: a face is one face of a font file (shaped by HarfBuzz, drawn by FreeType);
// a Font is an ordered list of faces, the first the main one and the rest fallbacks
// for characters it lacks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct hb_font_t;
struct hb_face_t;
struct FT_FaceRec_;

namespace engine {

struct GlyphBitmap {
  int width = 0, height = 0;
  int left = 0, top = 0;  // pen to the bitmap's top-left corner, pixels (top: up)
  std::vector<uint8_t> coverage;
};

class FontFace {
 public:
  // The same file and face index give the same face. Throws std::runtime_error
  // naming the file when it cannot be opened.
  static std::shared_ptr<FontFace> Load(const std::string& path, int faceIndex = 0);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  uint32_t Id() const { return id_; }
  const std::string& Path() const { return path_; }
  int FaceIndex() const { return faceIndex_; }
  const std::string& FamilyName() const { return family_; }

  bool HasGlyph(char32_t codepoint) const;
  // Per em: multiply by the pixel size.
  float Ascender() const { return ascender_; }
  float Descender() const { return descender_; }  // negative, below the baseline
  float LineHeight() const { return lineHeight_; }
  float UnitsPerEm() const { return unitsPerEm_; }
  hb_font_t* Shaper() const { return hbFont_; }

  // Draws a glyph at a pixel size; false when the face cannot.
  bool Render(uint32_t glyph, int pixelSize, GlyphBitmap& out) const;

 private:
  FontFace() = default;
  uint32_t id_ = 0;
  std::string path_;
  int faceIndex_ = 0;
  std::string family_;
  FT_FaceRec_* ftFace_ = nullptr;
  hb_face_t* hbFace_ = nullptr;
  hb_font_t* hbFont_ = nullptr;
  float ascender_ = 0.8f, descender_ = -0.2f, lineHeight_ = 1.2f, unitsPerEm_ = 1000;
  mutable int currentPixelSize_ = 0;
};

class Font {
 public:
  Font(std::string name, std::vector<std::shared_ptr<FontFace>> faces);
  const std::string& Name() const { return name_; }
  const std::vector<std::shared_ptr<FontFace>>& Faces() const { return faces_; }
  const FontFace& Primary() const { return *faces_.front(); }
  // The face index to draw a character with: the first face that has it, or
  // `previous` for spaces, marks and punctuation it can show (so runs stay whole);
  // 0 when no face has it.
  size_t FaceFor(char32_t codepoint, size_t previous) const;

 private:
  std::string name_;
  std::vector<std::shared_ptr<FontFace>> faces_;
};

}  // namespace engine
