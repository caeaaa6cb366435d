#include "session/TutorialBuilder.h"

#include <functional>

#include "core/SceneObject.h"
#include "core/World.h"
#include "hud/GameUIManager.h"
#include "hud/MiniMap.h"
#include "lion/Kavo_Health.h"
#include "log/Log.h"
#include "math/Quat.h"
#include "nav/NavAgent.h"
#include "physics/CapsuleCollider.h"
#include "physics/SphereCollider.h"
#include "session/GameTutorial.h"
#include "session/GroundSnap.h"
#include "session/TutorialData.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Text.h"
#include "ui/Widgets.h"
#include "wildlife/EnemyAI.h"
#include "wildlife/EnemyDataScript.h"

namespace game {
namespace {

namespace ui = rt::ui;

// Calls a tutorial operation when the button is clicked (the tutorial may be
// gone with its scene).
void Bind(rt::Button* b, rt::Ref<GameTutorial> t, void (GameTutorial::*op)()) {
  b->onClick.AddListener([t, op] {
    if (t) (t.get()->*op)();
  });
}

// And the interface's ordinary action of the same control.
void BindUI(rt::Button* b, void (GameUIManager::*op)()) {
  b->onClick.AddListener([op] {
    if (GameUIManager::Instance) (GameUIManager::Instance->*op)();
  });
}

struct Places {
  const TutorialData& data;
  const PlaceFinder& find;
  GroundSnap& snap;

