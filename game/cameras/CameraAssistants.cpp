/*
 * Positions helper objects from the lion's or the camera's transform. The lion is looked up
 * through GameManager once at the beginning, so a player set later is not picked up, and a missing
 * one leaves the helper without a target.
 */
#include "cameras/CameraAssistants.h"

#include "camera/CameraBrain.h"
#include "core/SceneObject.h"
#include "loop/Input.h"
#include "loop/Time.h"
#include "math/Quat.h"
#include "session/GameManager.h"

namespace game {

void CamAssistant::OnBegin() {
  auto* gm = GameManager::Instance;
  if (gm) Head = gm->GetHead();
  if (gm && gm->ActivePlayer) {
    // Heading only: the lion's pitch and roll must not tilt the shot.
    rt::Quat q = gm->ActivePlayer->transform().rotation();
    // Dropping x and z and normalizing keeps the turn about the vertical axis: a plain 90 degree
    // yaw, (0, 0.707, 0, 0.707), comes through unchanged.
    q.x = 0;
    q.z = 0;
    transform().SetRotation(q.Normalized());
  }
}

void CamAssistant::OnFrame() {
  if (Head) transform().SetPosition(Head->position());
  transform().Rotate({0, 2.0f * rt::Input::GetAxis("Mouse X"), 0});
}

void CamAssistant::Describe(rt::Json& out) const {
  out["Head"] = Head ? rt::Json(Head->gameObject().name) : rt::Json(nullptr);
}

void RotateCam::OnBegin() {
  auto* gm = GameManager::Instance;
  if (gm && gm->ActivePlayer) target = &gm->ActivePlayer->transform();
  // The centre is fixed here: the lion may walk off, and the circle stays while the view follows
  // it.
  if (target) point = target->position();
  transform().SetPosition(point + rt::Vec3{2, 1, 0});
  transform().LookAt(point);
}

void RotateCam::OnFrame() {
  // At the default speedMod of 10 this is 200 per second.
  const float angle = 20.0f * speedMod * rt::Time::deltaTime();
  const rt::Quat q = rt::Quat::AngleAxis(angle, rt::Vec3::Up());
  transform().SetPosition(point + q * (transform().position() - point));
  transform().SetRotation(q * transform().rotation());
  if (target) transform().LookAt(*target);
}

void RotateCam::Describe(rt::Json& out) const {
  out["target"] = target ? rt::Json(target->gameObject().name) : rt::Json(nullptr);
  out["speedMod"] = speedMod;
  out["point"] = {point.x, point.y, point.z};
}

void DirectionAssistant::OnBegin() {
  transform().SetLocalPosition({});
  transform().SetLocalRotation(rt::Quat::Identity());
}

void Lookat::OnPhysicsStep() {
  if (auto* brain = rt::CameraBrain::Main()) transform().LookAt(brain->transform().position());
}

}  // namespace game
