// Font lookup: a short list of folders, then one level of subfolders under them.
#include "engine/ui/system_fonts.h"

#include <filesystem>
#include <map>
#include <stdexcept>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {
// Turns a script and a weight into a ready Font. FileFor picks the file name, face index and
// package, FindFontFile locates the file and FontFace::Load opens it; StandardFont does this for
// the leading face and its fallbacks, then keeps the font in a static map. The app's folder and
// its hint live in one static object that is read anew at each search. The folder therefore has to
// be set before a font is first asked for, since fonts already made are not looked up again.
struct AppFontFolder {
  fs::path folder;
  std::string howToSet;
};
AppFontFolder& AppFonts() {
  static AppFontFolder f;
  return f;
}

// The order decides which copy of a font wins, as FindFontFile stops at the first match: the app's
// folder, then the specific folders, then the broad ones.
std::vector<fs::path> SearchFolders() {
  std::vector<fs::path> dirs;
  if (!AppFonts().folder.empty()) dirs.push_back(AppFonts().folder);
  for (const char* d : {"/usr/share/fonts/truetype/noto", "/usr/share/fonts/opentype/noto",
                        "/usr/share/fonts/noto", "/usr/share/fonts/noto-cjk", "/usr/share/fonts/google-noto",
                        "/usr/local/share/fonts", "/usr/share/fonts"})
    dirs.emplace_back(d);
  return dirs;
}

// The index selects a face inside the file: Japanese, Korean and Chinese share one collection per
// weight and differ only in it.
struct FaceFile {
  const char* file;
  int index;
  const char* package;
};

FaceFile FileFor(FontScript s, FontWeight w) {
  const bool bold = w == FontWeight::Bold;
  switch (s) {
    case FontScript::Latin:
      return {bold ? "NotoSans-Bold.ttf" : "NotoSans-Regular.ttf", 0, "fonts-noto-core"};
    case FontScript::Arabic:
      return {bold ? "NotoSansArabic-Bold.ttf" : "NotoSansArabic-Regular.ttf", 0, "fonts-noto-core"};
    case FontScript::Japanese:
      return {bold ? "NotoSansCJK-Bold.ttc" : "NotoSansCJK-Regular.ttc", 0, "fonts-noto-cjk"};
    case FontScript::Korean:
      return {bold ? "NotoSansCJK-Bold.ttc" : "NotoSansCJK-Regular.ttc", 1, "fonts-noto-cjk"};
    case FontScript::ChineseSimplified:
      return {bold ? "NotoSansCJK-Bold.ttc" : "NotoSansCJK-Regular.ttc", 2, "fonts-noto-cjk"};
  }
  return {"NotoSans-Regular.ttf", 0, "fonts-noto-core"};
}

std::shared_ptr<FontFace> LoadFaceFile(const FaceFile& s) {
  return FontFace::Load(FindFontFile(s.file, s.package), s.index);
}
}  // namespace

void SetAppFontFolder(fs::path folder, std::string howToSet) {
  AppFonts() = {std::move(folder), std::move(howToSet)};
}

std::string FindFontFile(const std::string& fileName, const std::string& package) {
  std::error_code ec;
  for (const fs::path& dir : SearchFolders()) {
    fs::path direct = dir / fileName;
    if (fs::is_regular_file(direct, ec)) return direct.string();
    if (!fs::is_directory(dir, ec)) continue;
    // The error_code forms keep an unreadable folder from throwing. A failed probe inside the loop
    // may set ec, but increment clears it before the condition is tested, so the scan goes on.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
      if (!it->is_directory(ec)) continue;
      fs::path nested = it->path() / fileName;
      if (fs::is_regular_file(nested, ec)) return nested.string();
    }
  }
  const std::string& how = AppFonts().howToSet;
  throw std::runtime_error("font " + fileName + " not found in the font folders; install the Debian package " +
                           package + (how.empty() ? "" : " (or " + how + ")"));
}

// The font is stored only after its faces have loaded; if a file is missing, the exception leaves
// no entry and a later call tries again. Fallback files are required too, even for purely Latin
// text.
std::shared_ptr<Font> StandardFont(FontScript script, FontWeight weight) {
  static std::map<std::pair<int, int>, std::shared_ptr<Font>> made;
  auto key = std::make_pair(static_cast<int>(script), static_cast<int>(weight));
  if (auto it = made.find(key); it != made.end()) return it->second;
  std::vector<std::shared_ptr<FontFace>> faces{LoadFaceFile(FileFor(script, weight))};
  // Fallbacks in a fixed order; CJK texts keep their own face for Latin letters.
  for (FontScript other : {FontScript::Latin, FontScript::Arabic, FontScript::ChineseSimplified}) {
    bool otherCjk = other == FontScript::ChineseSimplified;
    bool thisCjk = script == FontScript::Japanese || script == FontScript::Korean ||
                   script == FontScript::ChineseSimplified;
    // A Japanese font gets Japanese, Latin, Arabic; a Latin one gets Latin, Arabic, Chinese.
    if (other == script || (otherCjk && thisCjk)) continue;
    faces.push_back(LoadFaceFile(FileFor(other, weight)));
  }
  // Indexed by the enum's value, so the names must stay in the order of FontScript.
  static const char* const kNames[] = {"Latin", "Arabic", "Japanese", "Korean", "ChineseSimplified"};
  auto font = std::make_shared<Font>(std::string("Noto ") + kNames[static_cast<int>(script)] +
                                         (weight == FontWeight::Bold ? " Bold" : ""),
                                     std::move(faces));
  made[key] = font;
  return font;
}

}  // namespace engine
