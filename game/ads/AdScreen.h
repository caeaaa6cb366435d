#pragma once
// The ads as the player sees them: banner strips where the ad service put
// them, and the full-screen ad the networks have open (interstitial,
// rewarded video, non-rewarded video, app-open ad), each a panel of house
// ads for the game's own lions, modes and shop. A full-screen ad holds the
// game: scaled time stops, every other widget stops reacting and the sound
// is muted, until the ad ends. Its close button ("AdClose") shows after the
// kind's countdown; a rewarded video closed before its length is skipped and
// pays nothing; at its length an ad ends by itself, watched to the end.
// All timing is in real seconds, and stands still while the application is
// in the background.
#include <array>
#include <string>
#include <vector>

#include "ads/AdsSettings.h"
#include "core/Component.h"
#include "core/Object.h"
#include "math/Vec.h"

namespace rt {
class BannerView;
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace rt

namespace game {

class AdScreen : public rt::Behaviour {
 public:
  enum class Kind { Interstitial = 0, Rewarded = 1, Video = 2, AppOpen = 3 };
  static constexpr int kKinds = 4;
  // "interstitial", "rewarded", "video", "appOpen"
  static const char* KindName(Kind kind);

  // One full-screen panel.
  struct Panel {
    rt::Ref<rt::SceneObject> root;
    rt::Ref<rt::Text> countdown;
    rt::Ref<rt::Button> close;
    rt::Ref<rt::Image> progress;  // how much of the ad has run
    rt::Ref<rt::Image> art;
    rt::Ref<rt::Text> headline, body;
  };
  // One banner strip.
  struct Strip {
    rt::Ref<rt::SceneObject> root;
    rt::Ref<rt::Image> art;
    rt::Ref<rt::Text> headline;
  };

  static AdScreen* instance;

  AdsSettings settings;
  rt::Ref<rt::SceneObject> FullScreen;  // the modal canvas of the panels
  std::array<Panel, kKinds> Panels;
  Strip Banner, BigBanner;

  // A screen whose top band holds its own title and tabs: the top strip
  // steps aside while it is shown, and comes back when it closes.
  static void KeepTopStripOff(rt::SceneObject* screen);

  // The close button: ends the ad; a rewarded video before its end is skipped.
  void AdClose();
  // A tap on the ad itself.
  void AdClick();

  bool Showing() const { return source_ != Source::None; }

  void OnCreate() override;
  void OnFrame() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Describe(rt::Json& out) const override;

 private:
  enum class Source { None, Display, Video };
  const AdsSettings::FullScreenTiming& Timing(Kind kind) const;
  void Open(Source source, Kind kind);
  void Tick(float realDt);
  void End(bool watched);
  void Hide();
  void ShowCountdown(int seconds, bool reward);
  void UpdateStrip(Strip& strip, const rt::BannerView* view, bool& wasShown, int& creative, bool covered = false);
  static bool TopStripCovered();
  void Dress(const rt::Ref<rt::Image>& art, const rt::Ref<rt::Text>& headline, const rt::Ref<rt::Text>* body,
             int creative);

  Source source_ = Source::None;
  Kind kind_ = Kind::Interstitial;
  float shown_ = 0.0f;      // real seconds on screen
  int countdown_ = -1;      // the whole seconds the countdown text shows
  int nextCreative_ = 0;    // house ads take turns
  bool bannerShown_ = false, bigBannerShown_ = false;
  int bannerCreative_ = 0, bigBannerCreative_ = 0;
  rt::Vec2 stripScreen_{};  // the screen the strips were laid out for
  int shownCount_ = 0;      // full-screen ads shown this run
  int skipped_ = 0;         // rewarded videos closed before their end
};

}  // namespace game
