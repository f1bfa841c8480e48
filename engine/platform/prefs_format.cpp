// Writer and strict parser of the preference file.
#include "engine/platform/prefs_format.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace engine {

namespace {
// Turns a preference map into one self-checking text and back. The writer appends entries in key
// order, so equal maps give equal bytes, then closes with a count and a checksum. The parser walks
// the text once through a cursor that moves only past input it has accepted, and gives up at the
// first mismatch, so a caller gets a whole map or none.
constexpr std::string_view kHeader = "BRUVASK-PREFS 1\n";
constexpr size_t kMaxLength = 64u << 20;  // refuse absurd lengths before allocating

// Each slot holds the checksum step for one byte value, worked out bit by bit: 128 shifts down to
// 1 in seven rounds, and the eighth leaves 0xEDB88320.
std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> t{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[i] = c;
  }
  return t;
}

// Cursor over borrowed text, which must outlive it. pos_ never passes the end, so the subtraction
// in Bytes cannot wrap. A failed step leaves pos_ alone, which lets ParsePrefs try one literal
// after another.
class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) {}
  bool Literal(std::string_view lit) {
    if (s_.substr(pos_, lit.size()) != lit) return false;
    pos_ += lit.size();
    return true;
  }
  bool Char(char c) {
    if (pos_ >= s_.size() || s_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  // from_chars takes no leading space or plus sign, and a value too large for T fails instead of
  // wrapping.
  template <typename T>
  bool Number(T& out, int base = 10) {
    const char* b = s_.data() + pos_;
    const char* e = s_.data() + s_.size();
    auto [p, ec] = std::from_chars(b, e, out, base);
    if (ec != std::errc() || p == b) return false;
    pos_ += static_cast<size_t>(p - b);
    return true;
  }
  bool Bytes(size_t n, std::string_view& out) {
    if (n > s_.size() - pos_) return false;
    out = s_.substr(pos_, n);
    pos_ += n;
    return true;
  }
  size_t Pos() const { return pos_; }
  bool AtEnd() const { return pos_ == s_.size(); }

 private:
  std::string_view s_;
  size_t pos_ = 0;
};
}  // namespace

uint32_t Crc32(std::string_view data) {
  static const auto table = MakeCrcTable();
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char ch : data) c = table[(c ^ ch) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

namespace {
template <typename T>
void AppendNumber(std::string& out, T value) {
  char digits[24];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, static_cast<size_t>(end - digits));
}
}  // namespace

void SerializePrefs(const PrefMap& prefs, std::string& out) {
  out.assign(kHeader);
  for (const auto& [key, value] : prefs) {
    const auto* s = std::get_if<std::string>(&value);
    out += s ? "s " : "i ";
    AppendNumber(out, key.size());
    out += ' ';
    out += key;
    out += ' ';
    if (s) {
      AppendNumber(out, s->size());
      out += ' ';
      out += *s;
    } else {
      AppendNumber(out, std::get<int32_t>(value));
    }
    out += '\n';
  }
  // Crc32 runs before the tail is appended, so the sum covers the header and the entries but not
  // the end line. An int 5 under "a" is the entry "i 1 a 5".
  char tail[64];
  std::snprintf(tail, sizeof tail, "end %zu %08x\n", prefs.size(), Crc32(out));
  out += tail;
}

std::string SerializePrefs(const PrefMap& prefs) {
  std::string out;
  SerializePrefs(prefs, out);
  return out;
}

std::optional<PrefMap> ParsePrefs(std::string_view text) {
  Reader r(text);
  if (!r.Literal(kHeader)) return std::nullopt;
  PrefMap map;
  while (true) {
    size_t entryStart = r.Pos();
    if (r.Literal("end ")) {
      size_t count = 0;
      uint32_t crc = 0;
      if (!r.Number(count) || !r.Char(' ') || !r.Number(crc, 16) || !r.Char('\n') || !r.AtEnd())
        return std::nullopt;
      // The count is held against distinct keys: two entries for one key followed by "end 2" leave
      // a map of one and are refused.
      if (count != map.size() || crc != Crc32(text.substr(0, entryStart))) return std::nullopt;
      return map;
    }
    char kind;
    if (r.Literal("i "))
      kind = 'i';
    else if (r.Literal("s "))
      kind = 's';
    else
      return std::nullopt;
    size_t keyLen = 0;
    std::string_view key;
    if (!r.Number(keyLen) || keyLen > kMaxLength || !r.Char(' ') || !r.Bytes(keyLen, key) || !r.Char(' '))
      return std::nullopt;
    if (kind == 'i') {
      int32_t v = 0;
      if (!r.Number(v) || !r.Char('\n')) return std::nullopt;
      map.insert_or_assign(std::string(key), PrefValue(v));
    } else {
      size_t valLen = 0;
      std::string_view val;
      if (!r.Number(valLen) || valLen > kMaxLength || !r.Char(' ') || !r.Bytes(valLen, val) || !r.Char('\n'))
        return std::nullopt;
      map.insert_or_assign(std::string(key), PrefValue(std::string(val)));
    }
  }
}

}  // namespace engine
