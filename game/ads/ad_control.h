// The advert controller, one per process: it owns every contact with the advert
// service (the banner, interstitials and rewarded adverts, their loads and reloads)
// and pays what a watched rewarded advert grants. Reached through AdControl::control,
// which is null until a controller has started; every use checks it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "game/ads/ad_service.h"

namespace bruvask {

class AdControl : public engine::BehaviourT<AdControl> {
 public:
  static inline AdControl* control = nullptr;

  // Unit identifiers (build settings by default; the scene may set others).
  std::string bannerUnitId;
  std::string interstitialUnitId;
  std::string rewardedUnitId;
  // The provider, set by the scene before the controller starts.
  std::shared_ptr<AdService> service;

  std::shared_ptr<AdBannerView> bannerView;
  std::shared_ptr<AdFullScreen> interstitialAd;
  std::shared_ptr<AdFullScreen> rewardedAd;

  // A rewarded load that failed is tried again after this many seconds, doubling up
  // to the ceiling while it keeps failing, so free rewards come back once the
  // network does.
  float rewardedRetrySeconds = 2;
  float rewardedRetryCeiling = 64;

  AdControl();
  static void RegisterMethods(engine::MethodTable<AdControl>& t);
  static void DeclareNames(engine::NameUses<AdControl>& n);
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void LoadBannerAd();
  void CreateBannerView();
  void DestroyAd();
  void LoadInterstitialAd();
  void showGoogleAd();
  void LoadRewardedAd();
  void showRewardedAd();
  // A rewarded advert is held and the service says it can be shown now.
  bool RewardedReady() const;
  // Shows or hides the banner; nothing when there is none.
  void SetBannerVisible(bool visible);

  // Seconds until the next rewarded retry; negative when none is waiting.
  float RewardedRetryIn() const { return rewardedRetryLeft_; }

 private:
  void OnRewardEarned(const AdReward& reward);
  bool duplicate_ = false;
  bool rewardUnpaid_ = false;  // one grant per advert shown, however often the network reports it
  float rewardedRetryLeft_ = -1;
  float rewardedBackoff_ = 0;
  std::shared_ptr<bool> alive_;
  int loadGeneration_[2] = {0, 0};  // a load answered after a newer one was asked for is dropped
};

}  // namespace bruvask
