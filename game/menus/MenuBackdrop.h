#pragma once
// The 3D savanna behind the main menu: a patch of rolling ground with trees
// and rocks, the menu's camera over it, and the lion screen's stand with its
// preview lion and the camera that frames it.
namespace rt {
class SceneObject;
class Transform;
}  // namespace rt

namespace game {

class CreatureLook;

struct MenuBackdrop {
  rt::SceneObject* Cam = nullptr;        // the menu's camera shot; hidden while the lion screen shows
  rt::Transform* LionPos = nullptr;      // the stand
  rt::Transform* Player = nullptr;       // the preview lion
  CreatureLook* Body = nullptr;          // its body
  CreatureLook* Wings = nullptr;         // its wings
  rt::Transform* RabbitReference = nullptr;  // where the scenery's rabbits gather
};

MenuBackdrop BuildMenuBackdrop();

}  // namespace game
