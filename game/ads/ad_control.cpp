// The advert controller: loads, shows, reloads, and the rewarded grant.
#include "game/ads/ad_control.h"

#include <algorithm>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/state/game_settings.h"
#include "game/state/modules.h"

namespace bruvask {

namespace {
// Callbacks of the service may arrive after the controller is gone.
std::weak_ptr<bool> Token(const std::shared_ptr<bool>& alive) { return alive; }
}  // namespace

// The unit ids start from the build settings here, before any load reads them, so a value set on
// the component before Start replaces the default.
AdControl::AdControl()
    : bannerUnitId(settings::kBannerUnitId),
      interstitialUnitId(settings::kInterstitialUnitId),
      rewardedUnitId(settings::kRewardedUnitId) {}

// The strings are the names other objects use to call these methods, for example from a button's
// method binding, so renaming one here breaks every binding that spells the old name.
void AdControl::RegisterMethods(engine::MethodTable<AdControl>& t) {
  t.Add("LoadBannerAd", &AdControl::LoadBannerAd);
  t.Add("LoadInterstitialAd", &AdControl::LoadInterstitialAd);
  t.Add("LoadRewardedAd", &AdControl::LoadRewardedAd);
  t.Add("showGoogleAd", &AdControl::showGoogleAd);
  t.Add("showRewardedAd", &AdControl::showRewardedAd);
  t.Add("DestroyAd", &AdControl::DestroyAd);
}

void AdControl::DeclareNames(engine::NameUses<AdControl>& n) {
  // The results page on screen takes the doubled coins; another page has no such method.
  n.MaySend("CallReward", [](const AdControl&) { return static_cast<const engine::GameObject*>(nullptr); });
}

void AdControl::Start() {
  // The comparison with this lets a controller that is already registered pass through; only a
  // second one marks itself a duplicate and leaves without touching the service.
  if (control && control != this) {
    // One controller per process: the one that came first keeps the adverts.
    duplicate_ = true;
    GetWorld().Destroy(gameObject());
    return;
  }
  control = this;
  // This must exist before the first load below: the callbacks hold weak tokens of it, and a token
  // taken from an empty pointer counts as expired, so every answer would be dropped.
  alive_ = std::make_shared<bool>(true);
  GetWorld().DontDestroyOnLoad(gameObject());
  if (!service) {
    engine::Log::Error("adverts: no advert service; adverts are off");
    return;
  }
  service->Initialize([] {});
  // The loads start without waiting for Initialize to report back, since the callback passed to it
  // does nothing.
  LoadInterstitialAd();
  LoadRewardedAd();
  LoadBannerAd();
}

void AdControl::OnDestroy() {
  // A duplicate being destroyed must leave the pointer to the first controller alone, hence the
  // comparison.
  if (control == this) control = nullptr;
  // Dropping the only lasting owner expires every token, so a late service callback returns before
  // it touches this object.
  alive_.reset();
}

void AdControl::Update() {
  if (duplicate_ || !service) return;
  // Unscaled time keeps adverts and retries running while the game's time scale is zero.
  const float dt = engine::Time::unscaledDeltaTime();
  service->Tick(dt);
  // Zero still counts as waiting and a negative value means idle. With 0.01 s left and a frame of
  // 0.016 s the value falls to -0.006 and the load starts; LoadRewardedAd then sets it to -1, so
  // it fires once.
  if (rewardedRetryLeft_ >= 0) {
    rewardedRetryLeft_ -= dt;
    if (rewardedRetryLeft_ < 0) LoadRewardedAd();
  }
}

void AdControl::LoadBannerAd() {
  if (!service) return;
  // An existing view is kept and only asked to load again; CreateBannerView is the call that
  // replaces it.
  if (!bannerView) CreateBannerView();
  engine::Log::Info("Loading banner ad.");
  if (bannerView) bannerView->LoadAd();
}

void AdControl::CreateBannerView() {
  engine::Log::Info("Creating banner view");
  if (bannerView) DestroyAd();
  if (service) bannerView = service->CreateBanner(bannerUnitId);
}

void AdControl::DestroyAd() {
  if (!bannerView) return;
  engine::Log::Info("Destroying banner ad.");
  bannerView.reset();
}

void AdControl::SetBannerVisible(bool visible) {
  if (!bannerView) return;
  if (visible)
    bannerView->Show();
  else
    bannerView->Hide();
}

void AdControl::LoadInterstitialAd() {
  // The held advert goes before the request, so none is on offer until the new load answers.
  interstitialAd.reset();
  if (!service) return;
  engine::Log::Info("Loading the interstitial ad.");
  // Each request takes a new number and only the latest answer counts. If request 1 is still
  // pending when showGoogleAd starts request 2, the answer to 1 is dropped and the answer to 2 is
  // kept.
  const int generation = ++loadGeneration_[0];
  std::weak_ptr<bool> alive = Token(alive_);
  service->Load(AdKind::interstitial, interstitialUnitId,
                [this, alive, generation](std::unique_ptr<AdFullScreen> ad, const std::string& error) {
                  // The token is tested first because reading loadGeneration_ goes through this,
                  // which may be gone.
                  if (alive.expired() || generation != loadGeneration_[0]) return;
                  if (!ad || !error.empty()) {
                    // A failed interstitial has no retry timer; the next showGoogleAd finds
                    // nothing to show and starts a load.
                    engine::Log::Error("interstitial ad failed to load an ad with error : " + error);
                    return;
                  }
                  engine::Log::Info("Interstitial ad loaded with response : " + ad->ResponseInfo());
                  interstitialAd = std::move(ad);
                });
}

void AdControl::showGoogleAd() {
  if (interstitialAd && interstitialAd->CanShowAd()) {
    engine::Log::Info("Showing interstitial ad.");
    std::weak_ptr<bool> alive = Token(alive_);
    AdShowCallbacks cb;
    cb.onClosed = [this, alive] {
      if (alive.expired()) return;
      engine::Log::Info("Interstitial Ad full screen content closed.");
      LoadInterstitialAd();
    };
    cb.onFailedToOpen = [this, alive](const std::string& error) {
      if (alive.expired()) return;
      engine::Log::Error("Interstitial ad failed to open full screen content with error : " + error);
      LoadInterstitialAd();
    };
    // Held until the reload replaces it, so the advert outlives its own callbacks.
    std::shared_ptr<AdFullScreen> ad = interstitialAd;
    ad->Show(std::move(cb));
    return;
  }
  LoadInterstitialAd();
  engine::Log::Error("Interstitial ad is not ready yet.");
}

void AdControl::LoadRewardedAd() {
  rewardedAd.reset();
  // Cancels any waiting retry, since this load takes its place. The backoff is kept, so asking
  // early does not shorten the next wait.
  rewardedRetryLeft_ = -1;
  if (!service) return;
  engine::Log::Info("Loading the rewarded ad.");
  // Rewarded loads count in their own slot, so an interstitial request never invalidates them.
  const int generation = ++loadGeneration_[1];
  std::weak_ptr<bool> alive = Token(alive_);
  service->Load(AdKind::rewarded, rewardedUnitId,
                [this, alive, generation](std::unique_ptr<AdFullScreen> ad, const std::string& error) {
                  if (alive.expired() || generation != loadGeneration_[1]) return;
                  if (!ad || !error.empty()) {
                    engine::Log::Error("Rewarded ad failed to load an ad with error : " + error);
                    // Tried again later, waiting longer each time it fails.
                    rewardedBackoff_ = rewardedBackoff_ <= 0 ? rewardedRetrySeconds
                                                             : std::min(rewardedBackoff_ * 2, rewardedRetryCeiling);
                    // Update counts this down. With the default settings the waits are 2, 4, 8,
                    // 16, 32 and 64 seconds, then 64 each time.
                    rewardedRetryLeft_ = rewardedBackoff_;
                    return;
                  }
                  // A success ends the doubling, so the next failure waits rewardedRetrySeconds
                  // again.
                  rewardedBackoff_ = 0;
                  engine::Log::Info("Rewarded ad loaded with response : " + ad->ResponseInfo());
                  rewardedAd = std::move(ad);
                });
}

bool AdControl::RewardedReady() const { return rewardedAd && rewardedAd->CanShowAd(); }

void AdControl::showRewardedAd() {
  if (!RewardedReady()) return;
  std::weak_ptr<bool> alive = Token(alive_);
  AdShowCallbacks cb;
  cb.onEarned = [this, alive](const AdReward& reward) {
    if (!alive.expired()) OnRewardEarned(reward);
  };
  cb.onClosed = [this, alive] {
    if (alive.expired()) return;
    rewardUnpaid_ = false;  // closed before its end: skipped, nothing is paid
    engine::Log::Info("Rewarded Ad full screen content closed.");
    LoadRewardedAd();
  };
  cb.onFailedToOpen = [this, alive](const std::string& error) {
    if (alive.expired()) return;
    rewardUnpaid_ = false;
    engine::Log::Error("Rewarded ad failed to open full screen content with error : " + error);
    LoadRewardedAd();
  };
  // Set before Show because a failure may be reported from inside it; setting it afterwards would
  // leave a payment open for an advert that never appeared.
  rewardUnpaid_ = true;
  // A second owner keeps the advert alive through Show, even if a callback reloads and resets
  // rewardedAd meanwhile.
  std::shared_ptr<AdFullScreen> ad = rewardedAd;
  ad->Show(std::move(cb));
}

void AdControl::OnRewardEarned(const AdReward& reward) {
  if (!rewardUnpaid_) return;
  // Cleared before paying, so a repeated report for the same showing stops at the check above.
  rewardUnpaid_ = false;
  // The choice is read when the reward arrives, not when the advert was opened, so it has to stay
  // unchanged while the advert is on screen.
  const std::string& what = Modules::itemBonusViewAds;
  if (what == "Key" || what == "Skis") {
    Modules::RewardKeysSkis();
  } else if (what == "DoubleCoins") {
    // The results page on screen sits on the object named "MainCamera".
    if (engine::GameObject* cam = GetWorld().FindActive("MainCamera"))
      for (engine::Behaviour* b : cam->GetComponents<engine::Behaviour>())
        if (b->HasMethod("CallReward")) {
          b->CallMethod("CallReward", 1);
          // Stopping at the first behaviour that has the method keeps the coins from being doubled
          // twice.
          break;
        }
  }
  std::ostringstream line;
  line << "Rewarded ad rewarded the user. Type: " << reward.type << ", amount: " << reward.amount << ".";
  engine::Log::Info(line.str());
}

}  // namespace bruvask
