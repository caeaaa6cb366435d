#pragma once
// Content name, validator, templates and dump section of the shop.
namespace game {

void RegisterShop();

}  // namespace game
