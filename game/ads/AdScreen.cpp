/*
 * Draws what the ad services have open. Each frame the surviving instance compares its two banner
 * strips and its full-screen panel with the services' state, and opens or hides to match. A
 * full-screen ad holds game time and mutes the sound from Open until Hide, while Tick advances its
 * clock, close button and countdown. It ends by running its length or through AdClose, and both go
 * through End, which tells the service whether it was watched.
 */
#include "ads/AdScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/AdsManager.h"
#include "ads/AppState.h"
#include "ads/Discarded.h"
#include "audio/AudioMixer.h"
#include "core/SceneObject.h"
#include "loop/Time.h"
#include "services/Services.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Screen.h"
#include "ui/Text.h"

namespace game {

AdScreen* AdScreen::instance = nullptr;

namespace {

void SetShown(const rt::Ref<rt::SceneObject>& o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}

// The component version switches the whole object the component sits on. In both versions an empty
// reference is skipped, and SetActive is called only on a real change.
template <class T>
void SetShown(const rt::Ref<T>& c, bool on) {
  if (c && c->gameObject().activeSelf() != on) c->gameObject().SetActive(on);
}

// On an unknown name this returns false and leaves out unset, so callers must test the result
// before reading the kind.
bool KindOf(const std::string& what, AdScreen::Kind& out) {
  if (what == "interstitial") out = AdScreen::Kind::Interstitial;
  else if (what == "rewarded" || what == "rewardedVideo") out = AdScreen::Kind::Rewarded;
  else if (what == "video") out = AdScreen::Kind::Video;
  else if (what == "appOpen") out = AdScreen::Kind::AppOpen;
  else return false;
  return true;
}

rt::Vec2 AnchorOf(rt::AdPosition p) {
  switch (p) {
    case rt::AdPosition::Top: return {0.5f, 1.0f};
    case rt::AdPosition::Bottom: return {0.5f, 0.0f};
    case rt::AdPosition::TopLeft: return {0.0f, 1.0f};
    case rt::AdPosition::TopRight: return {1.0f, 1.0f};
    case rt::AdPosition::BottomLeft: return {0.0f, 0.0f};
    case rt::AdPosition::BottomRight: return {1.0f, 0.0f};
    case rt::AdPosition::Center: return {0.5f, 0.5f};
  }
  return {0.5f, 1.0f};
}

}  // namespace

const char* AdScreen::KindName(Kind kind) {
  switch (kind) {
    case Kind::Interstitial: return "interstitial";
    case Kind::Rewarded: return "rewarded";
    case Kind::Video: return "video";
    case Kind::AppOpen: return "appOpen";
  }
  return "interstitial";
}

void AdScreen::OnCreate() {
  // The first screen created claims the slot; a later one leaves it alone, and OnFrame then does
  // nothing for it.
  if (!instance) instance = this;
  RegisterOperation("AdClose", [this] { AdClose(); });
  RegisterOperation("AdClick", [this] { AdClick(); });
}

const AdsSettings::FullScreenTiming& AdScreen::Timing(Kind kind) const {
  switch (kind) {
    case Kind::Interstitial: return settings.interstitial;
    case Kind::Rewarded: return settings.rewarded;
    case Kind::Video: return settings.video;
    case Kind::AppOpen: return settings.appOpen;
  }
  return settings.interstitial;
}

void AdScreen::OnFrame() {
  // A duplicate of the surviving ad objects sits its one frame out.
  if (instance != this || ads::Discarded(*this)) return;

  // Without a service both views are null, which hides the strips.
  const AdsManager* service = AdsManager::instance;
  UpdateStrip(Banner, service ? service->bannerView.get() : nullptr, bannerShown_, bannerCreative_,
              TopStripCovered());
  UpdateStrip(BigBanner, service ? service->bigBannerView.get() : nullptr, bigBannerShown_, bigBannerCreative_);
  // Stored only after both strips have compared against the old size, or the second one would miss
  // a resize.
  stripScreen_ = rt::Screen::Size();

  // What the networks have on screen. Another part of the game may have
  // ended it (a network replaced); then the panel goes too.
  if (source_ != Source::None) {
    // The service has already dropped this ad, so Hide is enough; End would send it a close as
    // well. The check below can then open the next ad in the same frame, with Display asked before
    // Video.
    const bool stillOpen = source_ == Source::Display ? rt::Services::Display().OpenAd().has_value()
                                                      : rt::Services::Video().OpenAd().has_value();
    if (!stillOpen) Hide();
  }
  if (source_ == Source::None) {
    Kind kind;
    if (auto ad = rt::Services::Display().OpenAd(); ad && KindOf(ad->what, kind)) Open(Source::Display, kind);
    else if (auto v = rt::Services::Video().OpenAd(); v && KindOf(v->what, kind)) Open(Source::Video, kind);
    else return;
  }
  // A video does not play on while the application is away.
  if (ads::CurrentAppState() == ads::AppState::Background) return;
  // Unscaled time keeps the ad's clock running while the game itself is held.
  Tick(rt::Time::unscaledDeltaTime());
}

void AdScreen::Open(Source source, Kind kind) {
  source_ = source;
  kind_ = kind;
  shown_ = 0.0f;
  // No real countdown value is negative, so the first ShowCountdown always differs and refreshes a
  // label left over from the previous ad.
  countdown_ = -1;
  ++shownCount_;
  // Panels is indexed by the value of Kind, so its order must match the enum.
  Panel& p = Panels[static_cast<int>(kind)];
  for (Panel& other : Panels) SetShown(other.root, &other == &p);
  Dress(p.art, p.headline, &p.body, nextCreative_++);
  SetShown(FullScreen, true);
  // The game stands still under the ad, and keeps quiet.
  rt::Time::SetHeld(rt::Time::Hold::FullScreen, true);
  rt::AudioMixer::Main().SetMuted(rt::AudioMixer::Mute::FullScreen, true);
  // A zero step sets the close button, progress bar and countdown for the new ad without advancing
  // its clock.
  Tick(0.0f);
}

void AdScreen::Tick(float realDt) {
  const AdsSettings::FullScreenTiming& t = Timing(kind_);
  shown_ += realDt;
  // Running the full length ends the ad by itself as watched. The return matters: End has already
  // hidden the panel that the rest of this method would update.
  if (shown_ >= t.length) {
    End(/*watched=*/true);
    return;
  }
  Panel& p = Panels[static_cast<int>(kind_)];
  const bool closable = shown_ >= t.closeAfter;
  SetShown(p.close, closable);
  if (p.progress) p.progress->fillAmount = std::clamp(shown_ / t.length, 0.0f, 1.0f);
  // A rewarded video counts down to its reward; the others to their close button.
  const bool reward = kind_ == Kind::Rewarded;
  // Rounded up, so 1 stays until the time is really over. With a length of 30 s, a rewarded ad at
  // 12.4 s has 17.6 left and shows 18; with closeAfter at 5 s, another kind at 4.2 s shows 1, and
  // at 5 s shows nothing.
  const float left = reward ? t.length - shown_ : t.closeAfter - shown_;
  ShowCountdown(left > 0.0f ? static_cast<int>(std::ceil(left)) : 0, reward);
}

void AdScreen::ShowCountdown(int seconds, bool reward) {
  Panel& p = Panels[static_cast<int>(kind_)];
  // Runs every frame, but the text is rebuilt only when the whole second changes.
  if (!p.countdown || seconds == countdown_) return;
  countdown_ = seconds;
  SetShown(p.countdown, seconds > 0);
  if (seconds <= 0) return;
  p.countdown->text = (reward ? "Reward in " : "Close in ") + std::to_string(seconds);
}

void AdScreen::AdClose() {
  if (source_ == Source::None) return;
  const AdsSettings::FullScreenTiming& t = Timing(kind_);
  if (shown_ < t.closeAfter) return;  // the button is not there yet
  // Only a rewarded ad can be skipped. With closeAfter 5 and length 30, closing at 12 s reports a
  // rewarded ad as unwatched, but any other kind as watched.
  const bool watched = kind_ != Kind::Rewarded || shown_ >= t.length;
  if (!watched) ++skipped_;
  End(watched);
}

void AdScreen::AdClick() {
  // Only passes the click on; the panel, its clock and the hold are not changed here.
  if (source_ == Source::Display) rt::Services::Display().ClickOpenAd();
  else if (source_ == Source::Video) rt::Services::Video().ClickOpenAd();
}

void AdScreen::End(bool watched) {
  // Copied first because Hide resets source_. Hiding before the close means that anything the
  // service does in response finds this screen idle, with its hold and mute lifted.
  const Source source = source_;
  Hide();
  if (source == Source::Display) rt::Services::Display().CloseOpenAd(watched);
  else if (source == Source::Video) rt::Services::Video().CloseOpenAd(watched);
}

void AdScreen::Hide() {
  // kind_ and shown_ keep their values, so Describe still reports the last ad's seconds after it
  // is gone.
  source_ = Source::None;
  for (Panel& p : Panels) SetShown(p.root, false);
  SetShown(FullScreen, false);
  rt::Time::SetHeld(rt::Time::Hold::FullScreen, false);
  rt::AudioMixer::Main().SetMuted(rt::AudioMixer::Mute::FullScreen, false);
}

namespace {
// Screens that keep the top strip off; kept for the run, pruned as they go.
std::vector<rt::Ref<rt::SceneObject>>& TopStripCovers() {
  static std::vector<rt::Ref<rt::SceneObject>> covers;
  return covers;
}
}  // namespace

// A screen registers once and needs no removal: it counts only while active in the hierarchy, and
// entries for destroyed screens are dropped at the next registration.
void AdScreen::KeepTopStripOff(rt::SceneObject* screen) {
  auto& covers = TopStripCovers();
  std::erase_if(covers, [](const rt::Ref<rt::SceneObject>& r) { return !r; });
  if (screen) covers.emplace_back(screen);
}

bool AdScreen::TopStripCovered() {
  for (const auto& r : TopStripCovers())
    if (rt::SceneObject* o = r.get(); o && o->activeInHierarchy()) return true;
  return false;
}

// Lays the strip out only when its visibility changes or the window is resized while it shows. The
// caller passes in wasShown and creative, so each strip keeps its own state.
void AdScreen::UpdateStrip(Strip& strip, const rt::BannerView* view, bool& wasShown, int& creative, bool covered) {
  const bool shown = view && view->IsVisible() && !covered;
  // A window resized under a banner lays it out again.
  const rt::Vec2 screen = rt::Screen::Size();
  const bool resized = shown && (screen.x != stripScreen_.x || screen.y != stripScreen_.y);
  if (shown == wasShown && !resized) return;
  // A resize repeats the layout but keeps the creative; only a newly shown strip moves on to the
  // next one.
  const bool fresh = shown != wasShown;
  wasShown = shown;
  SetShown(strip.root, shown);
  if (!shown || !strip.root) return;
  // Where and how big the service asked for; an adaptive banner takes the
  // screen's width up to the widest a banner grows.
  if (auto* r = strip.root->GetComponent<rt::RectTransform>()) {
    const rt::AdSize size = view->Size();
    const float scale = settings.bannerPointScale;
    float width = static_cast<float>(size.width) * scale;
    // A width of zero or less marks an adaptive banner. With a maximum of 400, a point scale of
    // 2.5 and a 1920 pixel window at canvas scale 2, it gets min(1000, 960) = 960 canvas units.
    if (size.width <= 0) {
      const auto* canvas = r->canvas();
      const float canvasWidth = canvas ? screen.x / canvas->ScaleFactor(screen) : rt::Screen::kReferenceSize.x;
      width = std::min(settings.bannerMaxWidth * scale, canvasWidth);
    }
    r->SetAnchor(AnchorOf(view->Position()));
    // Cleared on every layout, so a strip that has moved away from the top does not keep the
    // offset set below.
    r->anchoredPosition = {};
    // A strip along the top sits under the level bar and the balances there.
    if (r->anchorMin.y >= 1.0f) r->anchoredPosition.y = -130.0f;
    r->sizeDelta = {width, static_cast<float>(size.height) * scale};
  }
  if (fresh) Dress(strip.art, strip.headline, nullptr, creative++);
}

void AdScreen::Dress(const rt::Ref<rt::Image>& art, const rt::Ref<rt::Text>& headline, const rt::Ref<rt::Text>* body,
                     int creative) {
  // Also keeps the modulo below from dividing by zero. The counter wraps round the list: with 3
  // house ads, creative 4 picks index 1.
  if (settings.houseAds.empty()) return;
  const AdsSettings::HouseAd& ad = settings.houseAds[static_cast<size_t>(creative) % settings.houseAds.size()];
  if (art) art->sprite = ad.sprite;
  if (headline) headline->text = ad.headline;
  if (body && *body) (*body)->text = ad.body;
}

void AdScreen::OnDisable() {
  // Whatever happens to the screen, the game is never left held.
  if (source_ != Source::None) Hide();
}

void AdScreen::OnDestroy() {
  if (source_ != Source::None) Hide();
  // A duplicate being destroyed must not clear the survivor's slot.
  if (instance == this) instance = nullptr;
}

void AdScreen::Describe(rt::Json& out) const {
  out["isInstance"] = instance == this;
  out["showing"] = source_ == Source::None ? "none" : KindName(kind_);
  // The same threshold that AdClose checks, so this tells whether a close would be accepted now.
  out["closable"] = source_ != Source::None && shown_ >= Timing(kind_).closeAfter;
  out["shownSeconds"] = shown_;
  out["shown"] = shownCount_;
  out["skipped"] = skipped_;
  out["banner"] = bannerShown_;
  out["bigBanner"] = bigBannerShown_;
}

}  // namespace game
