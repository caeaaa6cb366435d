#include "wildlife/NavSteer.h"

// The navigation service is not in the runtime yet: the agents stand still.
namespace game::navsteer {

void SetSpeed(const Agent&, float) {}
void SetDestination(const Agent&, rt::Vec3) {}
void SetStopped(const Agent&, bool) {}
bool IsMoving(const Agent&) { return false; }
void SetEnabled(const Agent&, bool) {}
rt::Vec3 Velocity(const Agent&) { return {}; }

}  // namespace game::navsteer
