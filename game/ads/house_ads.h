// The house advert provider: adverts for the game's own features, drawn by the game
// itself, so the advert paths run with no network. A full-screen card shows a countdown
// and a close button; an interstitial's close button wakes when its countdown ends,
// a rewarded card pays only when watched to its end (closing early skips it). Loads
// take a moment and can be set to fail, so every failure path can be met in play.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/ads/ad_service.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Button;
struct Sprite;
}  // namespace engine

namespace bruvask {

// One house advert: a feature of the game with its picture and colours.
struct HouseAdCreative {
  std::string title;
  std::string body;
  engine::Color background{0.1f, 0.15f, 0.3f, 1};
  engine::Color accent{1, 0.75f, 0.2f, 1};
  std::shared_ptr<engine::Sprite> picture;
};

struct HouseAdOptions {
  bool failBanner = false;
  bool failInterstitial = false;
  bool failRewarded = false;
  float loadSeconds = 0.5f;          // how long a load takes
  float interstitialSeconds = 3.0f;  // before the close button wakes
  float rewardedSeconds = 5.0f;      // to watch before the reward is paid
  std::vector<HouseAdCreative> creatives;

  // The failure switches from a setting such as "interstitial,rewarded" or "all".
  void SetFailures(const std::string& setting);
};

class HouseAdService : public AdService {
 public:
  // The card and the banner are drawn under host, which outlives the scenes.
  HouseAdService(engine::GameObject* host, HouseAdOptions options);
  ~HouseAdService() override;

  void Initialize(std::function<void()> done) override;
  std::unique_ptr<AdBannerView> CreateBanner(const std::string& unitId) override;
  void Load(AdKind kind, const std::string& unitId, LoadDone done) override;
  void Tick(float seconds) override;

  HouseAdOptions& Options() { return options_; }
  // The card on screen, or null (tests and the window look at it).
  engine::GameObject* Card() const;
  bool Showing() const { return showing_; }
  // Closes the card as its close button does (when the button is awake).
  void PressClose();

  struct State;  // shared with the adverts and the banner it hands out

 private:
  struct PendingLoad {
    AdKind kind;
    std::string unitId;
    LoadDone done;
    float remaining;
  };
  void BuildCard();
  void Present(AdKind kind, size_t creative, AdShowCallbacks callbacks);
  void Finish();
  void RefreshCard(bool mayPay);

  engine::GameObject* host_;
  HouseAdOptions options_;
  std::shared_ptr<State> state_;
  std::vector<PendingLoad> pending_;
  size_t nextCreative_ = 0;
  bool initialized_ = false;
  std::function<void()> initDone_;

  // The card on screen.
  bool showing_ = false;
  AdKind showingKind_ = AdKind::interstitial;
  float shownFor_ = 0;
  bool earned_ = false;
  AdShowCallbacks callbacks_;
  engine::GameObject* card_ = nullptr;
  engine::Image* cardPanel_ = nullptr;
  engine::Image* cardPicture_ = nullptr;
  engine::Image* cardProgress_ = nullptr;
  engine::Text* cardTitle_ = nullptr;
  engine::Text* cardBody_ = nullptr;
  engine::Text* cardCountdown_ = nullptr;
  engine::Text* cardTag_ = nullptr;
  engine::Button* cardClose_ = nullptr;

  friend class HouseFullScreenAd;
};

}  // namespace bruvask
