// The pooled kinds: hunt marker, blood burst, the two swarms, the rabbit, the
// coin bag; and the floating health bar the animals carry.
#include <string>

#include "anim/Animator.h"
#include "core/SceneObject.h"
#include "hud/FillImageEffect.h"
#include "lion/CreatureLook.h"
#include "lion/ParticleEffect.h"
#include "physics/SphereCollider.h"
#include "session/WayPoint.h"
#include "ui/Canvas.h"
#include "ui/Widgets.h"
#include "wildlife/AmbientData.h"
#include "wildlife/CoinBag.h"
#include "wildlife/CreatureTemplates.h"
#include "wildlife/RabbitController.h"

namespace game {
namespace ui = rt::ui;

// Builds a marker whose root spans its parent while the button inside it does the moving. The
// distance text, arrow and pointer are children of the button, so they travel with it. WayPoint
// sits on the root and is handed the parts it drives.
rt::SceneObject* BuildMark(rt::Transform* parent) {
  rt::SceneObject* parentObj = parent ? &parent->gameObject() : nullptr;
  auto* mark = ui::MakeWidget("Mark", parentObj, ui::Anchor::BottomLeft, {0, 0}, {1920, 1080});
  ui::Rt(mark)->Stretch();
  auto* wp = mark->AddComponent<WayPoint>();
  // One group on the root fades icon, text, arrow and pointer together.
  auto* group = mark->AddComponent<rt::CanvasGroup>();
  group->alpha = 0.9f;

  // The marker itself moves in screen space; tapping it picks the hunt target.
  auto* button = ui::MakeButton("MarkButton", mark, ui::Anchor::BottomLeft, {0, 0}, {110, 110}, "TargetMark");
  // The button's own image serves as the waypoint icon, so there is no separate picture to keep in
  // step.
  auto* icon = button->gameObject().GetComponent<rt::Image>();
  auto* dist = ui::MakeText("DistanceTxt", &button->gameObject(), ui::Anchor::BottomCenter, {0, -24}, {160, 40},
                            "", 28);
  // Pointing right when unturned: turned by the edge's direction it points out of that edge.
  auto* arrow = ui::MakeImage("Arrow", &button->gameObject(), ui::Anchor::Center, {0, 0}, {40, 40}, "MarkArrow");
  // The arrow lies over the middle of the button; left out of hit testing, it lets taps there
  // reach the button.
  arrow->raycastTarget = false;
  arrow->gameObject().SetActive(false);
  // Above the marker, pointing down at it.
  auto* pointer = ui::MakeImage("Pointer", &button->gameObject(), ui::Anchor::TopCenter, {0, 180}, {110, 110},
                                "TapHint");
  // A half turn about z flips the picture upside down to make it point at the marker below.
  pointer->gameObject().transform().SetLocalEulerAngles({0, 0, 180});
  pointer->raycastTarget = false;
  pointer->gameObject().SetActive(false);

  wp->UIWayPoint = icon;
  wp->DistanceTxt = dist;
  wp->Arrow = &arrow->gameObject().transform();
  wp->Group = group;
  wp->Pointer = &pointer->gameObject();
  wp->Hide_Range = AmbientData::GetOrDefault().markHideRange;
  // The handlers capture a Ref, not the raw pointer: it turns empty once the WayPoint is gone, and
  // the check inside each handler then makes the call a no-op.
  rt::Ref<WayPoint> wpRef = wp;
  wp->onClamp.Add([wpRef] {
    if (wpRef) wpRef->Clamping();
  });
  button->onClick.AddListener([wpRef] {
    if (wpRef) wpRef->BtnClicked();
  });
  return mark;
}

rt::SceneObject* BuildBlood(rt::Transform* parent) {
  auto* o = rt::SceneObject::Create("BloodParticle", parent);
  auto* fx = o->AddComponent<ParticleEffect>();
  fx->kind = "Blood";
  fx->playOnEnable = true;
  return o;
}

// Both swarms are the same object apart from the name and the effect kind, so a change here
// reaches both.
rt::SceneObject* BuildSwarm(bool fireflies, rt::Transform* parent) {
  auto* o = rt::SceneObject::Create(fireflies ? "Jugnoo" : "ButterFlies", parent);
  auto* fx = o->AddComponent<ParticleEffect>();
  fx->kind = fireflies ? "Fireflies" : "Butterflies";
  fx->playOnEnable = true;
  return o;
}

rt::SceneObject* BuildRabbit(rt::Transform* parent) {
  auto* o = rt::SceneObject::Create("Rabbit", parent);
  auto* look = o->AddComponent<CreatureLook>();
  look->build = "rabbit";
  look->size = {0.45f, 0.35f, 0.25f};
  look->primary = {0.62f, 0.52f, 0.42f};
  look->secondary = {0.92f, 0.9f, 0.86f};
  look->accent = {0.9f, 0.65f, 0.65f};
  auto* anim = o->AddComponent<rt::Animator>();
  anim->SetController("rabbit");
  // Root motion lets the animation clips themselves carry the rabbit along.
  anim->applyRootMotion = true;
  // A claw or a breath that touches the rabbit kills it.
  auto* touch = o->AddComponent<rt::SphereCollider>();
  // A trigger reports touches without pushing anything away. With its centre at 0.2 and a radius
  // of 0.35 it reaches from -0.15 to 0.55 in height.
  touch->isTrigger = true;
  touch->center = {0, 0.2f, 0};
  touch->radius = 0.35f;
  auto* rabbit = o->AddComponent<RabbitController>();
  rabbit->Anim = AmbientData::GetOrDefault().rabbitActions;
  rabbit->_animator = anim;
  return o;
}

rt::SceneObject* BuildCoinBag(rt::Transform* parent) {
  auto* o = rt::SceneObject::Create("CoinBag", parent);
  // The pick-up zone is on the root and wider than the bag: centred 0.5 up with radius 1.2, it
  // still reaches about 1.09 sideways at ground level (the root of 1.44 - 0.25).
  auto* zone = o->AddComponent<rt::SphereCollider>();
  zone->isTrigger = true;
  zone->center = {0, 0.5f, 0};
  zone->radius = 1.2f;
  // The visible bag is a child of its own, so it can be hidden without switching off the zone or
  // the bursts beside it.
  auto* bag = rt::SceneObject::Create("Bag", o);
  auto* look = bag->AddComponent<CreatureLook>();
  look->build = "coinbag";
  look->size = {0.6f, 0.7f, 0.6f};
  look->primary = {0.55f, 0.36f, 0.18f};
  look->secondary = {0.95f, 0.78f, 0.2f};
  auto* c = o->AddComponent<coin>();
  c->Bag = bag;
  const char* names[2] = {"CoinBurst", "CoinSparkle"};
  // k indexes both names and c->particles, so the bound of 2 has to fit both.
  for (int k = 0; k < 2; ++k) {
    auto* p = rt::SceneObject::Create(names[k], o);
    p->transform().SetLocalPosition({0, 0.6f, 0});
    auto* fx = p->AddComponent<ParticleEffect>();
    fx->kind = "Coins";
    fx->playOnEnable = true;
    // Switched off after playOnEnable is set, so the burst waits until its object is switched on.
    p->SetActive(false);
    c->particles[static_cast<size_t>(k)] = p;
  }
  return o;
}

// Layers a red fill over a dark backing. The order matters: the backing is made first so that the
// fill is drawn on top of it.
rt::SceneObject* BuildEnemyFill(rt::Transform* parent) {
  rt::SceneObject* parentObj = parent ? &parent->gameObject() : nullptr;
  auto* bar = ui::MakeWidget("EnemyFillImg", parentObj, ui::Anchor::Center, {0, 0}, {120, 16});
  ui::MakeImage("Back", bar, ui::Anchor::Center, {0, 0}, {120, 16}, "BarBack", {0.1f, 0.1f, 0.1f, 0.8f});
  // 116 by 12 centred in 120 by 16 leaves a rim of 2 units of the backing on each side.
  auto* fill = ui::MakeFillImage("Fill", bar, ui::Anchor::Center, {0, 0}, {116, 12}, "BarFill",
                                 rt::Image::FillMethod::Horizontal, {0.85f, 0.15f, 0.1f, 1});
  auto* fie = bar->AddComponent<FillImageEffect>();
  fie->fillImgType = FillImageEffect::FillImgType::Fill;
  // The effect sits on the bar but is pointed at the fill alone, so the backing keeps its full
  // width as health drops.
  fie->myFillObj = &fill->gameObject();
  return bar;
}

}  // namespace game
