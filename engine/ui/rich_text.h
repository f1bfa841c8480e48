// Text decoding and the colour markup of UI texts: <color=green>…</color> with the
// usual colour names or #RRGGBB / #RRGGBBAA, nestable. Anything that is not a
// well-formed colour tag is shown as written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// UTF-8 to code points; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);

// "green", "#00FF00", "#00ff0080" -> colour; false when not a colour.
bool ParseColor(std::string_view text, Color& out);

struct StyledText {
  std::u32string text;            // without the tags
  std::vector<uint16_t> colorOf;  // per character: 0 = the text's own colour, else palette[i - 1]
  std::vector<Color> palette;
};

void ParseRichText(std::string_view utf8, bool markup, StyledText& out);

}  // namespace engine
