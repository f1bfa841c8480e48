// The Noto fonts the game draws with, found at run time in the usual font folders
// (or BRUVASK_FONT_DIR). A missing file is a hard error that names the Debian
// package to install.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/font.h"

namespace engine {

enum class FontWeight { Regular, Bold };
// Which face leads: the script the text is mostly in.
enum class FontScript { Latin, Arabic, Japanese, Korean, ChineseSimplified };

// Full path of a font file; throws std::runtime_error naming the package when absent.
std::string FindFontFile(const std::string& fileName, const std::string& package);

// A font whose first face suits the script, with the other scripts' faces behind it
// as fallbacks (so digits in Arabic and Latin words in CJK texts draw). Made once.
std::shared_ptr<Font> StandardFont(FontScript script, FontWeight weight = FontWeight::Regular);

}  // namespace engine
