/*
 * Flattens the canvas trees into a back-to-front draw list and answers point queries from it.
 * CollectDrawList starts Walk at each sorted root canvas, and Walk passes frame, alpha, click
 * blocking and clip down the tree, adding an item for each object with a RectTransform. Raycast
 * rebuilds the list and reads it from the front; HitTest narrows the hit to a button. Lookups by
 * name and WriteDump go through the scene's objects instead. Static buffers are reused between
 * calls, so calls must not overlap on several threads.
 */
#include "ui/UiQuery.h"

#include <algorithm>

#include "core/SceneObject.h"
#include "core/World.h"
#include "math/MathUtil.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/InputField.h"
#include "ui/Joystick.h"
#include "ui/RectTransform.h"
#include "ui/ScrollView.h"
#include "ui/Scrolling.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/Toggle.h"
#include "ui/UiRegistry.h"

namespace rt::ui {
namespace {

// What a parent hands down. Walk takes it by value, so an object's changes reach its descendants
// but not its siblings.
struct WalkState {
  Vec2 screen;
  RectTransform::Frame frame;
  float alpha;
  bool blocks;
  int depth;
  float rotation;
  const Canvas* canvas;
  bool clipped = false;
  Rect clip;
};

bool TakesClicks(const SceneObject& o) {
  if (auto* img = o.GetComponent<Image>(); img && img->enabled() && img->raycastTarget) return true;
  if (auto* txt = o.GetComponent<Text>(); txt && txt->enabled() && txt->raycastTarget) return true;
  if (auto* sel = o.GetComponent<Selectable>(); sel && sel->enabled()) return true;
  if (auto* j = o.GetComponent<Joystick>(); j && j->enabled()) return true;
  if (auto* t = o.GetComponent<TouchField>(); t && t->enabled()) return true;
  // A list takes the touches between its rows, so a finger there drags it.
  if (auto* s = o.GetComponent<ScrollView>(); s && s->enabled()) return true;
  return false;
}

void Walk(SceneObject& o, WalkState st, std::vector<DrawItem>& out) {
  if (auto* g = o.GetComponent<CanvasGroup>(); g && g->enabled()) {
    const float a = std::clamp(g->alpha, 0.0f, 1.0f);
    // A group of alpha 0.5 inside another of 0.5 ends at 0.25; with ignoreParentGroups it stays at
    // 0.5 and its own blocksRaycasts decides alone.
    if (g->ignoreParentGroups) {
      st.alpha = a;
      st.blocks = g->blocksRaycasts;
    } else {
      st.alpha *= a;
      st.blocks = st.blocks && g->blocksRaycasts;
    }
  }
  auto* canvas = o.GetComponent<Canvas>();
  if (canvas) {
    st.frame = RectTransform::CanvasFrame(canvas, st.screen);
    st.canvas = canvas;
  }
  if (auto* rt = o.GetComponent<RectTransform>()) {
    // A canvas already got its frame above. Objects without a RectTransform leave the frame as it
    // is, so their children are placed against the nearest ancestor that set one.
    if (!canvas) st.frame = rt->FrameIn(rt->fullScreen ? RectTransform::ScreenFrame(st.canvas, st.screen) : st.frame);
    st.rotation += o.transform().localEulerAngles().z;
    DrawItem item;
    item.object = &o;
    // A canvas's own image covers the screen; its children keep to the safe area.
    item.rect = canvas ? RectTransform::ScreenFrame(canvas, st.screen).rect : st.frame.rect;
    item.alpha = st.alpha;
    item.scale = st.frame.scale.y;
    item.depth = st.depth;
    item.rotation = WrapAngle360(st.rotation);
    item.raycastTarget = st.blocks && TakesClicks(o);
    item.clipped = st.clipped;
    item.clip = st.clip;
    out.push_back(item);
  }
  // Comes after the item is stored, so a list's viewport clips its descendants and not the list
  // itself. A list within a list shows only where both viewports overlap.
  if (auto* sv = o.GetComponent<ScrollView>(); sv && sv->enabled()) {
    const Rect view = ViewportRect(*sv, st.screen);
    st.clip = st.clipped ? Intersection(st.clip, view) : view;
    st.clipped = true;
  }
  for (Transform* c : o.transform().children()) {
    SceneObject& child = c->gameObject();
    // Checking the child's own flag is enough, as the walk comes down through active parents; an
    // inactive child drops its whole subtree.
    if (!child.activeSelf()) continue;
    WalkState next = st;
    ++next.depth;
    Walk(child, next, out);
  }
}

// Keeps its capacity, so repeated raycasts need not allocate the list again.
std::vector<DrawItem>& Scratch() {
  static std::vector<DrawItem> items;
  return items;
}

// The first shown widget of that name that can react; with `orLocked`, else
// the first shown one.
template <class T>
T* FindShown(std::string_view name, bool orLocked) {
  T* found = nullptr;
  T* locked = nullptr;
  ForEachObject([&](SceneObject& o) {
    // The callback cannot stop the iteration, so after a match the remaining objects return here
    // at once.
    if (found || o.name != name || !o.activeInHierarchy()) return;
    auto* w = o.GetComponent<T>();
    if (!w || !w->enabled()) return;
    if (w->IsInteractable()) found = w;
    else if (!locked) locked = w;
  });
  return found ? found : orLocked ? locked : nullptr;
}

}  // namespace

void RootCanvases(std::vector<Canvas*>& out) {
  out.clear();
  for (Canvas* c : detail::Canvases()) {
    if (!c->isActiveAndEnabled()) continue;
    const SceneObject* p = c->gameObject().parentObject();
    if (p && p->GetComponentInParent<Canvas>()) continue;  // nested: drawn with its parent
    out.push_back(c);
  }
  // In sort order, ties kept in creation order. A handful of canvases: an
  // insertion sort, which unlike stable_sort needs no buffer from the heap.
  for (size_t i = 1; i < out.size(); ++i)
    for (size_t j = i; j > 0 && out[j]->sortOrder < out[j - 1]->sortOrder; --j) std::swap(out[j], out[j - 1]);
}

const std::vector<Canvas*>& EnabledCanvases() { return detail::Canvases(); }

void CollectDrawList(Vec2 screenSize, std::vector<DrawItem>& out) {
  out.clear();
  static std::vector<Canvas*> roots;
  RootCanvases(roots);
  // Each tree starts opaque, blocking clicks and unclipped. The empty frame is a placeholder that
  // Walk replaces on reaching the root's canvas.
  for (Canvas* c : roots) Walk(c->gameObject(), {screenSize, {}, 1.0f, true, 0, 0.0f, c, false, {}}, out);
}

Hit Raycast(Vec2 screenPoint, Vec2 screenSize) {
  auto& items = Scratch();
  CollectDrawList(screenSize, items);
  // From the last drawn item to the first, so the first match is the topmost.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!it->raycastTarget || !it->rect.Contains(screenPoint)) continue;
    if (it->clipped && !it->clip.Contains(screenPoint)) continue;
    // An image with no selectable above it is still the hit, with a null selectable, and so covers
    // what lies behind it.
    return {it->object, it->object->GetComponentInParent<Selectable>()};
  }
  return {};
}

