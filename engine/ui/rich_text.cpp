// UTF-8 handling and colour tags.
#include "engine/ui/rich_text.h"

#include <cctype>

namespace engine {

// Converts between UTF-8 and code points, and splits marked-up text into plain characters with a
// colour number for each. ParseRichText decodes first, so its tag scan and colour list both index
// by code point, then makes one pass with a stack of the open colours. ParseColor decides whether
// an opening tag counts; a tag that fails stays in the text.
std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // Stays U+FFFD unless a valid sequence is proven. Stray continuation bytes and impossible lead
    // bytes keep length 1, so decoding resumes at the next byte.
    char32_t cp = 0xFFFD;
    size_t len = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 0x6) {
      len = 2;
    } else if ((c >> 4) == 0xE) {
      len = 3;
    } else if ((c >> 3) == 0x1E) {
      len = 4;
    }
    if (len > 1) {
      if (i + len > s.size()) {
        // A sequence cut off by the end of the input gives one U+FFFD for its lead byte, and the
        // bytes after it are then judged on their own.
        len = 1;
      } else {
        // Keeps the lead byte's payload bits. For E2 82 AC the mask is 0x0F, and v goes 0x2, 0x82,
        // 0x20AC.
        char32_t v = c & (0xFF >> (len + 1));
        bool ok = true;
        for (size_t k = 1; k < len; ++k) {
          unsigned char cc = static_cast<unsigned char>(s[i + k]);
          if ((cc >> 6) != 0x2) {
            ok = false;
            break;
          }
          v = (v << 6) | (cc & 0x3F);
        }
        // Smallest value that needs each length, indexed by len; it rejects overlong forms such as
        // C0 80, which would decode to 0.
        static const char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        // A well-shaped sequence with a forbidden value is consumed whole as one U+FFFD. A broken
        // one consumes only its lead byte, so the byte that broke it can still start a character.
        if (ok && v >= kMin[len] && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF))
          cp = v;
        else
          len = ok ? len : 1;
      }
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

// Picks the shortest form by range: 0x20AC takes the three-byte branch and gives E2 82 AC. Values
// are not checked, so callers pass valid code points.
std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

namespace {
struct Named {
  const char* name;
  unsigned rgb;
};
// The colour names UI markup commonly accepts.
constexpr Named kNames[] = {
    {"aqua", 0x00FFFF},   {"black", 0x000000},     {"blue", 0x0000FF},    {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},   {"darkblue", 0x0000A0},  {"fuchsia", 0xFF00FF}, {"green", 0x008000},
    {"grey", 0x808080},   {"gray", 0x808080},      {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
    {"magenta", 0xFF00FF}, {"maroon", 0x800000},   {"navy", 0x000080},    {"olive", 0x808000},
    {"orange", 0xFFA500}, {"purple", 0x800080},    {"red", 0xFF0000},     {"silver", 0xC0C0C0},
    {"teal", 0x008080},   {"white", 0xFFFFFF},     {"yellow", 0xFFFF00},
};

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

// Strips one matching pair of quotes, then reads a hex form or looks up a name without regard to
// case. On failure out is left untouched.
bool ParseColor(std::string_view t, Color& out) {
  if (t.size() >= 2 && (t.front() == '"' || t.front() == '\'') && t.back() == t.front())
    t = t.substr(1, t.size() - 2);
  if (!t.empty() && t[0] == '#') {
    if (t.size() != 7 && t.size() != 9) return false;
    // Alpha stays 255 when only six digits are given.
    unsigned v[4] = {0, 0, 0, 255};
    // Each step reads the digits at k + 1 and k + 2 into v[k / 2]; "#00ff0080" gives 0, 255, 0,
    // 128.
    for (size_t k = 0; k + 1 < t.size(); k += 2) {
      int hi = Hex(t[k + 1]), lo = k + 2 < t.size() ? Hex(t[k + 2]) : -1;
      if (hi < 0 || lo < 0) return false;
      v[k / 2] = static_cast<unsigned>(hi * 16 + lo);
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
  }
  std::string lower;
  // The cast matters because tolower is undefined for negative char values other than EOF.
  for (char c : t) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const Named& n : kNames)
    if (lower == n.name) {
      out = Color::Hex(n.rgb);
      return true;
    }
  return false;
}

void ParseRichText(std::string_view utf8, bool markup, StyledText& out) {
  out.text = DecodeUtf8(utf8);
  out.colorOf.assign(out.text.size(), 0);
  out.palette.clear();
  if (!markup) return;
  // This refers to out.text itself, so the result is built in plain and moved over only after the
  // scan.
  const std::u32string& in = out.text;
  std::u32string plain;
  std::vector<uint16_t> colors;
  std::vector<uint16_t> stack;
  plain.reserve(in.size());
  auto ascii = [&](size_t from, size_t to) {
    std::string s;
    // Other characters become '?', which no colour name or hex digit contains, so such a tag
    // cannot match.
    for (size_t k = from; k < to; ++k) s += in[k] < 0x80 ? static_cast<char>(in[k]) : '?';
    return s;
  };
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] == '<') {
      size_t close = in.find(U'>', i);
      if (close != std::u32string::npos) {
        std::string tag = ascii(i + 1, close);
        Color c;
        if (tag.rfind("color=", 0) == 0 && ParseColor(tag.substr(6), c)) {
          out.palette.push_back(c);
          // The size after the push is the index plus one, leaving 0 for the text's own colour:
          // "a<color=red>b</color>c" gives colours 0, 1, 0.
          stack.push_back(static_cast<uint16_t>(out.palette.size()));
          // The loop's own increment then steps past the '>'.
          i = close;
          continue;
        }
        // A closing tag with no open colour falls through and is shown as text; a colour left open
        // runs to the end.
        if (tag == "/color" && !stack.empty()) {
          stack.pop_back();
          i = close;
          continue;
        }
      }
    }
    plain.push_back(in[i]);
    // Pushed together with the character, so colorOf and text keep equal lengths.
    colors.push_back(stack.empty() ? 0 : stack.back());
  }
  out.text = std::move(plain);
  out.colorOf = std::move(colors);
}

}  // namespace engine
