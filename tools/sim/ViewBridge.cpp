// Cameras and animators, seen from the runner.
#include "Bridge.h"

namespace sim::bridge {

float CameraYaw() { return 0.0f; }

void WriteCamera(rt::Json& out) { out = rt::Json::object(); }

void WriteAnimators(rt::Json& out) { out = rt::Json::object(); }

}  // namespace sim::bridge
