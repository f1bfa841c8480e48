// The house advert provider: loads that take a moment (or fail when set to), the
// full-screen card with its countdown, and the bottom banner.
#include "game/ads/house_ads.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/system_fonts.h"
#include "engine/ui/ui_factory.h"
#include "engine/ui/widgets.h"

namespace bruvask {

using engine::Color;
using engine::Vec2;

namespace {
// Over every page and pop-up of the game.
constexpr int kCardSortOrder = 100;
// Lower than the card's order, so a full-screen advert covers the banner too.
constexpr int kBannerSortOrder = 90;
constexpr float kBannerHeight = 44;

engine::RectTransform* RectOf(engine::Component* c) { return c->gameObject()->GetComponent<engine::RectTransform>(); }

engine::Text* CardText(engine::GameObject* parent, const char* name, float size, Vec2 anchor, Vec2 pos, Vec2 box,
                       Color color = Color::White()) {
  engine::Text* t = engine::ui::CreateText(
      parent, name, "", engine::StandardFont(engine::FontScript::Latin, engine::FontWeight::Bold), size, color);
  RectOf(t)->Place(anchor, pos, box);
  t->horizontalAlign = engine::HorizontalAlign::Center;
  t->verticalAlign = engine::VerticalAlign::Middle;
  t->wrap = true;
  // The minimum keeps the value passed at or below the text's own size: the size 40 title passes
  // 14, the size 13 banner tag passes 13.
  t->ShrinkToFit(std::min(14.0f, size));
  return t;
}

// The index wraps, so callers can pass a counter that only grows: with three creatives, index 4
// gives entry 1. The empty test also prevents a modulo by zero. The result is a reference, either
// into the list or to the static fallback, so it must not be kept across a change of the list.
const HouseAdCreative& CreativeAt(const std::vector<HouseAdCreative>& list, size_t i) {
  static const HouseAdCreative fallback{"BRUVASK", "Run the city, dodge the trains, grab the coins!", {}, {}, {}};
  return list.empty() ? fallback : list[i % list.size()];
}
}  // namespace

// Reads a comma-separated list: "banner,rewarded" sets those two flags and leaves the interstitial
// one as it was. Parts must match exactly, so a space after a comma makes a part unknown, and
// unknown parts are ignored. Flags are only ever switched on here, never cleared.
void HouseAdOptions::SetFailures(const std::string& setting) {
  std::stringstream in(setting);
  std::string part;
  while (std::getline(in, part, ',')) {
    const bool all = part == "all";
    failBanner |= all || part == "banner";
    failInterstitial |= all || part == "interstitial";
    failRewarded |= all || part == "rewarded";
  }
}

// What the adverts and the banner handed out share with the provider; the provider
// clears `service` as it goes, so an advert that outlives it does nothing.
struct HouseAdService::State {
  HouseAdService* service = nullptr;
  // The banner.
  // Handles: the banner may go with the scene before the views handed out do.
  engine::Ref<engine::GameObject> banner;
  engine::Ref<engine::Text> bannerText;
  bool bannerLoaded = false;
  bool bannerWanted = true;
  // Loaded and wanted are kept apart so that the order of calls does not matter: a banner hidden
  // before LoadAd stays hidden once loaded, and appears at the next Show.
  void ApplyBanner() const {
    if (engine::GameObject* g = banner.Get()) g->SetActive(bannerLoaded && bannerWanted);
  }
};

class HouseFullScreenAd : public AdFullScreen {
 public:
  // The creative is a plain running number; CreativeAt wraps it into the list when the advert is
  // presented.
  HouseFullScreenAd(std::shared_ptr<HouseAdService::State> state, AdKind kind, size_t creative)
      : state_(std::move(state)), kind_(kind), creative_(creative) {}
  // An advert can be shown once, and only while no other is on the card. The service pointer is
  // tested before it is used because the provider may already be destroyed.
  bool CanShowAd() const override { return !shown_ && state_->service && !state_->service->Showing(); }
  void Show(AdShowCallbacks callbacks) override {
    if (!CanShowAd()) {
      if (callbacks.onFailedToOpen) callbacks.onFailedToOpen(shown_ ? "the advert was already shown" : "busy");
      return;
    }
    // Marked before presenting, so the advert is spent even when Present reports a failure, and a
    // callback that asks CanShowAd gets false.
    shown_ = true;
    state_->service->Present(kind_, creative_, std::move(callbacks));
  }
  std::string ResponseInfo() const override {
    return std::string("house advert ") + std::to_string(creative_) +
           (kind_ == AdKind::rewarded ? " (rewarded)" : " (interstitial)");
  }

