// The chooser's catalogue as data (tuning/catalogue.json): every hero and board in
// strip order with its code, its price in whole coins, its sale badge and the text
// that describes it. Checked as it loads: a bad entry fails with the file and the
// entry, as the tuning does.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/tuning.h"

namespace content {

struct CatalogueEntry {
  std::string code;
  int price = 0;
  bool sale = false;
  int note = 0;  // index into heroInfoHero (heroes) or heroInfoHoverboard (boards)
};

struct Catalogue {
  std::vector<CatalogueEntry> heroes;
  std::vector<CatalogueEntry> boards;
};

// Throws TuningError naming the file and the entry.
Catalogue LoadCatalogue(const std::filesystem::path& tuningDir);
// The shipped catalogue, read once per content root.
const Catalogue& GameCatalogue();

}  // namespace content
