#pragma once
// The root of a widget tree and the groups that fade or lock parts of it.
#include "core/Component.h"
#include "math/Vec.h"

namespace rt {

class SceneObject;

class Canvas final : public Component {
 public:
  // Canvases draw and take clicks in ascending sortOrder (higher on top);
  // equal orders keep creation order.
  int sortOrder = 0;
  Vec2 referenceResolution{1920.0f, 1080.0f};
  // 0 matches the width, 1 the height, 0.5 the geometric mean.
  float matchWidthOrHeight = 0.5f;
  // Scales so the whole reference box fits the screen (the smaller ratio),
  // instead of the match: a layout made for the reference size then holds
  // from 4:3 to 21:9, with more room on the longer side.
  bool expand = false;
  // Children are laid out in the screen's safe area (rt::Screen::SafeArea);
  // a RectTransform marked fullScreen still covers the whole screen.
  bool safeArea = false;
  // While a modal canvas is shown, only the widgets on the topmost one react
  // (a full-screen ad takes every click, key and press until it closes).
  bool modal = false;

  // Whether a shown modal canvas other than the object's own keeps it from reacting.
  static bool BlockedByModal(const SceneObject& obj);

  // Canvas units to screen pixels.
  float ScaleFactor(Vec2 screenSize) const;

  void OnEnable() override;
  void OnDisable() override;
  void Describe(Json& out) const override;
};

// Fades and locks everything below its object.
class CanvasGroup final : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;    // false: buttons, sliders and fields below do not react
  bool blocksRaycasts = true;  // false: clicks go through everything below
  bool ignoreParentGroups = false;

  // Combined over the enabled groups on the object and its parents.
  static float EffectiveAlpha(const SceneObject& obj);
  static bool AllowsInteraction(const SceneObject& obj);
  static bool BlocksRaycasts(const SceneObject& obj);

  void Describe(Json& out) const override;
};

}  // namespace rt
