#pragma once
// The 3D passes: sky, lit low-poly meshes (static world and posed creatures),
// water, blob shadows and particles, with sun light and distance fog.
#include <array>
#include <cstdint>
#include <string>

#include "camera/CameraPose.h"
#include "render/Mat4.h"
#include "render/creatures/CreatureModel.h"
#include "render/gl/GpuMesh.h"
#include "render/gl/Shader.h"

namespace app {

struct Lighting {
  rt::Vec3 sunDir{-0.45f, -0.62f, 0.64f};  // direction the light travels
  rt::Vec3 sunColor{0.95f, 0.87f, 0.74f};
  rt::Vec3 skyAmbient{0.48f, 0.53f, 0.6f};
  rt::Vec3 groundAmbient{0.4f, 0.34f, 0.24f};
  rt::Vec3 fogColor{0.82f, 0.8f, 0.72f};
  rt::Vec3 zenith{0.28f, 0.5f, 0.82f};
  float fogDensity = 0.0047f;
};

class SceneRenderer {
 public:
  bool Init(std::string& error);

  void BeginFrame(const rt::CameraPose& camera, int width, int height, float time);
  const Mat4& viewProj() const { return viewProj_; }
  const Mat4& view() const { return view_; }
  rt::Vec3 cameraPosition() const { return camPos_; }
  rt::Vec3 cameraRight() const { return camRight_; }
  rt::Vec3 cameraUp() const { return camUp_; }
  Lighting& lighting() { return light_; }

  // Draws a speck through every pass and state the world can use (still and
  // swaying world, both-sided grass, posed creatures, sky, water, shadows,
  // glowing and plain particles) into the current target, so that a
  // software driver compiles them now, behind the loading screen, instead
  // of on the frame a kill first throws up dust. Leaves the frame cleared.
  void WarmUp(int width, int height);

  void DrawSky();
  // A static mesh in world space, indexed by IndexMeshFaceLit; `sway` lets
  // vertices with a bone value above 0 bend in the wind (grass, leaves).
  void DrawStatic(const GpuMesh& mesh, bool sway = false, bool twoSided = false);
  void DrawPosed(const GpuMesh& mesh, const Mat4& model, const std::array<Mat4, kBoneCount>& bones,
                 const CoatInfo& coat, float tintFlash = 0);
  void DrawWater(const GpuMesh& mesh, float level);
  // Translucent, camera-facing geometry already in world space (particles,
  // trails, shadows). Additive for glowing things.
  void DrawTranslucent(const GpuMesh& mesh, bool additive);

 private:
  // Which frame a program's shared uniforms were last set for: they are the
  // same for every draw of a frame, and a software driver pays for each set.
  struct Program {
    Shader shader;
    uint32_t frame = ~0u;
  };
  Shader& Use(Program& p);
  Program lit_, sway_, posed_, water_, sky_, fx_;
  uint32_t frame_ = 0;
  GpuMesh skyTri_, speck_;
  Lighting light_;
  Mat4 view_, proj_, viewProj_, invViewProj_;
  rt::Vec3 camPos_{}, camRight_{1, 0, 0}, camUp_{0, 1, 0};
  float time_ = 0;
};

}  // namespace app
