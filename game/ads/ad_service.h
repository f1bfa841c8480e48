// The advert service the game talks to: a bottom banner, and interstitial and rewarded
// adverts that are loaded, asked whether they can be shown, shown and destroyed. The
// desktop build ships the house provider (house_ads.h); another platform plugs its own
// network in behind the same calls. Every callback arrives on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace bruvask {

// What a rewarded advert pays, as the network reports it.
struct AdReward {
  std::string type;
  double amount = 0;
};

// What the player did with a full-screen advert once it was shown.
struct AdShowCallbacks {
  std::function<void()> onClosed;                          // its content closed
  std::function<void(const std::string&)> onFailedToOpen;  // it could not be shown
  std::function<void(const AdReward&)> onEarned;           // rewarded only: watched to the end
};

// A banner at the bottom of the screen.
class AdBannerView {
 public:
  virtual ~AdBannerView() = default;
  virtual void LoadAd() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual bool Visible() const = 0;
};

// An interstitial or a rewarded advert that has loaded.
class AdFullScreen {
 public:
  virtual ~AdFullScreen() = default;
  virtual bool CanShowAd() const = 0;
  virtual void Show(AdShowCallbacks callbacks) = 0;
  // The response text the network loaded it with (for the log).
  virtual std::string ResponseInfo() const = 0;
};

enum class AdKind { interstitial, rewarded };

class AdService {
 public:
  // A finished load: the advert, or empty with the error's text.
  using LoadDone = std::function<void(std::unique_ptr<AdFullScreen> ad, const std::string& error)>;

  virtual ~AdService() = default;
  virtual void Initialize(std::function<void()> done) = 0;
  virtual std::unique_ptr<AdBannerView> CreateBanner(const std::string& unitId) = 0;
  // Starts a load; done is called later (never from inside this call).
  virtual void Load(AdKind kind, const std::string& unitId, LoadDone done) = 0;
  // Called every frame with unscaled seconds, for providers that run in the game.
  virtual void Tick(float /*seconds*/) {}
};

}  // namespace bruvask