  rt::Vec3 Position(const LevelSpot& s) const {
    if (s.place.empty()) return {s.x, 0, s.z};
    rt::Transform* t = find ? find(s.place) : nullptr;
    if (!t) {
      rt::Log::Error(data.file + ": place \"" + s.place + "\" is not in the world; using the map's centre");
      return {s.x, 0, s.z};
    }
    return t->position() + rt::Vec3{s.x, 0, s.z};
  }
  rt::SceneObject* Make(const std::string& name, const LevelSpot& s, rt::SceneObject* parent) const {
    auto* o = rt::SceneObject::Create(name, parent);
    o->transform().SetPosition(Position(s));
    if (s.hasYaw) o->transform().SetRotation(rt::Quat::Euler(0, s.yaw, 0));
    snap.points.push_back(&o->transform());
    return o;
  }
};

// A check point: a hidden trigger with its map item. Flight check points are
// tall columns so any flight height meets them.
rt::SceneObject* CheckPointObject(const Places& at, const std::string& name, const LevelSpot& s, bool flight,
                                  const char* tag, rt::SceneObject* parent) {
  rt::SceneObject* o = at.Make(name, s, parent);
  o->tag = tag;
  if (flight) {
    auto* c = o->AddComponent<rt::CapsuleCollider>();
    c->isTrigger = true;
    c->direction = rt::CapsuleCollider::Y;
    c->radius = at.data.flyCheckPointRadius;
    c->height = at.data.flyCheckPointHeight;
    c->center = {0, at.data.flyCheckPointHeight * 0.5f - 5.0f, 0};
  } else {
    auto* c = o->AddComponent<rt::SphereCollider>();
    c->isTrigger = true;
    c->radius = at.data.checkPointRadius;
    c->center = {0, 1, 0};
  }
  o->AddComponent<MiniMapItem>()->icon = std::string(tag) == "TutorialFinish" ? "Home" : "CheckPoint";
  o->SetActive(false);
  return o;
}

// The practice prey: a copy of its species' template that stands still (no
// mind of its own runs) and whose death the tutorial takes over.
rt::SceneObject* BuildGoat(EnemyType species, rt::SceneObject* parent, rt::Ref<GameTutorial> t) {
  const std::string prefab = EnemyDataScript::Get().getEnemyPrefab(species);
  rt::SceneObject* goat = prefab.empty() ? nullptr : rt::Instantiate(prefab, &parent->transform());
  if (!goat) {
    rt::Log::Error("content/levels/tutorial.json: goat: no template for the species");
    return nullptr;
  }
  goat->name = "Goat";
  if (auto* agent = goat->GetComponent<rt::NavAgent>()) agent->SetEnabled(false);
  if (auto* health = goat->GetComponent<Kavo_Health>()) {
    health->DeathObject = nullptr;  // the tutorial offers its own eat button
    health->OnDeath.RemoveAllListeners();
    health->OnDeath.AddListener([t] {
      if (t) t->OnGoatDeth();
    });
  }
  goat->SetActive(false);
  return goat;
}

// A hint box with a text and, when op is given, its OK button. The objective
// panel hands its text back.
rt::SceneObject* Hint(const std::string& name, rt::SceneObject* parent, rt::Vec2 anchor, rt::Vec2 pos, rt::Vec2 size,
                      const std::string& text, const std::string& ok, rt::Ref<GameTutorial> t,
                      void (GameTutorial::*op)(), const char* okName, rt::Text** textOut = nullptr) {
  rt::SceneObject* box = ui::MakeWidget(name, parent, anchor, pos, size);
  box->AddComponent<rt::Image>()->sprite = "PanelDark";
  // The text ends above the OK button (which spans 70..170 from the bottom).
  rt::Text* label = op ? ui::MakeText(textOut ? "ObjectiveText" : name + "Text", box, ui::Anchor::TopCenter, {0, -30},
                                      {size.x - 60, size.y - 220}, text, 40)
                       : ui::MakeText(name + "Text", box, ui::Anchor::Center, {}, {size.x - 60, size.y - 40}, text, 40);
  if (textOut) *textOut = label;
  if (op) Bind(ui::MakeButton(okName, box, ui::Anchor::BottomCenter, {0, 70}, {260, 100}, "ButtonWide", ok), t, op);
  box->SetActive(false);
  return box;
}

rt::Image* Circle(const std::string& name, rt::SceneObject* button, float size) {
  rt::Image* ring = ui::MakeImage(name, button, ui::Anchor::Center, {}, {size * 1.35f, size * 1.35f}, "Ring",
                                  {1.0f, 0.85f, 0.2f, 1});
  ring->raycastTarget = false;
  ring->gameObject().SetActive(false);
  return ring;
}

rt::Button* ActionButton(const std::string& name, rt::SceneObject* group, rt::Vec2 pos, float size,
                         const char* sprite) {
  rt::Button* b = ui::MakeButton(name, group, ui::Anchor::BottomRight, pos, {size, size}, sprite);
  b->gameObject().SetActive(false);
  return b;
}

void BuildWidgets(GameTutorial& gt, const TutorialData& d, GameUIManager* hud) {
  rt::Ref<GameTutorial> t = &gt;
  rt::SceneObject* canvas =
      hud && hud->Canvas ? &hud->Canvas->gameObject() : ui::MakeScreenCanvas("TutorialUI", 5);

  // The tutorial's action buttons sit where the ordinary ones do.
  rt::SceneObject* group = ui::MakePanel("TutorialAttckButtons", canvas);
  group->SetActive(false);
  gt.TutorialAttckButtons = group;
  rt::Button* claw = ActionButton("ClawAttackButton", group, {-210, 210}, 230, "ClawIcon");
  rt::Button* fire = ActionButton("FireButton", group, {-470, 160}, 160, "FireIcon");
  rt::Button* jump = ActionButton("JumpButton", group, {-200, 470}, 160, "JumpIcon");
  rt::Button* fly = ActionButton("FlyButton", group, {-680, 150}, 150, "WingsIcon");
  BindUI(claw, &GameUIManager::ClawAttack);
  Bind(claw, t, &GameTutorial::OnClawAttackButtonPress);
  BindUI(fire, &GameUIManager::FireAttack);
  BindUI(jump, &GameUIManager::Jump);
  Bind(jump, t, &GameTutorial::OnJumpButtonPress);
  BindUI(fly, &GameUIManager::Fly);
  Bind(fly, t, &GameTutorial::ONFlyButtonClick);
  gt.ClawAttackButton = &claw->gameObject();
  gt.FireButton = &fire->gameObject();
  gt.JumpButton = &jump->gameObject();
  gt.FlyButton = &fly->gameObject();
  gt.ClawButonCircleImage = &Circle("ClawButonCircleImage", &claw->gameObject(), 230)->gameObject();
  gt.FireButtonCircle = &Circle("FireButtonCircle", &fire->gameObject(), 160)->gameObject();
  gt.JumpButtonCircleImage = &Circle("JumpButtonCircleImage", &jump->gameObject(), 160)->gameObject();
  gt.FlyButtonCircle = &Circle("FlyButtonCircle", &fly->gameObject(), 150)->gameObject();

  // The interface's own joystick, eat and drink buttons; eating also moves the
  // tutorial on.
  if (hud) {
    gt.Joystick = hud->JoyStick;
    gt.EatButton = hud->EatButton;
    gt.DrinkButton = hud->DrinkButton;
    if (hud->EatButton)
      if (auto* eat = hud->EatButton->GetComponent<rt::Button>())
        eat->onClick.AddListener([t] {
          if (t && t->gameObject().activeInHierarchy()) t->EatButtonFun();
        });
  }

  // Right of the joystick (which ends at 600 from the left) at every aspect.
  rt::Text* objective = nullptr;
  gt.ObjectivePanel = Hint("ObjectivePanel", canvas, ui::Anchor::BottomLeft, {640, 250}, {960, 530}, "", d.ok, t,
                           &GameTutorial::ObjectivePanelOkButton, "ObjectivePanelOkButton", &objective);
  gt.ObjectiveText = objective;
  gt.ObjectiveTextString = d.objectiveText;
  gt.JoystickIntroImage = Hint("JoystickIntroImage", canvas, ui::Anchor::BottomLeft, {760, 420}, {760, 420},
                               d.joystickIntro, d.ok, t, &GameTutorial::JoystickIntroOkButton, "JoystickIntroOkButton");
  gt.AttackButtonIntroImage =
      // Along the top between the bars and the map: clear of the joystick, of
      // the buttons it explains, and of the lion and its prey in the middle.
      Hint("AttackButtonIntroImage", canvas, ui::Anchor::TopCenter, {0, -60}, {700, 400}, d.attackIntro, d.ok,
           t, &GameTutorial::AttakIntroImageOkButton, "AttakIntroImageOkButton");
  gt.GoToCheckPoint =
      Hint("GoToCheckPoint", canvas, ui::Anchor::TopCenter, {0, -300}, {900, 110}, d.goToCheckPoint, {}, t, nullptr, "");

  // Beside the joystick, pointing at it, so the stick itself stays in view.
  rt::Image* hand = ui::MakeImage("JoyStickHandImage", canvas, ui::Anchor::BottomLeft, {615, 360}, {140, 140}, "Arrow");
  hand->gameObject().transform().SetLocalEulerAngles({0, 0, 90});
  hand->raycastTarget = false;
  hand->gameObject().SetActive(false);
  gt.JoyStickHandImage = &hand->gameObject();

  // The end: its buttons leave the level like the result panels'.
  rt::SceneObject* done = ui::MakePanel("TutorialCompletePanel", canvas);
  ui::Rt(done)->fullScreen = true;
  auto* bg = done->AddComponent<rt::Image>();
  bg->sprite = "PanelBackground";
  bg->color = {0.1f, 0.25f, 0.12f, 0.92f};
  ui::MakeText("TutorialCompleteTitle", done, ui::Anchor::TopCenter, {0, -170}, {1200, 110}, d.completeTitle, 84);
  ui::MakeText("TutorialCompleteText", done, ui::Anchor::Center, {0, 40}, {1200, 260}, d.completeText, 44);
  rt::Button* home = ui::MakeButton("HomeButton", done, ui::Anchor::BottomCenter, {-240, 190}, {300, 120},
                                    "ButtonWide", "HOME");
  BindUI(home, &GameUIManager::HomeButton);
  rt::Button* next = ui::MakeButton("NextButton", done, ui::Anchor::BottomCenter, {240, 190}, {300, 120},
                                    "ButtonWide", "NEXT");
  BindUI(next, &GameUIManager::NextButton);
  home->oncePerShow = next->oncePerShow = true;
  done->SetActive(false);
  gt.TutorialCompletePanel = done;
}

}  // namespace

rt::SceneObject* BuildTutorialLevel(const TutorialData& d, const std::string& objectName, const PlaceFinder& places,
                                    GameUIManager* hud) {
  auto* root = rt::SceneObject::Create(objectName);
  auto* snap = root->AddComponent<GroundSnap>();
  auto* gt = root->AddComponent<GameTutorial>();
  const Places at{d, places, *snap};

  gt->TutorialSpawnPoint = at.Make("TutorialSpawnPoint", d.playerSpawn, root);
  gt->Trigger1st = CheckPointObject(at, "Trigger1st", d.Trigger1st, false, "TutorialTrigger", root);
  gt->Trigger2nd = CheckPointObject(at, "Trigger2nd", d.Trigger2nd, false, "TutorialTrigger", root);
  gt->Trigger3rd = CheckPointObject(at, "Trigger3rd", d.Trigger3rd, false, "TutorialTrigger", root);
  gt->FlyTrigger1 = CheckPointObject(at, "FlyTrigger1", d.FlyTrigger1, true, "TutorialTrigger", root);
  gt->FlyTrigger2 = CheckPointObject(at, "FlyTrigger2", d.FlyTrigger2, true, "TutorialTrigger", root);
  gt->FlyTrigger3 = CheckPointObject(at, "FlyTrigger3", d.FlyTrigger3, true, "TutorialTrigger", root);
  gt->HomeTrigger = CheckPointObject(at, "HomeTrigger", d.HomeTrigger, false, "TutorialFinish", root);
  gt->Goat = BuildGoat(d.goat, root, gt);

  BuildWidgets(*gt, d, hud);
  root->SetActive(false);
  return root;
}

}  // namespace game