 private:
  std::shared_ptr<HouseAdService::State> state_;
  AdKind kind_;
  size_t creative_;
  bool shown_ = false;
};

// Every view handed out drives the same banner object through the shared state; a view owns
// nothing on screen itself.
class HouseBannerView : public AdBannerView {
 public:
  explicit HouseBannerView(std::shared_ptr<HouseAdService::State> state) : state_(std::move(state)) {}
  ~HouseBannerView() override {
    // A destroyed banner leaves the screen.
    if (!state_->service) return;
    // The flag belongs to the shared banner, not to this view. An old view therefore has to be
    // destroyed before a newer one loads, or it would take the newer one's banner off the screen.
    state_->bannerLoaded = false;
    state_->ApplyBanner();
  }
  // The house banner is drawn here, with nothing to fetch: it is there at once, so
  // the menu it sits under is settled from its first frames.
  void LoadAd() override {
    if (!state_->service) return;
    state_->bannerLoaded = !state_->service->Options().failBanner;
    state_->ApplyBanner();
  }
  void Show() override {
    state_->bannerWanted = true;
    state_->ApplyBanner();
  }
  void Hide() override {
    state_->bannerWanted = false;
    state_->ApplyBanner();
  }
  bool Visible() const override { return state_->service && state_->bannerLoaded && state_->bannerWanted; }

