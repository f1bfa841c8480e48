// What missions and challenges show: the mission item kinds (route model and icon
// each), the letter models, the five bonus icons, and the list of daily offers read
// from content/missions/offers.json.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include "game/meta/daily_offers.h"

namespace engine {
class World;
}

namespace content {

class OfferListError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The mission item kinds, in Modules::listMissions order.
constexpr int kMissionItemKinds = 4;
// The letters the route can lay out (each has a model).
constexpr const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Reads and checks an offer file; throws OfferListError naming the file and the entry.
bruvask::OfferList LoadOfferList(const std::filesystem::path& file);
// The offers of the content folder, read once per folder.
const bruvask::OfferList& MissionOffers();

// Fills Modules::listMissions, listChallenge and listIconBonus with templates and
// icons made in w, and hands the offer list to the daily offers.
void BuildMissionContent(engine::World& w);

}  // namespace content
