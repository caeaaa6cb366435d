#pragma once
// Draws the widget model: every canvas's tree in order, each widget by what it
// carries (images with their fills, texts, buttons in their states, sliders,
// input fields, joysticks, the minimap), plus the floating labels and health
// bars that hang over animals in the world.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Object.h"
#include "core/World.h"
#include "math/Vec.h"
#include "ui/DrawInputs.h"
#include "ui/FontAtlas.h"
#include "ui/SpriteAtlas.h"
#include "ui/TextLayout.h"
#include "ui/UiQuery.h"
#include "ui/UiRenderer.h"
#include "ui/WidgetCache.h"

namespace rt {
class InputField;
class Image;
class ScrollView;
class SceneObject;
class Text;
}  // namespace rt

namespace game {
class Kavo_HealthBar;
class MiniMapItem;
}  // namespace game

namespace app {

class UiView {
 public:
  bool Init(std::string& error);
  // Works out whether this frame's widgets read as last frame's (Draw does
  // it itself when not called first); the pointer must be set before.
  void Prepare(int width, int height, float time);
  void Draw(int width, int height, float time);
  // True when this frame will lay last frame's picture again and that
  // picture is opaque over every pixel: the world under it cannot be seen.
  bool HidesWorld() const { return prepared_ && repeat_ && ui_.coveredScreen(); }

  // Pointer state for button feedback.
  void SetPointer(rt::Vec2 screen, bool down) { pointer_ = screen; pointerDown_ = down; }
  // Whether the keyboard or gamepad focus ring is shown (hidden while the
  // pointer is used).
  void ShowFocusRing(bool shown) { focusRing_ = shown; }
  void SetFocus(rt::InputField* field);
  rt::InputField* focus() const;
  const FontAtlas& font() const { return font_; }
  const SpriteAtlas& sprites() const { return sprites_; }
  size_t quads() const { return ui_.quadCount(); }
  // Frames laid again without walking the widgets (nothing they show changed).
  size_t repeats() const { return repeats_; }
  const UiRenderer& renderer() const { return ui_; }
  UiRenderer& renderer() { return ui_; }

 private:
  // Pushes every widget's quads for this frame.
  void Walk(float time);
  // Labels over animals move with the camera every frame.
  bool WorldLabelsShown();
  void DrawItem(const rt::ui::DrawItem& item, float time);
  void DrawImage(const rt::ui::DrawItem& item, const rt::Image& img, rt::Rect rect, float time);
  void DrawText(const rt::Text& t, const std::string& text, rt::Rect rect, float scale, float alpha, float dim);
  void DrawMiniMap(const rt::ui::DrawItem& item);
  void DrawMedal(const std::string& name, rt::Rect rect, float alpha, float dim);
  void DrawFocus();
  void DrawWorldLabels();
  void DrawWorldWidget(rt::SceneObject& node, rt::Vec2 origin, float unit, float alpha);
  void WorldWidgetBounds(rt::SceneObject& node, rt::Vec2 origin, float unit, rt::Rect& box, bool& any) const;
  bool ClipFor(const rt::SceneObject& obj, rt::Rect& clip) const;

  std::string fieldText_;  // what an input field shows this frame

  // Laid-out texts by the widget that shows them: most texts stay the same
  // from frame to frame, and laying one out (shrinking to fit) costs more
  // than drawing it. An entry is used only while its text, style, box and
  // face match; one unused for a while is dropped.
  struct CachedText {
    // Room for a usual label, so one that changes (a timer, a count) keeps its storage.
    CachedText() {
      text.reserve(48);
      block.glyphs.reserve(48);
    }
    std::string text;
    TextStyle style;
    float width = 0, height = 0;
    const FontFace* face = nullptr;
    TextBlock block;
  };
  const TextBlock& Layout(const void* key, const FontFace& face, const std::string& text, const TextStyle& style,
                          float width, float height);

  // An image's sprite as found in the atlas, kept while its name stays the
  // same (finding it by name costs a string each time).
  struct CachedSprite {
    CachedSprite() { sprite.reserve(32); }
    std::string sprite;
    std::string_view resolved;
    const SpriteInfo* info = nullptr;
  };
  const CachedSprite& SpriteOf(const rt::Image& img);

  // Scroll views' clip rectangles of this frame.
  struct ViewClip {
    const rt::ScrollView* view;
    bool has;
    rt::Rect rect;
  };
  mutable std::vector<ViewClip> clips_;

  FontAtlas font_;
  SpriteAtlas sprites_;
  UiRenderer ui_;
  std::vector<rt::ui::DrawItem> items_;
  rt::SceneList<game::Kavo_HealthBar> bars_;
  std::vector<rt::Rect> topBand_;  // the HUD along the top this frame, kept for its storage
  std::vector<game::MiniMapItem*> mapItems_;
  DrawInputs inputs_;
  WidgetCache<CachedText> texts_;
  WidgetCache<CachedSprite> spriteOf_;
  uint32_t frame_ = 0;
  size_t repeats_ = 0;
  bool prepared_ = false, repeat_ = false;
  rt::Vec2 pointer_{-1, -1};
  bool pointerDown_ = false;
  rt::Ref<rt::InputField> focus_;
  bool focusRing_ = false;
  float time_ = 0;
  rt::Vec2 screen_{1, 1};
};

}  // namespace app
