// The advert controller of the main game with the house adverts: the game's own
// features, each with a painted picture. BRUVASK_ADS_FAIL ("banner", "interstitial",
// "rewarded", a comma list of them, or "all") makes those loads fail, to meet the
// failure paths in play.
#pragma once

namespace engine {
class World;
}

namespace content {

void BuildAdverts(engine::World& w);

}  // namespace content
