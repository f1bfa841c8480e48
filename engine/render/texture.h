// Images in memory that the back end mirrors on the GPU: code-made sprites, the
// glyph atlas (one channel), and render targets that cameras draw into.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_resource.h"

namespace engine {

enum class TextureFormat : uint8_t { RGBA8, R8 };
enum class TextureFilter : uint8_t { Nearest, Linear, Mipmapped };
enum class TextureWrap : uint8_t { Clamp, Repeat };

class Texture : public RenderResource, public std::enable_shared_from_this<Texture> {
 public:
  // Rows are stored top row first, as in an image file.
  Texture(int width, int height, TextureFormat format, std::string name = "Texture");
  // A texture a camera renders into; its pixels live only on the GPU and its rows are
  // bottom first (IsFlippedY), which images showing it correct for.
  static std::shared_ptr<Texture> RenderTarget(int width, int height, std::string name = "RenderTarget");

  const std::string& Name() const { return name_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  TextureFormat Format() const { return format_; }
  int BytesPerPixel() const { return format_ == TextureFormat::RGBA8 ? 4 : 1; }
  bool IsRenderTarget() const { return renderTarget_; }
  bool IsFlippedY() const { return renderTarget_; }

  TextureFilter filter = TextureFilter::Linear;
  TextureWrap wrap = TextureWrap::Clamp;

  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  uint8_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_ * BytesPerPixel(); }
  // Marks rows y0..y1-1 as changed after writing through Row().
  void MarkRowsChanged(int y0, int y1);
  void SetPixels(std::vector<uint8_t> pixels);
  void Fill(uint8_t value);
  // Changes the size (pixels are cleared).
  void Resize(int width, int height);

  // Rows changed since the back end last copied them; [0, 0) when none. The back
  // end clears them once copied (bookkeeping, hence const).
  bool HasChangedRows() const { return dirtyY1_ > dirtyY0_; }
  int ChangedRowsBegin() const { return dirtyY0_; }
  int ChangedRowsEnd() const { return dirtyY1_; }
  void ClearChangedRows() const { dirtyY0_ = dirtyY1_ = 0; }

 private:
  std::string name_;
  int width_ = 0, height_ = 0;
  TextureFormat format_ = TextureFormat::RGBA8;
  bool renderTarget_ = false;
  std::vector<uint8_t> pixels_;
  mutable int dirtyY0_ = 0, dirtyY1_ = 0;
};

// A region of a texture shown by UI images. uv is (x, y, width, height) with (0, 0)
// at the texture's top left.
struct Sprite {
  std::shared_ptr<Texture> texture;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  std::string name;
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> t, std::string name = {});
  // A part of a sheet, in pixels from its top left.
  static std::shared_ptr<Sprite> Region(std::shared_ptr<Texture> sheet, int x, int y, int width, int height,
                                        std::string name = {});
};

}  // namespace engine
