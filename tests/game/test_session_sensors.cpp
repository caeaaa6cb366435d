// The lion's sensors and the on-screen target marker.
#include <cmath>

#include "SessionFixture.h"
#include "camera/CameraBrain.h"
#include "camera/VirtualCamera.h"
#include "physics/SphereCollider.h"
#include "lion/LionesFollow.h"
#include "physics/Collider.h"
#include "session/FoodCheck.h"
#include "session/LevelObjectivesChecker.h"
#include "session/TriggerCheck.h"
#include "session/WayPoint.h"
#include "ui/Screen.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/Text.h"
#include "ui/Widgets.h"

namespace {

// A zone of a tag, as the lion's sensors meet it.
rt::Collider* Zone(const char* tag, rt::SceneObject* parent = nullptr) {
  auto* o = rt::SceneObject::Create(std::string(tag) + "Zone", parent);
  o->tag = tag;
  auto* c = o->AddComponent<rt::SphereCollider>();
  c->isTrigger = true;
  return c;
}

TEST_F(SessionTest, WaterShowsTheDrinkButtonOnlyBetweenEnteringAndLeaving) {
  StartCareer(5);
  Frames(3);
  auto* ui = game::GameUIManager::Instance;
  auto* sensor = game::GameManager::Instance->ActivePlayer->GetComponentInChildren<game::TriggerCheck>();
  ASSERT_TRUE(sensor);
  rt::Collider* water = Zone("Water");
  rt::Collider* other = Zone("Untagged");
  sensor->OnTriggerLeave(*water);  // never entered: nothing
  sensor->OnTriggerEnter(*other);
  Frames(1);
  EXPECT_FALSE(ui->DrinkButton->activeSelf());
  sensor->OnTriggerEnter(*water);
  Frames(1);
  EXPECT_TRUE(sensor->isWater);
  EXPECT_TRUE(ui->DrinkButton->activeSelf());
  sensor->OnTriggerLeave(*water);
  Frames(1);
  EXPECT_FALSE(sensor->isWater);
  EXPECT_FALSE(ui->DrinkButton->activeSelf());
}

TEST_F(SessionTest, CrossingASeamBetweenTwoRiverVolumesKeepsTheDrinkButton) {
  StartCareer(5);
  Frames(3);
  auto* ui = game::GameUIManager::Instance;
  auto* sensor = game::GameManager::Instance->ActivePlayer->GetComponentInChildren<game::TriggerCheck>();
  ASSERT_TRUE(sensor);
  rt::Collider* upstream = Zone("Water");
  rt::Collider* downstream = Zone("Water");
  sensor->OnTriggerEnter(*upstream);
  sensor->OnTriggerEnter(*downstream);
  sensor->OnTriggerLeave(*upstream);
  Frames(1);
  EXPECT_TRUE(sensor->isWater);
  EXPECT_TRUE(ui->DrinkButton->activeSelf());
  sensor->OnTriggerLeave(*downstream);
  Frames(1);
  EXPECT_FALSE(ui->DrinkButton->activeSelf());
}

// The lion's solid body and its sensor both touch a destination: it counts
// once, and the next destination is not reached with it.
TEST_F(SessionTest, ADestinationTouchedByBothLionCollidersIsReachedOnce) {
  StartCareer(6);
  Frames(3);
  auto* lo = game::LevelObjectivesChecker::Instance;
  ASSERT_TRUE(lo);
  lo->CurrentObjectiveIndex = static_cast<int>(lo->Objectives.size()) - 1;
  lo->ActivateNewObjective();
  ASSERT_EQ(lo->ActiveObjective.ObjType, game::objType::DestinationObj);
  ASSERT_GE(lo->ActiveObjective.Destinations.size(), 2u);
  auto* sensor = game::GameManager::Instance->ActivePlayer->GetComponentInChildren<game::TriggerCheck>();
  auto* zone = lo->ActiveObjective.Destinations[0]->GetComponentInChildren<rt::Collider>(true);
  ASSERT_TRUE(sensor && zone);
  sensor->OnTriggerEnter(*zone);  // the body
  if (auto* follow = lo->FamilyMember ? lo->FamilyMember->GetComponent<game::LionesFollow>() : nullptr)
    follow->Distance = 0;  // the mate is right here: a second report would finish the level
  sensor->OnTriggerEnter(*zone);  // the sensor
  EXPECT_EQ(lo->ActiveObjective.ActiveDestinationIndex, 1);
  EXPECT_FALSE(game::GameManager::IsCompleted);
  sensor->OnTriggerLeave(*zone);
  sensor->OnTriggerLeave(*zone);
  Frames(1);
  EXPECT_EQ(lo->ActiveObjective.ActiveDestinationIndex, 1);
}

TEST_F(SessionTest, ACarcassOutOfReachHidesTheEatButtonButStaysRecorded) {
  StartCareer(5);
  Frames(3);
  auto* ui = game::GameUIManager::Instance;
  auto* food = game::GameManager::Instance->ActivePlayer->GetComponentInChildren<game::FoodCheck>();
  ASSERT_TRUE(food);
  auto* carcass = rt::SceneObject::Create("DeadZebra");
  rt::Collider* meat = Zone("Food", carcass);
  food->OnTriggerEnter(*meat);
  Frames(1);
  EXPECT_TRUE(food->isFood);
  EXPECT_TRUE(ui->EatButton->activeSelf());
  EXPECT_EQ(food->DeadAnimal.get(), carcass);
  food->OnTriggerLeave(*meat);
  Frames(1);
  EXPECT_FALSE(food->isFood);
  EXPECT_FALSE(ui->EatButton->activeSelf());
  EXPECT_EQ(food->DeadAnimal.get(), carcass);
  EXPECT_EQ(food->FoodCollider.get(), &meat->gameObject());
}

TEST_F(SessionTest, NothingIsEatenOnceTheLevelHasEnded) {
  StartCareer(5);
  Frames(3);
  auto* ui = game::GameUIManager::Instance;
  rt::SceneObject* lion = game::GameManager::Instance->ActivePlayer.get();
  game::GameManager::Instance->GameOver(true);
  Frames(3);
  // A carcass comes into the lion's reach during the closing shot.
  auto* carcass = rt::SceneObject::Create("DeadZebra");
  carcass->transform().SetPosition(lion->transform().position());
  rt::Collider* meat = Zone("Food", carcass);
  meat->transform().SetPosition(lion->transform().position());
  rt::Ref<rt::SceneObject> kept = carcass;
  bool shown = false, ate = false;
  for (int k = 0; k < 60 * 10; ++k) {
    Frames(1);
    shown = shown || ui->EatButton->activeInHierarchy();
    ate = ate || Press("EatButton");
  }
  EXPECT_FALSE(shown);
  EXPECT_FALSE(ate);
  ui->Eat();  // bound by name too
  EXPECT_EQ(Count(rt::LogKind::Sound, "play Eating"), 0);
  ASSERT_TRUE(kept);  // not eaten away
  EXPECT_TRUE(kept->activeSelf());
}

class MarkerTest : public SessionTest {
 protected:
  // The lion at the origin facing north, a camera 20 m behind it, and a
  // marker on a canvas following target.
  game::WayPoint* Marker(rt::Vec3 target) {
    rt::BuildScope scope;
    if (!canvas) {
      auto* cam = rt::SceneObject::Create("Main Camera");
      cam->AddComponent<rt::CameraBrain>()->defaultBlendTime = 0;
      auto* shot = rt::SceneObject::Create("Shot");
      shot->transform().SetPosition({0, 2, -20});
      auto* v = shot->AddComponent<rt::VirtualCamera>();
      (void)v;
      lion = rt::SceneObject::Create("Lion");
      canvas = rt::ui::MakeCanvas("Canvas");
    }
    animal = rt::SceneObject::Create("Animal");
    animal->transform().SetPosition(target);
    auto* root = rt::ui::MakeWidget("Mark", canvas, rt::ui::Anchor::BottomLeft, {}, {1920, 1080});
    auto* wp = root->AddComponent<game::WayPoint>();
    wp->Group = root->AddComponent<rt::CanvasGroup>();
    wp->UIWayPoint = rt::ui::MakeImage("Icon", root, rt::ui::Anchor::BottomLeft, {960, 540}, {100, 100}, "Mark");
    wp->DistanceTxt = rt::ui::MakeText("Distance", root, rt::ui::Anchor::BottomLeft, {}, {100, 40}, "");
    auto* hint = rt::ui::MakeImage("PointerHint", root, rt::ui::Anchor::Center, {}, {300, 40}, "Hint");
    hint->gameObject().SetActive(false);
    wp->Pointer = &hint->gameObject();
    wp->Hide_Range = 10;
    wp->Player = &lion->transform();
    wp->target = &animal->transform();
    rt::Ref<game::WayPoint> ref = wp;
    wp->onClamp.Add([ref] {
      if (ref) ref->Clamping();
    });
    return wp;
  }
  rt::SceneObject* lion = nullptr;
  rt::SceneObject* animal = nullptr;
  rt::SceneObject* canvas = nullptr;  // every mark of a test shares it
};

TEST_F(MarkerTest, MarksHeldAtOneEdgeStayApartWhenTheirColumnIsFull) {
  // Ten animals behind the lion, all held at the right edge: more than one
  // column of marks holds, so the rest go a column further in.
  std::vector<game::WayPoint*> marks;
  for (int k = 0; k < 10; ++k) marks.push_back(Marker({-1.0f - 0.1f * static_cast<float>(k), 0, -15.0f - k}));
  Frames(60);
  const rt::Vec2 screen = rt::Screen::Size();
  for (size_t a = 0; a < marks.size(); ++a)
    for (size_t b = a + 1; b < marks.size(); ++b) {
      const rt::Rect ra = rt::ui::Rt(&marks[a]->UIWayPoint->gameObject())->ScreenRect(screen);
      const rt::Rect rb = rt::ui::Rt(&marks[b]->UIWayPoint->gameObject())->ScreenRect(screen);
      const bool apart = ra.x + ra.width <= rb.x || rb.x + rb.width <= ra.x || ra.y + ra.height <= rb.y ||
                         rb.y + rb.height <= ra.y;
      EXPECT_TRUE(apart) << "marks " << a << " and " << b;
    }
}

TEST_F(MarkerTest, HidesWithinItsRangeAndLabelsTheDistanceOutside) {
  game::WayPoint* wp = Marker({0, 0, 10});
  Frames(3);
  EXPECT_TRUE(wp->isHide);
  EXPECT_FLOAT_EQ(wp->Group->alpha, 0);
  animal->transform().SetPosition({0, 0, 12.3f});
  Frames(3);
  EXPECT_FALSE(wp->isHide);
  EXPECT_EQ(wp->DistanceTxt->text, "12m");
  EXPECT_GE(wp->Group->alpha, 0.9f);
}

TEST_F(MarkerTest, AnAnimalBehindTheLionAndLeftOfCentreIsHeldAtTheRightEdge) {
  game::WayPoint* wp = Marker({-1, 0, -15});
  Frames(30);
  EXPECT_GT(wp->pos.x, wp->maxX);
  EXPECT_FLOAT_EQ(wp->ClampDirection, 0);  // the right edge
}

TEST_F(MarkerTest, AMarkHeldAtTheEdgeStaysSteady) {
  game::WayPoint* wp = Marker({-1, 0, -15});  // behind the lion, outside the hide range
  wp->Arrow = &rt::ui::MakeImage("Arrow", &wp->gameObject(), rt::ui::Anchor::Center, {}, {60, 30}, "Arrow")
                   ->gameObject()
                   .transform();
  Frames(30);
  ASSERT_FLOAT_EQ(wp->ClampDirection, 0);
  // Every frame for two seconds, with and without a physics step in it.
  int hidden = 0;
  for (int k = 0; k < 120; ++k) {
    Frames(1);
    hidden += wp->Group->alpha < 0.9f;
    EXPECT_TRUE(wp->Arrow->gameObject().activeSelf());
  }
  EXPECT_EQ(hidden, 0);
  EXPECT_FALSE(wp->isHide);
  // Back inside the screen the arrow goes.
  animal->transform().SetPosition({0, 0, 30});
  Frames(30);
  EXPECT_FLOAT_EQ(wp->ClampDirection, -1);
  EXPECT_FALSE(wp->Arrow->gameObject().activeSelf());
  EXPECT_GE(wp->Group->alpha, 0.9f);
}

TEST_F(MarkerTest, TheEdgeArrowRidesTheRingOnTheSideOfItsEdgeAndPointsOut) {
  const struct {
    rt::Vec3 animal;
    float edge;  // the arrow's turn: its sprite points right unturned
    float side;  // which way along x from the ring it sits
  } cases[] = {{{-1, 0, -15}, 0, 1}, {{1, 0, -15}, 180, -1}};
  for (const auto& c : cases) {
    game::WayPoint* wp = Marker(c.animal);
    auto* arrow = rt::ui::MakeImage("Arrow", &wp->UIWayPoint->gameObject(), rt::ui::Anchor::Center, {}, {40, 40},
                                    "MarkArrow");
    wp->Arrow = &arrow->gameObject().transform();
    Frames(30);
    ASSERT_FLOAT_EQ(wp->ClampDirection, c.edge);
    EXPECT_TRUE(arrow->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(wp->Arrow->localEulerAngles().z, c.edge);
    const rt::Vec2 at = rt::ui::Rt(&arrow->gameObject())->anchoredPosition;
    // Off the ring's middle (where it hid the mark), within the mark's box.
    EXPECT_GT(at.x * c.side, 30) << c.edge;
    EXPECT_LT(std::abs(at.x), 55) << c.edge;
    wp->gameObject().SetActive(false);
  }
}

TEST_F(MarkerTest, ThePointerHintLeavesWithItsMarkAndNeverReturnsWithAReusedOne) {
  game::WayPoint* first = Marker({0, 0, 30});
  Frames(2);
  ASSERT_TRUE(first->Pointer->activeSelf());
  // The hunt ends: its marks go back to the pool; a later hunt takes them out again.
  first->gameObject().SetActive(false);
  first->gameObject().SetActive(true);
  Frames(2);
  EXPECT_FALSE(first->Pointer->activeSelf());

  // On a new profile the first mark's hint goes once the player taps a mark.
  rt::Prefs::DeleteKey("PointOnce");
  game::WayPoint* again = Marker({0, 0, 30});
  Frames(2);
  ASSERT_TRUE(again->Pointer->activeSelf());
  again->BtnClicked();
  EXPECT_FALSE(again->Pointer->activeSelf());
}

TEST_F(MarkerTest, ThePointerHintIsShownWithTheVeryFirstMarkerOnly) {
  game::WayPoint* first = Marker({0, 0, 30});
  Frames(2);
  EXPECT_TRUE(first->Pointer->activeSelf());
  EXPECT_EQ(rt::Prefs::GetInt("PointOnce", 0), 1);
  game::WayPoint* second = Marker({0, 0, 40});
  Frames(2);
  EXPECT_FALSE(second->Pointer->activeSelf());
}

}  // namespace
