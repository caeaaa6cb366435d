// The ad screen's widgets: two banner strips on a canvas over the game's
// own, and one full-screen panel per kind of ad on a modal canvas above
// everything. House ads only: the art is the game's own sprites.
#include "ads/AdScreenBuilder.h"

#include <string>

#include "ads/AdScreen.h"
#include "core/SceneObject.h"
#include "ui/Widgets.h"

namespace game {
namespace {

namespace ui = rt::ui;

constexpr rt::Color kGold{1.0f, 0.82f, 0.3f, 1};
constexpr rt::Color kInk{0.07f, 0.05f, 0.03f, 0.9f};

// A button that runs one of the screen's operations.
rt::Button* Op(const char* name, rt::SceneObject* parent, rt::Vec2 anchor, rt::Vec2 pos, rt::Vec2 size,
               const char* sprite, std::string label, AdScreen* screen, void (AdScreen::*op)()) {
  rt::Button* b = ui::MakeButton(name, parent, anchor, pos, size, sprite, std::move(label));
  rt::Ref<AdScreen> s = screen;
  b->onClick.AddListener([s, op] {
    if (s) (s.get()->*op)();
  });
  return b;
}

rt::SceneObject* AdTag(rt::SceneObject* parent, rt::Vec2 anchor, rt::Vec2 pos, float height) {
  rt::Image* tag = ui::MakeImage("AdTag", parent, anchor, pos, {height * 1.4f, height}, "ButtonPlain",
                                 {1.0f, 0.85f, 0.35f, 1});
  tag->raycastTarget = false;
  ui::MakeText("AdTagText", &tag->gameObject(), ui::Anchor::Center, {}, {height * 1.4f, height}, "AD",
               height * 0.55f, rt::TextAlignment::MiddleCenter, {0.2f, 0.12f, 0.02f, 1})
      ->bold = true;
  return &tag->gameObject();
}

void BuildPanel(AdScreen& s, AdScreen::Kind kind, rt::SceneObject* canvas) {
  static const char* const kNames[] = {"AdInterstitialPanel", "AdRewardedPanel", "AdVideoPanel", "AdAppOpenPanel"};
  static const char* const kTitles[] = {"", "WATCH TO THE END FOR YOUR REWARD", "", "WELCOME BACK TO SAVANNA"};
  const int k = static_cast<int>(kind);
  AdScreen::Panel& p = s.Panels[static_cast<size_t>(k)];
  rt::SceneObject* root = ui::MakePanel(kNames[k], canvas);
  p.root = root;
  // The backdrop takes every tap that misses the ad's own buttons.
  root->AddComponent<rt::Image>()->sprite = "Scenery";
  rt::SceneObject* shade = ui::MakePanel("AdShade", root);
  auto* shadeImg = shade->AddComponent<rt::Image>();
  shadeImg->color = {0.05f, 0.03f, 0.01f, 0.55f};
  shadeImg->raycastTarget = false;

  AdTag(root, ui::Anchor::TopLeft, {110, -70}, 64);
  ui::MakeText("AdSponsor", root, ui::Anchor::TopLeft, {230, -70}, {520, 60}, "Savanna presents", 34,
               rt::TextAlignment::MiddleLeft, {1, 1, 1, 0.85f});
  if (*kTitles[k])
    ui::MakeText("AdTitle", root, ui::Anchor::TopCenter, {0, -170}, {1400, 80}, kTitles[k], 44,
                 rt::TextAlignment::MiddleCenter, kGold)
        ->bold = true;

  // The house ad itself; a tap on it counts as a click on the ad.
  rt::Button* card = Op("AdClick", root, ui::Anchor::Center, {0, -20}, {1500, 560}, "Panel", "", &s,
                        &AdScreen::AdClick);
  card->gameObject().GetComponent<rt::Image>()->color = {0.36f, 0.22f, 0.1f, 0.94f};
  rt::SceneObject* c = &card->gameObject();
  p.art = ui::MakeImage("AdArt", c, ui::Anchor::MiddleLeft, {70, 0}, {440, 440}, "LionFace");
  p.art->raycastTarget = false;
  p.art->preserveAspect = true;
  p.headline = ui::MakeText("AdHeadline", c, ui::Anchor::MiddleLeft, {580, 120}, {880, 130}, "", 76,
                            rt::TextAlignment::MiddleLeft, kGold);
  p.headline->bold = true;
  p.body = ui::MakeText("AdBody", c, ui::Anchor::MiddleLeft, {580, -80}, {880, 220}, "", 42,
                        rt::TextAlignment::UpperLeft);

  // How far the ad has run, and what it counts down to.
  ui::MakeImage("AdProgressFrame", root, ui::Anchor::BottomCenter, {0, 80}, {1500, 30}, "BarFrame")->raycastTarget =
      false;
  p.progress = ui::MakeFillImage("AdProgress", root, ui::Anchor::BottomCenter, {0, 80}, {1490, 22}, "Bar",
                                 rt::Image::FillMethod::Horizontal, kGold);
  p.progress->fillAmount = 0;
  p.countdown = ui::MakeText("AdCountdown", root, ui::Anchor::TopRight, {-420, -70}, {420, 70}, "", 40,
                             rt::TextAlignment::MiddleRight);
  p.countdown->bold = true;

  const bool appOpen = kind == AdScreen::Kind::AppOpen;
  rt::Button* close = appOpen ? Op("AdClose", root, ui::Anchor::BottomCenter, {0, 190}, {560, 120}, "Button",
                                   "CONTINUE", &s, &AdScreen::AdClose)
                              : Op("AdClose", root, ui::Anchor::TopRight, {-110, -70}, {160, 100}, "Button", "",
                                   &s, &AdScreen::AdClose);
  if (!appOpen)
    ui::MakeImage("AdCloseIcon", &close->gameObject(), ui::Anchor::Center, {}, {64, 64}, "Close")->raycastTarget =
        false;
  p.close = close;
  close->gameObject().SetActive(false);
  root->SetActive(false);
}

AdScreen::Strip BuildStrip(const char* name, rt::SceneObject* canvas) {
  AdScreen::Strip st;
  rt::Image* bg = ui::MakeImage(name, canvas, ui::Anchor::TopCenter, {}, {560, 70}, "PanelDark",
                                {0.3f, 0.19f, 0.09f, 0.97f});
  rt::SceneObject* o = &bg->gameObject();
  st.root = o;
  // Proportions of the strip, whatever size the ad asks for.
  auto part = [](const char* n, rt::SceneObject* in, rt::Vec2 aMin, rt::Vec2 aMax) {
    return ui::MakeWidget(n, in, aMin, aMax, {}, {});
  };
  rt::SceneObject* art = part("AdArt", o, {0.01f, 0.08f}, {0.16f, 0.92f});
  st.art = art->AddComponent<rt::Image>();
  st.art->sprite = "LionFace";
  st.art->preserveAspect = true;
  st.art->raycastTarget = false;
  rt::SceneObject* headline = part("AdHeadline", o, {0.18f, 0.0f}, {0.86f, 1.0f});
  st.headline = headline->AddComponent<rt::Text>();
  st.headline->fontSize = 30;
  st.headline->bold = true;
  st.headline->color = kGold;
  st.headline->alignment = rt::TextAlignment::MiddleLeft;
  rt::SceneObject* tag = part("AdTag", o, {0.875f, 0.2f}, {0.99f, 0.8f});
  auto* tagImg = tag->AddComponent<rt::Image>();
  tagImg->sprite = "ButtonPlain";
  tagImg->color = {1.0f, 0.85f, 0.35f, 1};
  tagImg->raycastTarget = false;
  rt::SceneObject* tagText = part("AdTagText", tag, {0, 0}, {1, 1});
  auto* t = tagText->AddComponent<rt::Text>();
  t->text = "AD";
  t->fontSize = 26;
  t->bold = true;
  t->color = {0.2f, 0.12f, 0.02f, 1};
  o->SetActive(false);
  return st;
}

}  // namespace

AdScreen* BuildAdScreen(rt::SceneObject* parent, const AdsSettings& settings) {
  rt::SceneObject* root = rt::SceneObject::Create("AdScreen", parent);
  auto* s = root->AddComponent<AdScreen>();
  s->settings = settings;

  // Banners sit over the game's screens but leave the rest of them working.
  rt::SceneObject* strips = ui::MakeCanvas("AdBannerCanvas", 900, root);
  // Laid out like the game's screens, so the strip keeps between the menu's
  // level bar and its currency boxes at every window shape.
  strips->GetComponent<rt::Canvas>()->expand = true;
  strips->GetComponent<rt::Canvas>()->safeArea = true;
  s->Banner = BuildStrip("AdBannerPanel", strips);
  s->BigBanner = BuildStrip("AdBigBannerPanel", strips);

  rt::SceneObject* full = ui::MakeCanvas("AdCanvas", 1000, root);
  full->GetComponent<rt::Canvas>()->modal = true;
  for (int k = 0; k < AdScreen::kKinds; ++k) BuildPanel(*s, static_cast<AdScreen::Kind>(k), full);
  full->SetActive(false);
  s->FullScreen = full;
  return s;
}

}  // namespace game
