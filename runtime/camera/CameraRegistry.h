#pragma once
// Live cameras and brains, and the system that moves them after OnLateFrame.
// Internal to camera/.
#include <vector>

namespace rt {
class CameraBase;
class CameraBrain;
}

namespace rt::camera::detail {

// Enabling order. Registering also hooks the camera system into the engine.
std::vector<CameraBase*>& Cameras();
std::vector<CameraBrain*>& Brains();
void EnsureSystem();
unsigned long long NextStamp();

}  // namespace rt::camera::detail
