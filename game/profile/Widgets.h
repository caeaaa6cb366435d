#pragma once
// Small builders for the widget trees of the meta-game screens: a named
// object with a rectangle, and the usual text, image and button on it.
#include <functional>
#include <string>

#include "math/Vec.h"

namespace rt {
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
class Transform;
}  // namespace rt

namespace game::ui {

// An object with a RectTransform anchored at anchor (0..1 in the parent),
// placed at pos (canvas units from the anchor) with size.
rt::SceneObject* Widget(const std::string& name, rt::Transform* parent, rt::Vec2 anchor, rt::Vec2 pos,
                        rt::Vec2 size);
// Stretched over the whole parent.
rt::SceneObject* Fill(const std::string& name, rt::Transform* parent);
rt::Text* Label(const std::string& name, rt::Transform* parent, rt::Vec2 anchor, rt::Vec2 pos, rt::Vec2 size,
                const std::string& text, float fontSize = 32.0f);
rt::Image* Picture(const std::string& name, rt::Transform* parent, rt::Vec2 anchor, rt::Vec2 pos, rt::Vec2 size,
                   const std::string& sprite);
// A button with a background image and a caption child "Text".
rt::Button* Press(const std::string& name, rt::Transform* parent, rt::Vec2 anchor, rt::Vec2 pos, rt::Vec2 size,
                  const std::string& caption, std::function<void()> onClick);
// A horizontally filled bar image.
rt::Image* Bar(const std::string& name, rt::Transform* parent, rt::Vec2 anchor, rt::Vec2 pos, rt::Vec2 size,
               const std::string& sprite);

// A full-screen canvas root for tests and small scenes.
rt::SceneObject* CanvasRoot(const std::string& name, int sortOrder = 0);

inline constexpr rt::Vec2 kCenter{0.5f, 0.5f};
inline constexpr rt::Vec2 kTop{0.5f, 1.0f};
inline constexpr rt::Vec2 kBottom{0.5f, 0.0f};
inline constexpr rt::Vec2 kLeft{0.0f, 0.5f};
inline constexpr rt::Vec2 kRight{1.0f, 0.5f};
inline constexpr rt::Vec2 kTopLeft{0.0f, 1.0f};
inline constexpr rt::Vec2 kTopRight{1.0f, 1.0f};
inline constexpr rt::Vec2 kBottomLeft{0.0f, 0.0f};

}  // namespace game::ui