 private:
  std::shared_ptr<HouseAdService::State> state_;
};

HouseAdService::HouseAdService(engine::GameObject* host, HouseAdOptions options)
    : host_(host), options_(std::move(options)), state_(std::make_shared<State>()) {
  state_->service = this;
}

// Adverts and views still held elsewhere keep the state alive through their shared pointers; the
// null tells them the provider is gone.
HouseAdService::~HouseAdService() { state_->service = nullptr; }

// The callback is only stored here; the next Tick calls it, so it never runs inside this call.
void HouseAdService::Initialize(std::function<void()> done) {
  initDone_ = std::move(done);
  initialized_ = true;
}

// The card object is kept between adverts, so the answer depends on whether one is showing, not on
// whether the card exists.
engine::GameObject* HouseAdService::Card() const { return showing_ ? card_ : nullptr; }

std::unique_ptr<AdBannerView> HouseAdService::CreateBanner(const std::string& unitId) {
  // The banner is built once and reused by later views. The handle reads null if the object was
  // destroyed, in which case it is built again; without a host nothing is drawn, but a working
  // view is still returned.
  if (!state_->banner.Get() && host_) {
    engine::World& w = host_->GetWorld();
    engine::Canvas* canvas = engine::ui::CreateCanvas(w, "HouseBanner", kBannerSortOrder, 0);
    canvas->gameObject()->SetParent(host_);
    engine::Image* bar = engine::ui::CreateImage(canvas->gameObject(), "Bar", Color::Hex(0x0D1B3E));
    RectOf(bar)->Place({0.5f, 0}, {0, 0}, {480, kBannerHeight});
    engine::Image* stripe = engine::ui::CreateImage(bar->gameObject(), "Stripe", Color::Hex(0xFFC83A));
    RectOf(stripe)->Place({0.5f, 1}, {0, 0}, {480, 3});
    engine::Image* tag = engine::ui::CreateImage(bar->gameObject(), "Tag", Color::Hex(0xFFC83A), 6);
    RectOf(tag)->Place({0, 0.5f}, {26, -1}, {34, 20});
    CardText(tag->gameObject(), "TagText", 13, {0.5f, 0.5f}, {0, 0}, {34, 20}, Color::Hex(0x0D1B3E))->SetText("AD");
    state_->bannerText = CardText(bar->gameObject(), "Text", 17, {0.5f, 0.5f}, {18, -1}, {400, 36});
    state_->banner = canvas->gameObject();
  }
  if (engine::Text* text = state_->bannerText.Get()) {
    // This looks at the next creative without advancing the counter, so the following full-screen
    // load gets the same one.
    const HouseAdCreative& c = CreativeAt(options_.creatives, nextCreative_);
    text->SetText(c.title + " - " + c.body);
  }
  (void)unitId;
  // A new view starts unloaded and wanted: it stays off screen until LoadAd, and an earlier Hide
  // is forgotten.
  state_->bannerLoaded = false;
  state_->bannerWanted = true;
  state_->ApplyBanner();
  return std::make_unique<HouseBannerView>(state_);
}

// Even a load time of zero waits for the next Tick, which keeps the rule that done never runs
// inside Load.
void HouseAdService::Load(AdKind kind, const std::string& unitId, LoadDone done) {
  pending_.push_back({kind, unitId, std::move(done), options_.loadSeconds});
}

void HouseAdService::Tick(float seconds) {
  if (initialized_ && initDone_) {
    // Moved out and cleared before the call, so it runs once even if it calls Initialize again; a
    // moved-from function is not guaranteed to be empty, hence the explicit null.
    auto done = std::move(initDone_);
    initDone_ = nullptr;
    done();
  }
  // Loads finished this tick; their callbacks may start new loads.
  std::vector<PendingLoad> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    it->remaining -= seconds;
    if (it->remaining <= 0) {
      // Finished loads leave pending_ before any callback runs, because a callback that calls Load
      // appends to that vector and would invalidate the iterator. Loads added that way start
      // counting at the next Tick.
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (PendingLoad& p : due) {
    // The failure settings are read when the load finishes, so changing them affects loads already
    // waiting.
    const bool fail = p.kind == AdKind::rewarded ? options_.failRewarded : options_.failInterstitial;
    if (fail) {
      p.done(nullptr, "No fill (house adverts are set to fail)");
    } else {
      // The counter moves on only for a load that succeeds, so successive adverts step through the
      // creatives.
      p.done(std::make_unique<HouseFullScreenAd>(state_, p.kind, nextCreative_++), "");
    }
  }

  if (!showing_) return;
  shownFor_ += seconds;
  RefreshCard(true);
}

// Redraws the card from shownFor_ and settles what the elapsed time allows: the reward for a
// rewarded advert, the close button for an interstitial. Present passes false so that a rewarded
// advert of zero length is not paid from inside Show; the next Tick pays it.
void HouseAdService::RefreshCard(bool mayPay) {
  const float length = showingKind_ == AdKind::rewarded ? options_.rewardedSeconds : options_.interstitialSeconds;
  const float left = std::max(0.0f, length - shownFor_);
  // A length of zero shows a full bar instead of dividing by zero.
  if (cardProgress_) cardProgress_->fillAmount = length > 0 ? std::min(1.0f, shownFor_ / length) : 1;
  if (showingKind_ == AdKind::rewarded) {
    if (left <= 0 && !earned_ && mayPay) {
      // Set before the callback, so the later ticks of the same showing neither pay again nor
      // overwrite the message.
      earned_ = true;
      if (cardCountdown_) cardCountdown_->SetText("Reward earned! Close to collect it.");
      // The reward is paid the moment the advert has been watched to its end.
      if (callbacks_.onEarned) callbacks_.onEarned(AdReward{"Reward", 1});
    } else if (!earned_ && cardCountdown_) {
      // Rounding up keeps the text from reading 0 while time is left: 1.8 s shows as 2, and 0.3 s
      // as 1.
      cardCountdown_->SetText("Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + " s");
    }
  } else {
    // An interstitial can be closed only once its time is up. A rewarded advert's button is left
    // as Present set it.
    if (cardClose_) cardClose_->interactable = left <= 0;
    if (cardCountdown_)
      cardCountdown_->SetText(left > 0 ? "Close in " + std::to_string(static_cast<int>(std::ceil(left))) : "");
  }
}

// Builds the fixed parts once, hidden or shown again for each advert; Present fills in the texts,
// colours and picture. It needs a host, which Present checks first.
void HouseAdService::BuildCard() {
  engine::World& w = host_->GetWorld();
  engine::Canvas* canvas = engine::ui::CreateCanvas(w, "HouseAdvert", kCardSortOrder, 0);
  card_ = canvas->gameObject();
  card_->SetParent(host_);
  // The dimmed screen behind the card takes every press: nothing under an advert is
  // pressed through it.
  engine::Image* dim = engine::ui::CreateImage(card_, "Dim", Color{0, 0, 0, 0.82f});
  RectOf(dim)->Stretch();
  cardPanel_ = engine::ui::CreateImage(card_, "Panel", Color::Hex(0x16213E), 28);
  RectOf(cardPanel_)->Place({0.5f, 0.5f}, {0, 0}, {420, 640});
  engine::GameObject* panel = cardPanel_->gameObject();
  engine::Image* glow = engine::ui::CreateImage(panel, "Glow", Color{1, 1, 1, 0.1f}, 120);
  RectOf(glow)->Place({0.5f, 0.5f}, {0, 110}, {260, 260});
  cardPicture_ = engine::ui::CreateImage(glow->gameObject(), "Picture", Color::White());
  cardPicture_->preserveAspect = true;
  RectOf(cardPicture_)->Place({0.5f, 0.5f}, {0, 0}, {190, 190});
  engine::Image* tag = engine::ui::CreateImage(panel, "Tag", Color{0, 0, 0, 0.35f}, 10);
  RectOf(tag)->Place({0, 1}, {22, -22}, {150, 30});
  RectOf(tag)->SetPivot({0, 1});
  cardTag_ = CardText(tag->gameObject(), "TagText", 15, {0.5f, 0.5f}, {0, 0}, {146, 28});
  cardTitle_ = CardText(panel, "Title", 40, {0.5f, 0.5f}, {0, -70}, {380, 60});
  cardBody_ = CardText(panel, "Body", 22, {0.5f, 0.5f}, {0, -140}, {370, 80}, Color{1, 1, 1, 0.9f});
  engine::Image* track = engine::ui::CreateImage(panel, "ProgressBack", Color{1, 1, 1, 0.18f}, 6);
  RectOf(track)->Place({0.5f, 0}, {0, 96}, {340, 12});
  cardProgress_ = engine::ui::CreateImage(track->gameObject(), "Progress", Color::Hex(0xFFC83A), 6);
  RectOf(cardProgress_)->Stretch();
  // The filled type makes the bar follow fillAmount, which RefreshCard sets between 0 and 1.
  cardProgress_->type = engine::ImageType::Filled;
  cardProgress_->fillMethod = engine::FillMethod::Horizontal;
  cardCountdown_ = CardText(panel, "TextCountdown", 20, {0.5f, 0}, {0, 56}, {380, 36});
  cardClose_ = engine::ui::CreateButton(panel, "ButtonClose", "X",
                                        engine::StandardFont(engine::FontScript::Latin, engine::FontWeight::Bold),
                                        Color{0, 0, 0, 0.45f}, 22);
  RectOf(cardClose_)->Place({1, 1}, {-18, -18}, {44, 44});
  RectOf(cardClose_)->SetPivot({1, 1});
  cardClose_->pressedScale = 0.92f;
  cardClose_->listeners.push_back([this] { PressClose(); });
}

void HouseAdService::Present(AdKind kind, size_t creative, AdShowCallbacks callbacks) {
  // With nowhere to draw, the caller gets a failure and no showing state changes, so Showing does
  // not get stuck.
  if (!host_) {
    if (callbacks.onFailedToOpen) callbacks.onFailedToOpen("no screen to show the advert on");
    return;
  }
  if (!card_) BuildCard();
  const HouseAdCreative& c = CreativeAt(options_.creatives, creative);
  cardPanel_->color = c.background;
  cardPicture_->sprite = c.picture;
  // Without a picture the image is made transparent, as it would otherwise draw a plain white
  // square.
  cardPicture_->color = c.picture ? Color::White() : Color::Clear();
  cardTitle_->SetText(c.title);
  cardTitle_->color = c.accent;
  cardBody_->SetText(c.body);
  cardProgress_->color = c.accent;
  cardProgress_->fillAmount = 0;
  cardTag_->SetText(kind == AdKind::rewarded ? "REWARDED AD" : "AD");
  cardClose_->interactable = kind == AdKind::rewarded;  // a rewarded advert may be skipped, unpaid
  callbacks_ = std::move(callbacks);
  showing_ = true;
  showingKind_ = kind;
  // The card and these fields are reused, so the time and the paid flag of the previous advert
  // must be reset before RefreshCard reads them.
  shownFor_ = 0;
  earned_ = false;
  card_->SetActive(true);
  RefreshCard(false);  // the countdown's first text
}

void HouseAdService::PressClose() {
  // The same conditions as a real press: nothing happens with no advert showing or while an
  // interstitial is still counting down.
  if (!showing_ || !cardClose_ || !cardClose_->interactable) return;
  Finish();
}

void HouseAdService::Finish() {
  // Cleared before onClosed runs, so a handler that shows another advert finds CanShowAd true.
  showing_ = false;
  if (card_) card_->SetActive(false);
  // The handler may load and show the next advert: it gets the callbacks' own copy.
  AdShowCallbacks done = std::move(callbacks_);
  // This has to come before the handler: if onClosed presents another advert, clearing afterwards
  // would wipe that advert's callbacks.
  callbacks_ = {};
  // Closing a rewarded advert early ends here as well, with onClosed called and onEarned never
  // having been.
  if (done.onClosed) done.onClosed();
}

}  // namespace bruvask