Button* HitTest(Vec2 screenPoint, Vec2 screenSize) {
  const Hit hit = Raycast(screenPoint, screenSize);
  // Gives null for other widgets too, so a slider on top hides the button beneath it.
  auto* b = dynamic_cast<Button*>(hit.selectable);
  return b && b->IsInteractable() ? b : nullptr;
}

Button* FindButton(std::string_view name) { return FindShown<Button>(name, false); }
Slider* FindSlider(std::string_view name) { return FindShown<Slider>(name, true); }
InputField* FindInputField(std::string_view name) { return FindShown<InputField>(name, true); }
Toggle* FindToggle(std::string_view name) { return FindShown<Toggle>(name, true); }

namespace {

// The HUD has one of each (a menu none), asked for every frame: the scenes
// are walked again only when the last one found is gone or they change.
template <class T>
struct Control {
  Ref<T> found;
  // Starts at the largest value, so the first call searches instead of taking the empty cache for
  // a known miss.
  uint64_t version = ~uint64_t{0};
};

template <class T>
T* FindControl(Control<T>& cached) {
  // A control that still exists is returned whatever the version. The version only guards misses:
  // a scene without the control is searched once per structure change.
  if (T* c = cached.found.get()) return c;
  if (cached.version == SceneObject::StructureVersion()) return nullptr;
  T* c = FindObjectOfType<T>(false);
  if (!c) c = FindObjectOfType<T>(true);
  cached.found = c;
  cached.version = SceneObject::StructureVersion();
  return c;
}

}  // namespace

Joystick* FindJoystick() {
  static Control<Joystick> cached;
  return FindControl(cached);
}

TouchField* FindTouchField() {
  static Control<TouchField> cached;
  return FindControl(cached);
}

namespace {

const Image* FillOf(const SceneObject& o) {
  std::vector<Image*> images;
  o.GetComponentsInChildren<Image>(images, true);
  for (const Image* img : images)
    if (img->imageType == Image::ImageType::Filled) return img;
  return nullptr;
}

}  // namespace

void WriteDump(Json& out) {
  Json buttons = Json::object();
  Json texts = Json::object();
  ForEachObject([&](SceneObject& o) {
    if (auto* b = o.GetComponent<Button>()) {
      const bool active = o.activeInHierarchy();
      // Between two shown or two hidden buttons of one name, the first one met stays.
      auto it = buttons.find(o.name);
      // Of several buttons with one name, the shown one speaks for the name.
      if (it == buttons.end() || (active && !(*it)["active"].get<bool>())) {
        Json e;
        e["active"] = active;
        e["interactable"] = b->interactable;
        // A button spent through oncePerShow still passes IsInteractable, so it is ruled out
        // separately.
        e["clickable"] = b->IsInteractable() && !b->spent();
        if (const Image* fill = FillOf(o)) e["fill"] = fill->ClampedFill();
        buttons[o.name] = std::move(e);
      }
    }
    if (auto* t = o.GetComponent<Text>(); t && t->isActiveAndEnabled()) {
      if (!texts.contains(o.name)) texts[o.name] = t->text;
    }
  });
  out["buttons"] = std::move(buttons);
  out["texts"] = std::move(texts);
}

}  // namespace rt::ui
