// The Noto fonts the game draws with, found at run time in the usual font folders
// (or a folder the app names first). A missing file is a hard error that names the
// Debian package to install.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/ui/font.h"

namespace engine {

enum class FontWeight { Regular, Bold };
// Which face leads: the script the text is mostly in.
enum class FontScript { Latin, Arabic, Japanese, Korean, ChineseSimplified };

// A folder searched before the usual ones (empty for none), and how a player names it,
// for the error when a font is missing (e.g. "set SOMEAPP_FONT_DIR").
void SetAppFontFolder(std::filesystem::path folder, std::string howToSet);

// Full path of a font file; throws std::runtime_error naming the package when absent.
std::string FindFontFile(const std::string& fileName, const std::string& package);

// A font whose first face suits the script, with the other scripts' faces behind it
// as fallbacks (so digits in Arabic and Latin words in CJK texts draw). Made once.
std::shared_ptr<Font> StandardFont(FontScript script, FontWeight weight = FontWeight::Regular);

}  // namespace engine
