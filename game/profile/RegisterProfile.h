#pragma once
// Content names, validators and templates of the profile, rewards and cards.
namespace game {

void RegisterProfile();

}  // namespace game
