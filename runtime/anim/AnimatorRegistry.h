#pragma once
// The live animators, advanced once a frame by the animation system.
// Internal to anim/.
namespace rt {
class Animator;
}

namespace rt::anim::detail {

// Also registers the animation system with the engine the first time.
void Register(Animator* a);
void Unregister(Animator* a);

}  // namespace rt::anim::detail
