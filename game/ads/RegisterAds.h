#pragma once
// The ad subsystem's registrations: the content check of ads.json and the
// templates of the ad objects. Called by RegisterGame.
namespace game {

void RegisterAds();

}  // namespace game
