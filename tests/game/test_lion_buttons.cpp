/*
 * Checks that the menu lion's controls write named animator booleans, whether called directly or
 * by name through CallOperation. Results are read back at once, without running a frame.
 */
#include "CreatureFixture.h"
#include "lion/LionController.h"

namespace {

class Buttons : public CreatureTest {
 protected:
  void SetUp() override {
    CreatureTest::SetUp();
    rt::BuildScope scope;
    auto* o = rt::SceneObject::Create("MenuLion");
    anim = o->AddComponent<rt::Animator>();
    ctl = o->AddComponent<game::LionController>();
  }
  rt::Animator* anim = nullptr;
  game::LionController* ctl = nullptr;
};

TEST_F(Buttons, BackwardClearsForwardButNotTheOtherWayRound) {
  ctl->MoveForward();
  ctl->Backward();
  EXPECT_FALSE(anim->GetBool("Forward"));
  EXPECT_TRUE(anim->GetBool("BackWard"));
  // Releases before the second round, so that backward is pressed first and forward second.
  ctl->BackwardToIdel();
  ctl->Backward();
  ctl->MoveForward();
  EXPECT_TRUE(anim->GetBool("Forward"));
  EXPECT_TRUE(anim->GetBool("BackWard"));
}

TEST_F(Buttons, EachPressSetsAndEachReleaseClearsItsOwnParameter) {
  struct Pair {
    const char* press;
    const char* release;
    const char* param;
  };
  // The uneven spellings, such as MoveForwardToidal and RighExit, are the exact strings handed to
  // CallOperation, so correcting one here alone would break the lookup.
  const Pair pairs[] = {{"MoveForward", "MoveForwardToidal", "Forward"}, {"Jump", "JumpExit", "Jump"},
                        {"RightMove", "RighExit", "Right"},         {"LeftMove", "LeftExit", "Left"},
                        {"Run", "RunExit", "Run"},                  {"ClawAttack", "ClawAttackExit", "ClawAttack"}};
  for (const Pair& p : pairs) {
    EXPECT_TRUE(ctl->CallOperation(p.press));
    EXPECT_TRUE(anim->GetBool(p.param)) << p.press;
    EXPECT_TRUE(ctl->CallOperation(p.release));
    EXPECT_FALSE(anim->GetBool(p.param)) << p.release;
  }
  // Opposite directions do not cancel each other, so both stay set.
  ctl->RightMove();
  ctl->LeftMove();
  EXPECT_TRUE(anim->GetBool("Right"));
  EXPECT_TRUE(anim->GetBool("Left"));
}

}  // namespace
