#pragma once
// The gameplay scene's cameras: the main camera (the brain), the five regular
// virtual cameras, the three sequence cameras with their shots and the centre
// point of the objective introductions.
namespace game {

class CameraManager;

CameraManager* BuildCameraRig();

// The template of the point the ground and flight cameras follow.
inline constexpr const char* kCamAssistantTemplate = "CamAssistant";
void RegisterCameraTemplates();

}  // namespace game
