/*
 * Turns the widget tree and the labels over animals into quads for the renderer. Prepare records
 * what the picture depends on and decides whether last frame can be laid again; Draw then either
 * repeats it or walks the tree. The walk collects the draw list first, draws the world labels,
 * then the widgets, then the focus ring, so later steps cover earlier ones. Clip rectangles last
 * for one walk, while text layouts and sprite lookups stay cached across frames, keyed by the
 * address of their component. Renderer state (mark, clip, rotation) is set before the quads it
 * applies to.
 */
#include "ui/UiView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "camera/Projection.h"
#include "core/SceneObject.h"
#include "core/Transform.h"
#include "core/World.h"
#include "hud/MiniMap.h"
#include "lion/Kavo_HealthBar.h"
#include "log/Log.h"
#include "math/MathUtil.h"
#include "ui/Button.h"
#include "ui/Focus.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/Joystick.h"
#include "ui/LionPortraits.h"
#include "ui/RectTransform.h"
#include "ui/ScrollView.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/TextStyleOf.h"
#include "ui/UiGeometry.h"
#include "ui/Toggle.h"

namespace app {

using rt::Rect;
using rt::Vec2;

namespace {

constexpr float kWorldLabelFont = 28.0f;  // the species label over an animal

// `dim` darkens the colour channels and leaves opacity alone; `alpha` does the reverse. White at
// alpha 0.5 and dim 0.6 becomes (0.6, 0.6, 0.6, 0.5).
Rgba8 Tint(const rt::Color& c, float alpha, float dim = 1.0f) {
  return ToRgba8({c.r * dim, c.g * dim, c.b * dim, c.a * alpha});
}

// The weights add up to 1, so white gives 1 and black 0; DrawText outlines text that comes out
// above 0.5.
float Luminance(const rt::Color& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

// Icons drawn white on a coloured round badge when they sit on a button.
bool BadgeColor(std::string_view sprite, rt::Color& out) {
  struct B {
    const char* sprite;
    uint32_t rgb;
  };
  static const B badges[] = {{"Claw", 0xD9482B}, {"Fire", 0xE8772E}, {"Jump", 0x4CAF50}, {"Hunt", 0x8E5CD9},
                             {"Fly", 0x2F9BD8}, {"Eat", 0xC0392B},  {"Drink", 0x2E86DE}, {"Paw", 0x16A085},
                             {"Pause", 0x5A4632}, {"Scroll", 0x8C6A3F}, {"Home", 0x5A4632}, {"Restart", 0x5A4632},
                             {"Next", 0x4CAF50}, {"Settings", 0x5A4632}, {"Close", 0xC0392B}, {"Play", 0x4CAF50},
                             {"Video", 0x8E44AD}, {"Cart", 0xE8772E}, {"Trophy", 0x8C6A3F}};
  for (const B& b : badges)
    if (sprite == b.sprite) {
      // Unpacks 0xRRGGBB into 0..1 channels: 0xD9482B is 217, 72, 43, so about 0.85, 0.28, 0.17.
      out = {static_cast<float>((b.rgb >> 16) & 255) / 255.0f, static_cast<float>((b.rgb >> 8) & 255) / 255.0f,
             static_cast<float>(b.rgb & 255) / 255.0f, 1};
      return true;
    }
  // `out` is left untouched here, so a caller may read it only after a true result.
  return false;
}

// `f` is a fraction of the size taken off at each side, so 0.2 on a width of 100 leaves 60,
// starting 20 in. A negative `f` grows the rectangle: -0.02 gives 104.
Rect Inset(const Rect& r, float f) {
  float dx = r.width * f, dy = r.height * f;
  return {r.x + dx, r.y + dy, r.width - 2 * dx, r.height - 2 * dy};
}

// Rectangles that do not meet give a size of 0, never a negative one, which is what DrawItem tests
// to skip a widget.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

// The order matters: the renderer is handed the font and sprite atlases last, when the built-in
// sprites and the lion portraits are already in. A font that fails to load ends it early with
// `error` passed to the loader.
bool UiView::Init(std::string& error) {
  fieldText_.reserve(64);
  if (!font_.LoadDefault(error)) return false;
  sprites_.Build();
  AddLionPortraits(sprites_);
  // Room for the busiest screen, so a longer list does not grow them in play.
  items_.reserve(2048);
  texts_.Reserve(512);
  spriteOf_.Reserve(1024);
  bars_.Reserve(64);
  topBand_.reserve(64);
  mapItems_.reserve(128);
  clips_.reserve(32);
  return ui_.Init(font_, sprites_, error);
}

// The focused field gets the caret in DrawItem, and it is part of the state Prepare compares.
void UiView::SetFocus(rt::InputField* field) { focus_ = field; }

rt::InputField* UiView::focus() const { return focus_.get(); }

// Climbs from the parent up to the root and intersects the viewports of all scroll views on the
// way, so nested views cut twice. The search starts above `obj`, so a view does not clip its own
// object. Returns false, with `clip` untouched, when nothing clips.
bool UiView::ClipFor(const rt::SceneObject& obj, Rect& clip) const {
  bool any = false;
  for (const rt::SceneObject* p = obj.parentObject(); p; p = p->parentObject()) {
    auto* sv = p->GetComponent<rt::ScrollView>();
    if (!sv) continue;
    // A view's rectangle is worked out once a frame, not once per widget in it.
    auto known = std::find_if(clips_.begin(), clips_.end(), [sv](const ViewClip& c) { return c.view == sv; });
    if (known == clips_.end()) {
      // Without a viewport of its own the view clips to its own rectangle. With neither, the entry
      // is still stored, marked as having none, so the lookup is not done again this walk.
      const rt::RectTransform* vp = sv->viewport.get();
      if (!vp) vp = p->GetComponent<rt::RectTransform>();
      clips_.push_back({sv, vp != nullptr, vp ? vp->ScreenRect(screen_) : Rect{}});
      // The push may have moved the storage, so the iterator from the search is no longer valid
      // and is taken afresh.
      known = clips_.end() - 1;
    }
    if (!known->has) continue;
    Rect r = known->rect;
    // The first view found sets the rectangle outright, since `clip` holds nothing meaningful
    // until then.
    clip = any ? Intersect(clip, r) : r;
    any = true;
  }
  return any;
}

// Settles whether this frame can repeat the last one. It may be called ahead of Draw; Draw calls
// it itself otherwise.
void UiView::Prepare(int width, int height, float time) {
  time_ = time;
  screen_ = {static_cast<float>(width), static_cast<float>(height)};
  DrawState state;
  state.screen = screen_;
  state.pointer = pointer_;
  state.pointerDown = pointerDown_;
  state.focus = focus_.get();
  // The caret is on for the first 0.55 s of each second. DrawItem uses the same test; if the two
  // differed, a repeated frame could keep a caret that should have gone.
  state.caretShown = std::fmod(time, 1.0f) < 0.55f;
  // The ring pulses with time and the labels follow camera and animals, changes that no other
  // field of the state shows.
  state.moving = focusRing_ || WorldLabelsShown();
  // The comparison comes first so that it runs each frame, even when the size has changed and the
  // second test would fail.
  repeat_ = inputs_.Same(state) && ui_.CanRepeat(width, height);
  prepared_ = true;
}

// After an earlier Prepare the width and height given here are not used: the walk takes the size
// from `screen_`. The flag is cleared at once, so one Prepare serves one Draw.
void UiView::Draw(int width, int height, float time) {
  if (!prepared_) Prepare(width, height, time);
  prepared_ = false;
  if (repeat_) {
#ifndef NDEBUG
    // Debug builds walk all the same and prove the record missed nothing.
    Walk(time);
    if (!ui_.SameAsLast()) {
      rt::Log::Error("the interface's inputs were the same as last frame's but its quads were not");
      std::abort();
    }
#endif
    ui_.Repeat();
    ++repeats_;
    return;
  }
  // Frames laid again do not age the caches: nothing was looked up.
  ++frame_;
  // Counts walked frames, not time: a menu at rest that is repeated for minutes moves no closer to
  // the next sweep.
  if (frame_ % 120 == 0) {
    texts_.Sweep(frame_, 120);
    spriteOf_.Sweep(frame_, 120);
  }
  Walk(time);
  ui_.End();
}

// The viewport rectangles are forgotten first because views may have moved since the last walk.
// The draw list must be filled before the labels, which read it to find the controls at the top,
// and before DrawFocus, which looks up its button in it.
void UiView::Walk(float time) {
  clips_.clear();
  ui_.Begin(static_cast<int>(screen_.x), static_cast<int>(screen_.y));
  rt::ui::CollectDrawList(screen_, items_);  // first: the displays over animals keep clear of the HUD
  DrawWorldLabels();
  for (const rt::ui::DrawItem& item : items_) DrawItem(item, time);
  DrawFocus();
}

// Asks only whether a display is active, not whether it is in view, so an active one behind the
// camera also counts as moving.
bool UiView::WorldLabelsShown() {
  for (game::Kavo_HealthBar* bar : bars_.Get())
    if (bar->gameObject().activeInHierarchy()) return true;
  return false;
}

// Draws one widget: sets mark, clip and rotation, moves the handles of sliders and sticks, then
// draws its enabled components in their stored order, so a later component covers an earlier one.
void UiView::DrawItem(const rt::ui::DrawItem& item, float time) {
  rt::SceneObject& o = *item.object;
  if (item.alpha <= 0.001f) return;
  ui_.Mark(&o);
  Rect clip;
  if (ClipFor(o, clip)) {
    // Scrolled wholly out of its view: nothing could show, so the components are not visited.
    if (clip.width <= 0 || clip.height <= 0) return;
    ui_.SetClip(clip);
  } else {
    ui_.ClearClip();
  }
  // Set for unrotated widgets too, where 0 switches rotation off. The pivot is the centre of the
  // listed rectangle, before a handle is moved below.
  ui_.SetRotation(item.rotation, item.rect.center());

  Rect rect = item.rect;
  // Parts of compound widgets follow their owner's state.
  const rt::SceneObject* parent = o.parentObject();
  if (parent) {
    if (auto* slider = parent->GetComponent<rt::Slider>(); slider && o.name == "Handle") {
      Rect pr = parent->GetComponent<rt::RectTransform>()->ScreenRect(screen_);
      float t = slider->normalizedValue();
      bool vertical = slider->direction == rt::Slider::Direction::BottomToTop ||
                      slider->direction == rt::Slider::Direction::TopToBottom;
      // `t` runs from the left or, as y points up, from the bottom, so the two reversed directions
      // are mirrored: a value of 0.25 becomes 0.75.
      if (slider->direction == rt::Slider::Direction::RightToLeft ||
          slider->direction == rt::Slider::Direction::TopToBottom)
        t = 1 - t;
      // The handle is a square sized by the slider's thickness, whatever its own rectangle says.
      // On a horizontal slider of 200 by 20 at 0.25 it is 26 pixels wide, centred 50 from the left
      // end.
      float size = vertical ? pr.width : pr.height;
      size *= 1.3f;
      Vec2 c = vertical ? Vec2{pr.x + pr.width * 0.5f, pr.y + pr.height * t}
                        : Vec2{pr.x + pr.width * t, pr.y + pr.height * 0.5f};
      rect = {c.x - size * 0.5f, c.y - size * 0.5f, size, size};
    }
    if (auto* stick = parent->GetComponent<rt::Joystick>(); stick && o.name == "Handle") {
      Rect pr = parent->GetComponent<rt::RectTransform>()->ScreenRect(screen_);
      // The handle is shifted from its resting place: full input to the right on a stick 200 wide
      // with `handleRange` 1 moves it 200 * 0.5 * 0.6 = 60 pixels.
      Vec2 in = stick->input();
      rect.x += in.x * pr.width * 0.5f * stick->handleRange * 0.6f;
      rect.y += in.y * pr.height * 0.5f * stick->handleRange * 0.6f;
    }
  }

  for (const auto& c : o.components()) {
    if (!c->enabled()) continue;
    if (auto* img = rt::ComponentAs<rt::Image>(c.get())) {
      DrawImage(item, *img, rect, time);
    } else if (auto* text = rt::ComponentAs<rt::Text>(c.get())) {
      // A field's own label shows what was typed, or its placeholder. Other
      // texts are drawn as they are: copying a long one each frame would allocate.
      const std::string* shown = &text->text;
      float dim = 1.0f;
      if (parent && o.name == "Text")
        if (auto* field = parent->GetComponent<rt::InputField>()) {
          // Copied into a member so its storage is reused. `shown` points at it until DrawText is
          // done. The caret is added to the string itself, so each blink changes the text and
          // makes Layout work it out again.
          fieldText_ = field->text();
          if (fieldText_.empty() && focus_.get() != field) {
            fieldText_ = field->placeholder.empty() ? "..." : field->placeholder;
            dim = 0.55f;
          }
          if (focus_.get() == field && std::fmod(time, 1.0f) < 0.55f) fieldText_ += "|";
          shown = &fieldText_;
        }
      // Labels on a locked button fade with it.
      for (const rt::SceneObject* p = &o; p; p = p->parentObject())
        if (auto* b = p->GetComponent<rt::Button>()) {
          // The nearest button at or above the label decides, and the climb stops there. The
          // factors multiply: a placeholder on a locked button ends at 0.55 * 0.6 = 0.33.
          if (!b->IsInteractable()) dim *= 0.6f;
          break;
        }
      DrawText(*text, *shown, rect, item.scale, item.alpha, dim);
    } else if (auto* map = rt::ComponentAs<game::MiniMapView>(c.get())) {
      (void)map;
      DrawMiniMap(item);
    }
  }
  ui_.SetRotation(0, {});
}

// Works out dimming and fill first, then fits the aspect, then picks the look: medal, wide badge
// button, round badge button, or the plain sprite with its fill. `rect` is a copy because the
// aspect fit changes it.
void UiView::DrawImage(const rt::ui::DrawItem& item, const rt::Image& img, Rect rect, float time) {
  (void)time;
  const CachedSprite& cached = SpriteOf(img);
  const std::string_view spriteName = cached.resolved;
  const SpriteInfo& s = *cached.info;
  rt::SceneObject& o = img.gameObject();
  float dim = 1.0f;
  auto* button = o.GetComponent<rt::Button>();
  if (button) {
    // Locked wins over pressed. The pointer is tested against the rectangle before the aspect fit,
    // so the bare margins of a fitted icon respond too.
    if (!button->IsInteractable()) dim = 0.55f;
    else if (button->isPressed() || (pointerDown_ && rect.Contains(pointer_))) dim = 0.82f;
  }
  if (auto* toggle = o.GetComponent<rt::Toggle>(); toggle && !toggle->isOn()) dim *= 0.6f;
  float fill = img.imageType == rt::Image::ImageType::Filled ? img.ClampedFill() : 1.0f;
  // A cooldown ends with its fill just above 0; a button that can be pressed
  // again is drawn ready, never as if it were still locked.
  if (button && button->IsInteractable() && img.fillMethod == rt::Image::FillMethod::Radial360) fill = 1.0f;
  // A slider's fill follows its value.
  if (o.parentObject() && o.name == "Fill")
    if (auto* slider = o.parentObject()->GetComponent<rt::Slider>()) fill = slider->normalizedValue();

  // Shrinks the longer side and centres the result: a square sprite in a 200 by 100 box becomes
  // 100 by 100, moved 50 to the right. The floor of 1 keeps a flat rectangle from dividing by
  // zero.
  if (img.preserveAspect && s.aspect > 0) {
    float ra = rect.width / std::max(rect.height, 1.0f);
    if (ra > s.aspect) {
      float w = rect.height * s.aspect;
      rect.x += (rect.width - w) * 0.5f;
      rect.width = w;
    } else {
      float h = rect.width / s.aspect;
      rect.y += (rect.height - h) * 0.5f;
      rect.height = h;
    }
  }

  // Tested on the resolved name, but the image's own name is passed on, since DrawMedal picks
  // emblem and colour from it.
  if (spriteName == "Medal") {
    DrawMedal(img.sprite, rect, item.alpha * img.color.a, dim);
    return;
  }
  rt::Color badge;
  // Square means the sides differ by less than a quarter of the height: 96 by 80 passes (16 < 20),
  // 100 by 80 does not.
  const bool square = std::fabs(rect.width - rect.height) < rect.height * 0.25f;
  if (button && !square && BadgeColor(spriteName, badge)) {
    // A wide button with an icon: a coloured plate, the icon at its left end.
    ui_.Sprite(sprites_.Find("ButtonPlain"), rect, Tint(badge, item.alpha, dim), item.scale);
    // On a plate 100 high the icon is 62 high, 22 from the left and 20.9 from the bottom; the 0.55
    // sets it slightly above the middle.
    float side = rect.height * 0.62f;
    ui_.Sprite(s, {rect.x + rect.height * 0.22f, rect.y + (rect.height - side) * 0.55f, side, side},
               Tint(img.color, item.alpha, dim));
    return;
  }
  if (button && square && BadgeColor(spriteName, badge)) {
    // A round badge: dark rim, the colour showing how charged it is, the icon on top.
    const SpriteInfo& round = sprites_.Find("RoundButton");
    const SpriteInfo& circle = sprites_.Find("Circle");
    ui_.Sprite(circle, Inset(rect, -0.02f), Tint({0.08f, 0.05f, 0.03f, 0.55f}, item.alpha), item.scale);
    // The darkened disc lies under the charge, so the part the radial fill has not reached shows
    // as a dim version of the same colour.
    ui_.Sprite(round, rect, Tint({badge.r * 0.45f, badge.g * 0.45f, badge.b * 0.45f, 1}, item.alpha, dim));
    if (img.imageType == rt::Image::ImageType::Filled && img.fillMethod == rt::Image::FillMethod::Radial360)
      ui_.FillRadial(round, rect, Tint(badge, item.alpha, dim), fill, img.fillOrigin, img.fillClockwise);
    else
      ui_.Sprite(round, rect, Tint(badge, item.alpha, dim));
    ui_.Sprite(s, Inset(rect, 0.2f), Tint(img.color, item.alpha, dim));
    return;
  }

  Rgba8 col = Tint(img.color, item.alpha, dim);
  if (col.a == 0) return;  // invisible layers (a blur at rest, a viewport) cost fill all the same
  // A fill this close to 1 takes the plain path, which also keeps the nine-slice borders.
  if (img.imageType != rt::Image::ImageType::Filled || fill >= 0.9999f) {
    ui_.Sprite(s, rect, col, item.scale);
    return;
  }
  switch (img.fillMethod) {
    case rt::Image::FillMethod::Horizontal:
      if (s.border > 0 && img.fillOrigin == 0) {
        // Bars keep their rounded ends: the nine-slice shrinks instead of being cut.
        Rect part = rect;
        part.width = rect.width * fill;
        // The border scale is capped so the two ends fit: with a border of 16 and 20 pixels of bar
        // it is 20 / 32 = 0.625, giving two ends of 10. Half a pixel or less is not drawn.
        if (part.width > 0.5f) ui_.Sprite(s, part, col, std::min(item.scale, part.width / (2 * s.border)));
      } else {
        ui_.FillHorizontal(s, rect, col, fill, img.fillOrigin == 1);
      }
      break;
    case rt::Image::FillMethod::Vertical:
      ui_.FillVertical(s, rect, col, fill, img.fillOrigin == 1);
      break;
    case rt::Image::FillMethod::Radial360:
      ui_.FillRadial(s, rect, col, fill, img.fillOrigin, img.fillClockwise);
      break;
  }
}

// Looks a sprite up again only when the image is new to the cache or its name has changed, so
// swapping `img.sprite` shows at once. `info` points into the atlas, so its entries must stay
// where they are while the cache is in use.
const UiView::CachedSprite& UiView::SpriteOf(const rt::Image& img) {
  bool fresh = false;
  CachedSprite& c = spriteOf_.Get(&img, frame_, fresh);
  if (fresh || c.sprite != img.sprite) {
    c.sprite = img.sprite;
    c.resolved = sprites_.Resolve(img.sprite);
    c.info = &sprites_.Find(img.sprite);
  }
  return c;
}

void UiView::DrawMedal(const std::string& name, Rect rect, float alpha, float dim) {
  // Each achievement gets its own colour and an emblem that says what it is for.
  struct Emblem {
    const char* word;
    const char* sprite;
  };
  static const Emblem emblems[] = {
      {"Blood", "Claw"},      {"Terror", "Claw"},   {"Inferno", "Fire"},  {"Pounce", "Hunt"},
      {"Stalk", "Hunt"},      {"Trail", "Paw"},     {"Wander", "Paw"},    {"Tycoon", "Coin"},
      {"Spender", "Coin"},    {"Jewel", "Gem"},     {"Deck", "Card"},     {"Film", "Video"},
      {"Legend", "Trophy"},   {"Conquer", "Trophy"}, {"Sage", "Xp"},      {"Wise", "Xp"},
      {"Learner", "Star"},    {"Veteran", "Shield"}, {"Pride", "LionFace"}};
  const char* emblem = "Star";
  // The loop does not stop at a match, so the last matching row wins: a name with both "Blood" and
  // "Legend" gets the trophy. A name that matches no row keeps the star.
  for (const Emblem& e : emblems)
    if (name.find(e.word) != std::string::npos) emblem = e.sprite;
  // Mixes the name byte by byte in wrapping unsigned arithmetic, so a name gets the same tint on
  // every run. The cast keeps bytes above 127 from being sign-extended.
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  static const uint32_t tints[] = {0xF7C23C, 0xD9D9D9, 0xE8A25A, 0x7FC8F8, 0xB58AF0, 0x8BD17C};
  // The divisor must match the number of tints above.
  uint32_t t = tints[h % 6];
  rt::Color c{static_cast<float>((t >> 16) & 255) / 255.0f, static_cast<float>((t >> 8) & 255) / 255.0f,
              static_cast<float>(t & 255) / 255.0f, 1};
  ui_.Sprite(sprites_.Find("Medal"), rect, Tint(c, alpha, dim));
  // The emblem sits on the disc (upper part of the sprite).
  Rect e{rect.x + rect.width * 0.29f, rect.y + rect.height * 0.35f, rect.width * 0.42f, rect.height * 0.42f};
  // These emblems are tinted dark brown to stand out on the disc; the others get a white tint and
  // keep their own colours.
  const bool white = std::string(emblem) == "Claw" || std::string(emblem) == "Hunt" || std::string(emblem) == "Paw" ||
                     std::string(emblem) == "Video" || std::string(emblem) == "Shield";
  ui_.Sprite(sprites_.Find(emblem), e, white ? Tint({0.35f, 0.22f, 0.1f, 1}, alpha, dim) : Tint({1, 1, 1, 1}, alpha, dim));
}

// The component's address is the layout key. The renderer wants the top edge, which with y up is
// `y` plus the height. The outline depends on the text's own colour, not on `dim`, so it does not
// come and go when a button locks.
void UiView::DrawText(const rt::Text& t, const std::string& text, Rect rect, float scale, float alpha, float dim) {
  if (text.empty()) return;
  const FontFace& face = FaceOf(font_, t, scale);
  const TextBlock& block = Layout(&t, face, text, StyleOf(t, scale), rect.width, rect.height);
  const bool outline = Luminance(t.color) > 0.5f;
  ui_.Text(face, block, rect.x, rect.y + rect.height, Tint(t.color, alpha, dim), outline);
}

// Lays text out again only when something it depends on has changed. A new TextStyle field that
// affects layout must join this comparison, or stale blocks will be shown. Colour is absent
// because LayoutText does not receive it. The result belongs to the cache and is meant to be used
// at once.
const TextBlock& UiView::Layout(const void* key, const FontFace& face, const std::string& text, const TextStyle& style,
                                float width, float height) {
  bool fresh = false;
  CachedText& c = texts_.Get(key, frame_, fresh);
  const bool same = !fresh && c.face == &face && c.width == width && c.height == height && c.text == text &&
                    c.style.size == style.size && c.style.h == style.h && c.style.v == style.v &&
                    c.style.wrap == style.wrap && c.style.lineSpacing == style.lineSpacing &&
                    c.style.bestFit == style.bestFit && c.style.minSize == style.minSize;
  if (!same) {
    c.text = text;
    c.style = style;
    c.width = width;
    c.height = height;
    c.face = &face;
    LayoutText(face, text, style, width, height, c.block);
  }
  return c.block;
}

// Draws the ground disc, the marks around the target, and the target's arrow on top. With no
// target only the disc is drawn.
void UiView::DrawMiniMap(const rt::ui::DrawItem& item) {
  auto* view = item.object->GetComponent<game::MiniMapView>();
  if (!view) return;
  const Rect r = Inset(item.rect, 0.06f);
  const Vec2 c = r.center();
  const float radius = r.width * 0.5f;
  // Ground disc under the frame the image draws.
  ui_.Sprite(sprites_.Find("Circle"), r, Rgb(120, 108, 60, static_cast<int>(200 * item.alpha)));
  ui_.Sprite(sprites_.Find("Circle"), Inset(r, 0.25f), Rgb(140, 126, 70, static_cast<int>(120 * item.alpha)));
  rt::SceneObject* target = view->target.get();
  if (!target) return;
  // The marks move while the disc below them stays.
  ui_.Mark(view, 1);
  const rt::Vec3 centre = target->transform().position();
  // North-up would fight the camera; the map turns with the view.
  rt::CameraPose pose = rt::MainCameraPose();
  rt::Vec3 f = pose.forward();
  // Yaw is 0 looking along +z and grows towards +x.
  float yaw = std::atan2(f.x, f.z);
  float cs = std::cos(yaw), sn = std::sin(yaw);
  mapItems_.clear();
  view->VisibleItems(mapItems_);
  for (game::MiniMapItem* it : mapItems_) {
    rt::Vec3 d = it->transform().position() - centre;
    // Turns the offset so the view direction points up the map: looking along +x (yaw 90 degrees),
    // an item one unit away in +x comes out as x = 0, z = 1.
    float x = d.x * cs - d.z * sn, z = d.x * sn + d.z * cs;
    // `range` is the world distance that reaches the rim; an item at half of it lands half a
    // radius out.
    Vec2 p{x / view->range * radius, z / view->range * radius};
    float len = p.Length();
    bool edge = len > radius * 0.92f;
    // Marks too far out are pulled in along their own direction: at 200 pixels on a radius of 100
    // the factor is 0.46, which puts them at 92.
    if (edge) p = p * (radius * 0.92f / len);
    const std::string& icon = it->icon;
    float size = radius * 0.13f;
    Rgba8 col = Rgb(255, 255, 255);
    const char* sprite = "Circle";
    if (icon == "Lion" || it->gameObject().CompareTag("Player")) continue;  // drawn last, in the middle
    if (icon.find("Red") != std::string::npos) col = Rgb(230, 60, 40);
    else if (icon.find("Blue") != std::string::npos) col = Rgb(70, 150, 240);
    else if (icon == "Destination") { sprite = "Flag"; col = Rgb(255, 210, 60); size *= 1.9f; }
    else if (icon == "Family") { sprite = "Paw"; col = Rgb(255, 240, 200); size *= 1.5f; }
    // Of the three sprites used here only "Circle" starts with C, so dots shrink at the rim while
    // flags and paws keep their size.
    if (edge && sprite[0] == 'C') size *= 0.8f;
    col.a = static_cast<uint8_t>(255 * item.alpha);
    // A darker disc a fifth larger, laid first, gives each mark a rim against the ground.
    ui_.Sprite(sprites_.Find("Circle"), {c.x + p.x - size * 0.6f, c.y + p.y - size * 0.6f, size * 1.2f, size * 1.2f},
               Rgb(20, 14, 8, static_cast<int>(160 * item.alpha)));
    ui_.Sprite(sprites_.Find(sprite), {c.x + p.x - size * 0.5f, c.y + p.y - size * 0.5f, size, size}, col);
  }
  // The lion: an arrow along its heading relative to the view.
  rt::Vec3 lf = target->transform().forward();
  float lyaw = std::atan2(lf.x, lf.z) - yaw;
  float s = radius * 0.22f;
  // Yaw grows clockwise on the map while SetRotation turns counter-clockwise, hence the minus
  // sign. Facing the same way as the view, the sprite is given a half turn.
  ui_.SetRotation(-lyaw * rt::kRad2Deg + 180.0f, c);
  ui_.Sprite(sprites_.Find("Arrow"), {c.x - s * 0.5f, c.y - s * 0.5f, s, s}, Rgb(255, 236, 170, static_cast<int>(255 * item.alpha)));
  ui_.SetRotation(0, {});
}

// The ring is drawn only if the focused button is in this frame's draw list, and it is cut by the
// same scroll views as the button.
void UiView::DrawFocus() {
  if (!focusRing_) return;
  rt::Button* b = rt::ui::FocusedButton(screen_);
  if (!b) return;
  for (const rt::ui::DrawItem& item : items_) {
    if (item.object != &b->gameObject()) continue;
    ui_.Mark(this);
    Rect clip;
    if (ClipFor(*item.object, clip)) ui_.SetClip(clip);
    else ui_.ClearClip();
    // A gold frame just outside the button, breathing so the eye finds it.
    const float pulse = 0.75f + 0.25f * std::sin(time_ * 5.0f);
    const float t = std::max(3.0f, 6.0f * item.scale);
    const Rect r = Inset(item.rect, -0.04f);
    const Rgba8 gold = Rgb(255, 214, 60, static_cast<int>(255 * pulse));
    const SpriteInfo& w = sprites_.White();
    // The top and bottom bars span the corners and the side bars only the height between them.
    // Overlapping bars would blend twice and show brighter corners.
    ui_.Sprite(w, {r.x - t, r.y - t, r.width + 2 * t, t}, gold);
    ui_.Sprite(w, {r.x - t, r.y + r.height, r.width + 2 * t, t}, gold);
    ui_.Sprite(w, {r.x - t, r.y, t, r.height}, gold);
    ui_.Sprite(w, {r.x + r.width, r.y, t, r.height}, gold);
    ui_.ClearClip();
    return;
  }
}

// Draws the children of `node`, not `node` itself, with `origin` as its place on screen and `unit`
// as pixels per widget unit. An inactive child hides its whole subtree. The placement must stay in
// step with WorldWidgetBounds, or labels will be moved clear by the wrong box.
void UiView::DrawWorldWidget(rt::SceneObject& node, Vec2 origin, float unit, float alpha) {
  for (rt::Transform* child : node.transform().children()) {
    rt::SceneObject& w = child->gameObject();
    if (!w.activeSelf()) continue;
    ui_.Mark(&w);
    auto* rtf = w.GetComponent<rt::RectTransform>();
    rt::Vec3 lp = child->localPosition();
    // With a unit of 2, a local position of (10, 0) and an anchored position of (0, 5) put the
    // child 20 right of and 10 above its parent.
    Vec2 at = origin + Vec2{lp.x, lp.y} * unit;
    if (rtf) at += rtf->anchoredPosition * unit;
    Vec2 size = rtf ? rtf->sizeDelta * unit : Vec2{};
    Rect rect{at.x - size.x * 0.5f, at.y - size.y * 0.5f, size.x, size.y};
    for (const auto& c : w.components()) {
      if (!c->enabled()) continue;
      if (auto* img = rt::ComponentAs<rt::Image>(c.get())) {
        // A stand-alone item for a widget that is not in the draw list; DrawImage reads its alpha
        // and scale and takes the rectangle separately.
        rt::ui::DrawItem di;
        di.object = &w;
        di.rect = rect;
        di.alpha = alpha;
        di.scale = unit;
        DrawImage(di, *img, rect, time_);
      } else if (auto* t = rt::ComponentAs<rt::Text>(c.get())) {
        // Twice the size about the same centre, so text has room beyond its own box.
        DrawText(*t, t->text, Inset(rect, -0.5f), unit, alpha, 1.0f);
      }
    }
    DrawWorldWidget(w, at, unit, alpha);
  }
}

// Makes the same descent as DrawWorldWidget but gathers the union of the boxes. Widgets without a
// size add nothing, though their children are still visited. `box` means something only once `any`
// is true.
void UiView::WorldWidgetBounds(rt::SceneObject& node, Vec2 origin, float unit, Rect& box, bool& any) const {
  for (rt::Transform* child : node.transform().children()) {
    rt::SceneObject& w = child->gameObject();
    if (!w.activeSelf()) continue;
    auto* rtf = w.GetComponent<rt::RectTransform>();
    rt::Vec3 lp = child->localPosition();
    Vec2 at = origin + Vec2{lp.x, lp.y} * unit;
    if (rtf) at += rtf->anchoredPosition * unit;
    const Vec2 size = rtf ? rtf->sizeDelta * unit : Vec2{};
    if (size.x > 0 && size.y > 0) {
      const Rect r{at.x - size.x * 0.5f, at.y - size.y * 0.5f, size.x, size.y};
      if (!any) {
        box = r;
      } else {
        const float x0 = std::min(box.x, r.x), y0 = std::min(box.y, r.y);
        const float x1 = std::max(box.x + box.width, r.x + r.width), y1 = std::max(box.y + box.height, r.y + r.height);
        box = {x0, y0, x1 - x0, y1 - y0};
      }
      any = true;
    }
    WorldWidgetBounds(w, at, unit, box, any);
  }
}

void UiView::DrawWorldLabels() {
  // Floating displays over animals: each is a small widget tree under an
  // object that hangs in the world; it is drawn at that object's projection.
  rt::CameraPose pose = rt::MainCameraPose();
  // Pixels covered by one world unit at distance 1: a 90 degree view on a screen 1080 high gives
  // 540, so one unit seen from 10 away covers 54.
  const float focal = screen_.y * 0.5f / std::tan(pose.fieldOfView * 0.5f * rt::kDeg2Rad);
  // The controls along the top (bars, timer, map, pause): a display that
  // would run under them (a foe close in front of the lion) hangs just
  // under them instead, where its name and health can be read.
  topBand_.clear();
  const float screenArea = screen_.x * screen_.y;
  for (const rt::ui::DrawItem& it : items_)
    if (it.alpha > 0.05f && it.rect.y >= screen_.y * 0.7f && it.rect.width * it.rect.height < 0.1f * screenArea &&
        it.object->GetComponent<rt::Image>())
      topBand_.push_back(it.rect);
  for (game::Kavo_HealthBar* bar : bars_.Get()) {
    if (!bar->gameObject().activeInHierarchy()) continue;
    rt::Transform& anchor = bar->transform();
    rt::Vec3 sp = rt::WorldToScreen(pose, anchor.position(), screen_);
    // Drops displays behind or at the lens and those beyond 60 units; it must come before the
    // division by `sp.z` below.
    if (sp.z <= 0.5f || sp.z > 60.0f) continue;
    // Pixels per widget unit at that distance (the display is scaled down in
    // the world), held readable: an animal at the lens does not fill the
    // screen with its name, a far one does not leave a speck.
    const WorldLabelSize held = HoldWorldLabel(anchor.lossyScale().x * focal / sp.z, kWorldLabelFont, screen_.y);
    // Full strength up to 45 units, half at 52.5, gone at 60, times whatever the size limit
    // leaves.
    const float alpha = rt::Clamp01((60.0f - sp.z) / 15.0f) * held.alpha;
    if (alpha <= 0.001f) continue;
    Vec2 at{sp.x, sp.y};
    Rect box;
    bool any = false;
    WorldWidgetBounds(bar->gameObject(), at, held.unit, box, any);
    // The bounds are measured at the unshifted place and the whole tree is then moved by one
    // amount, so its parts keep their arrangement.
    if (any) at.y += DropClear(box, topBand_.data(), topBand_.size(), screen_.y * 0.01f);
    DrawWorldWidget(bar->gameObject(), at, held.unit, alpha);
  }
}

}  // namespace app
