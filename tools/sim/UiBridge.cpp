#include "Bridge.h"
#include "core/SceneObject.h"
#include "core/World.h"
#include "ui/Button.h"
#include "ui/Focus.h"
#include "ui/InputField.h"
#include "ui/Joystick.h"
#include "ui/RectTransform.h"
#include "ui/Screen.h"
#include "ui/Slider.h"
#include "ui/UiQuery.h"

namespace sim::bridge {
namespace {

struct Cache {
  rt::Ref<rt::Joystick> joystick;
  rt::Ref<rt::TouchField> look;
};

Cache& C() {
  static Cache c;
  return c;
}

// The cached control while it is shown, else a fresh search (scenes change
// and panels come and go).
template <class T, class Find>
T* Control(rt::Ref<T>& cached, Find find) {
  T* c = cached.get();
  if (!c || !c->isActiveAndEnabled()) {
    c = find();
    cached = c;
  }
  return c;
}

// The notices and popups whose names do not say panel but which the game
// shows as one: the locked-level notice, the not-enough notices, the name box,
// the rewarded video's three notices and the task popup's own panel.
bool IsNotice(const std::string& name) {
  static const char* const kNotices[] = {"isLocked", "NotEnoughCoins", "NotEnoughGems", "ChangenameBox",
                                         "reward",   "skipped",        "failed",        "panel"};
  for (const char* n : kNotices)
    if (name == n) return true;
  return false;
}

// Objects with a rectangle whose name says panel, or a notice, shown now.
void WritePanels(rt::Json& out) {
  rt::Json panels = rt::Json::array();
  rt::ForEachObject([&](rt::SceneObject& o) {
    if (!o.activeInHierarchy()) return;
    if (o.name.find("Panel") == std::string::npos && !IsNotice(o.name)) return;
    if (o.GetComponent<rt::RectTransform>()) panels.push_back(o.name);
  });
  out["panels"] = std::move(panels);
}

}  // namespace

bool Press(const std::string& name) {
  rt::Button* b = rt::ui::FindButton(name);
  return b && b->Click();
}

Outcome Slide(const std::string& name, float value) {
  rt::Slider* s = rt::ui::FindSlider(name);
  if (!s) return Outcome::NotFound;
  return s->Slide(value) ? Outcome::Done : Outcome::Locked;
}

Outcome Type(const std::string& name, const std::string& text) {
  rt::InputField* f = rt::ui::FindInputField(name);
  if (!f) return Outcome::NotFound;
  return f->Type(text) ? Outcome::Done : Outcome::Locked;
}

void HoldJoystick(rt::Vec2 input) {
  if (rt::Joystick* j = Control(C().joystick, [] { return rt::ui::FindJoystick(); })) {
    if (j->input() != input) j->SetInput(input);
  }
}

void HoldLook(float dx) {
  if (rt::TouchField* t = Control(C().look, [] { return rt::ui::FindTouchField(); })) {
    if (t->drag() != dx) t->SetDrag(dx);
  }
}

void Forget() { C() = Cache{}; }

void WriteUi(rt::Json& out) {
  out = rt::Json::object();
  rt::ui::WriteDump(out);
  WritePanels(out);
  // The button the menu focus is on ("" when none), as the ring shows it.
  const rt::Button* focus = rt::ui::FocusedButton(rt::Screen::Size());
  out["focus"] = focus ? focus->gameObject().name : std::string();
}

}  // namespace sim::bridge
