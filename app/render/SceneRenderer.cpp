/*
 * Draws the 3D scene in passes, using six shader programs whose GLSL sits in the strings below.
 * Init builds the programs and two helper meshes; after that BeginFrame has to open each frame,
 * because it works out the camera matrices, clears the target and advances the frame counter. The
 * mesh passes go through Use, which binds a program and sends it the camera, light and fog values
 * on its first use in a frame, while DrawSky sends its own. Opaque meshes go first, then the sky,
 * then the blended passes, which mix with what the target already holds.
 */
#include "render/SceneRenderer.h"

#include <cmath>

#include "math/MathUtil.h"

namespace app {

namespace {

// Creatures: the vertex stage only places corners; each pixel finds its
// face's normal from the screen-space change of its eye-space position, so the
// low-poly faces stay flat-shaded while corners are shared between faces.
// The world (FACE_LIT): each triangle's last corner carries its face normal,
// sun and sky light are worked out there once and held across the face, and
// each pixel only adds the fill toward the viewer (which changes across a
// big face near the camera) and mixes in the haze. The world fills most of the
// screen, so this is where per-pixel work costs the most.
// Each use gets its own build (SKINNED, SWAY) rather than a branch on a
// uniform: a software driver may run both sides of such a branch.
const char* kLitVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aBone;
uniform mat4 uViewProj;
#ifdef FACE_LIT
layout(location = 1) in vec3 aNormal;
uniform vec3 uSunDir, uSunColor, uSkyAmb, uGroundAmb;
flat out vec3 vLight;
flat out vec3 vFillNormal;
out vec3 vToEye;
#else
uniform mat4 uView;
out vec3 vEye;
#endif
#ifdef SKINNED
uniform mat4 uModel;
uniform mat4 uBones[25];
out vec3 vLocal;
out float vMark;
#endif
#ifdef SWAY
uniform float uTime;
#endif
uniform vec3 uCamPos;
uniform float uFogDensity;
out vec3 vColor;
out float vFog;
void main() {
#ifdef SKINNED
  vLocal = aPos;
  vMark = aColor.a;
  vec4 wp = uModel * (uBones[int(aBone + 0.5)] * vec4(aPos, 1.0));
#else
  vec4 wp = vec4(aPos, 1.0);  // the static world is built in world space
#endif
#ifdef SWAY
  float ph = uTime * 1.7 + wp.x * 0.21 + wp.z * 0.17;
  wp.xz += vec2(sin(ph), cos(ph * 0.8)) * (0.12 * aBone);
#endif
  vColor = aColor.rgb;
  vec3 toEye = uCamPos - wp.xyz;
#ifdef FACE_LIT
  vec3 n = dot(aNormal, toEye) < 0.0 ? -aNormal : aNormal;  // the side seen
  float diff = max(dot(n, -uSunDir), 0.0);
  vLight = mix(uGroundAmb, uSkyAmb, n.y * 0.5 + 0.5) + uSunColor * diff;
  // A soft fill from the viewer keeps faces turned from the sun readable.
  vFillNormal = n * 0.28;
  vToEye = normalize(toEye);
#else
  vEye = (uView * wp).xyz;
#endif
  float d = length(toEye) * uFogDensity;
  vFog = 1.0 - exp(-d * d);
  gl_Position = uViewProj * wp;
}
)";

// Coat patterns are worked out per pixel from the bone-local position.
const char* kLitFs = R"(
in vec3 vColor;
in float vFog;
uniform vec3 uFogColor;
#ifdef FACE_LIT
flat in vec3 vLight;
flat in vec3 vFillNormal;
in vec3 vToEye;
#else
in vec3 vEye;
uniform vec3 uSunEye, uUpEye, uSunColor, uSkyAmb, uGroundAmb;
#endif
#ifdef SKINNED
in vec3 vLocal;
in float vMark;
uniform vec3 uFlash;
uniform int uPattern;
uniform vec3 uPatternColor;
uniform float uPatternScale;
#endif
out vec4 fragColor;
float hash(vec3 c) { return fract(sin(dot(c, vec3(127.1, 311.7, 74.7))) * 43758.5453); }
void main() {
#ifdef FACE_LIT
  vec3 light = vLight + vec3(max(dot(vFillNormal, vToEye), 0.0));
#else
  vec3 n = normalize(cross(dFdx(vEye), dFdy(vEye)));
  if (dot(n, vEye) > 0.0) n = -n;  // the face seen is the one toward the eye
  float diff = max(dot(n, -uSunEye), 0.0);
  float fill = max(dot(n, normalize(-vEye)), 0.0) * 0.28;
  vec3 light = mix(uGroundAmb, uSkyAmb, dot(n, uUpEye) * 0.5 + 0.5) + uSunColor * diff + vec3(fill);
#endif
  vec3 base = vColor;
#ifdef SKINNED
  if (uPattern != 0 && vMark < 0.9) {
    vec3 p = vLocal * uPatternScale;
    float m = 0.0;
    if (uPattern == 1) {
      float along = vMark > 0.7 ? p.z + 0.3 * p.y : p.y + 0.15 * p.x;
      float wob = sin(p.y * 3.1 + p.x * 2.3) * 0.12;
      m = step(0.1, sin((along + wob) * 6.2832));
    } else {
      vec3 q = p + 0.3 * sin(p.yzx * 2.1 + p.zxy);
      vec3 cell = floor(q);
      vec3 f = fract(q);
      if (uPattern == 2) {
        vec3 c = 0.5 + (vec3(hash(cell), hash(cell + 7.1), hash(cell + 3.3)) - 0.5) * 0.5;
        m = step(length(f - c), 0.22 + 0.1 * hash(cell + 1.7));
      } else if (uPattern == 3) {
        vec3 e3 = min(f, 1.0 - f);
        m = step(0.07, min(e3.x, min(e3.y, e3.z)));
      } else {
        m = step(length(f - 0.5), 0.42) * step(0.55, hash(cell));
      }
    }
    base = mix(base, uPatternColor, m);
  }
  base = base * light + uFlash;
#else
  base = base * light;
#endif
  fragColor = vec4(mix(base, uFogColor, vFog), 1.0);
}
)";

const char* kWaterVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform float uTime, uLevel, uFogDensity;
uniform vec3 uCamPos, uSunDir, uSunColor, uSkyAmb;
out vec4 vColor;
out float vFog;
void main() {
  vec3 p = vec3(aPos.x, aPos.y + uLevel, aPos.z);
  float w1 = sin(p.x * 0.35 + uTime * 1.3) * cos(p.z * 0.29 + uTime * 0.9);
  float w2 = sin(p.x * 0.9 - p.z * 0.7 + uTime * 2.1);
  p.y += (w1 * 0.08 + w2 * 0.03);
  vec3 n = normalize(vec3(-0.08 * cos(p.x * 0.35 + uTime * 1.3) - 0.05 * cos(p.x * 0.9 - p.z * 0.7 + uTime * 2.1),
                          1.0,
                          0.06 * sin(p.z * 0.29 + uTime * 0.9) + 0.04 * cos(p.x * 0.9 - p.z * 0.7 + uTime * 2.1)));
  vec3 v = normalize(uCamPos - p);
  float fres = pow(1.0 - max(dot(n, v), 0.0), 3.0);
  vec3 h = normalize(-uSunDir + v);
  float specular = pow(max(dot(n, h), 0.0), 60.0) * 1.2;
  vec3 deep = vec3(0.09, 0.3, 0.36), shallow = vec3(0.2, 0.5, 0.52);
  vec3 col = mix(shallow, deep, aColor.a) * (0.55 + 0.45 * max(dot(n, -uSunDir), 0.0));
  col = mix(col, uSkyAmb * 1.6 + vec3(0.15), fres * 0.6) + uSunColor * specular;
  vColor = vec4(col, mix(0.72, 0.9, aColor.a));
  float d = length(p - uCamPos) * uFogDensity;
  vFog = 1.0 - exp(-d * d);
  gl_Position = uViewProj * vec4(p, 1.0);
}
)";

// Fog changes the colour but not the alpha, so far water stays as translucent as near water.
const char* kWaterFs = R"(
in vec4 vColor;
in float vFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() { fragColor = vec4(mix(vColor.rgb, uFogColor, vFog), vColor.a); }
)";

// The view ray is an affine function of the screen position, so the corners
// of the covering triangle carry it and each pixel only normalizes it.
const char* kSkyVs = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uInvViewProj;
out vec3 vRay;
void main() {
  vec4 a = uInvViewProj * vec4(aPos.xy, -1.0, 1.0);
  vec4 b = uInvViewProj * vec4(aPos.xy, 1.0, 1.0);
  vRay = b.xyz / b.w - a.xyz / a.w;
  gl_Position = vec4(aPos.xy, 0.9999, 1.0);
}
)";

// At and below the horizon the sky is exactly the fog colour, so hazed ground melts into it.
// Above, the mix climbs fast: at dir.y = 0.25 it is 0.25^0.55, about 47% of the way to the zenith
// colour.
const char* kSkyFs = R"(
in vec3 vRay;
uniform vec3 uSunDir, uFogColor, uZenith;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(vRay);
  float up = clamp(dir.y, -0.2, 1.0);
  vec3 col = mix(uFogColor, uZenith, pow(max(up, 0.0), 0.55));
  // The sun's disc and glow, s^600 and s^12, by squaring: a software pixel
  // stage pays for each pow as a log and an exp.
  float s = max(dot(dir, -uSunDir), 0.0);
  float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s12 = s8 * s4;
  float s24 = s12 * s12, s72 = s24 * s24 * s24, s600 = s72 * s72 * s72 * s72 * s72 * s72 * s72 * s72 * s24;
  col += vec3(1.0, 0.85, 0.6) * (s600 * 4.0 + s12 * 0.25);
  // A few soft cloud bands.
  float c = sin(dir.x * 7.0 + dir.z * 3.0) * sin(dir.z * 5.0 - dir.x * 2.0);
  col = mix(col, vec3(1.0, 0.98, 0.95), smoothstep(0.55, 0.95, c) * smoothstep(0.05, 0.25, up) * 0.35);
  fragColor = vec4(col, 1.0);
}
)";

// The normal slot carries sprite coordinates here, not a normal: xy is the position within the
// sprite and z selects the shape in the pixel stage.
const char* kFxVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCamPos;
uniform float uFogDensity;
out vec4 vColor;
out vec3 vUv;
out float vFog;
void main() {
  vColor = aColor;
  vUv = aNormal;
  float d = length(aPos - uCamPos) * uFogDensity;
  vFog = 1.0 - exp(-d * d);
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Additive sprites fade to black with distance instead of to the fog colour, since adding fog
// colour would brighten the haze behind them. A disc is solid out to radius 0.35 and gone at 1; a
// ribbon has half its alpha midway between centre line and edge.
const char* kFxFs = R"(
in vec4 vColor;
in vec3 vUv;
in float vFog;
uniform vec3 uFogColor;
uniform int uAdditive;
out vec4 fragColor;
void main() {
  // uv.z: 0 soft disc, 1 ribbon (soft across its width).
  float a = vUv.z < 0.5 ? 1.0 - smoothstep(0.35, 1.0, length(vUv.xy)) : 1.0 - abs(vUv.y);
  vec3 col = uAdditive != 0 ? vColor.rgb * (1.0 - vFog) : mix(vColor.rgb, uFogColor, vFog);
  fragColor = vec4(col, vColor.a * a);
}
)";

}  // namespace

// Stops at the first program that fails to build and returns false, before either helper mesh is
// uploaded.
bool SceneRenderer::Init(std::string& error) {
  // The order matches the layout locations in the shaders, 0 to 3; keep the two in step.
  const std::vector<const char*> attrs = {"aPos", "aNormal", "aColor", "aBone"};
  // The world's static meshes skip the skinning and coat patterns creatures need.
  if (!lit_.shader.Build("lit", kLitVs, kLitFs, attrs, error, "#define FACE_LIT 1\n")) return false;
  if (!sway_.shader.Build("sway", kLitVs, kLitFs, attrs, error, "#define FACE_LIT 1\n#define SWAY 1\n")) return false;
  // Without FACE_LIT this build ignores vertex normals and lights in eye space, which is why Use
  // also sends uSunEye and uUpEye.
  if (!posed_.shader.Build("posed", kLitVs, kLitFs, attrs, error, "#define SKINNED 1\n")) return false;
  if (!water_.shader.Build("water", kWaterVs, kWaterFs, attrs, error)) return false;
  if (!sky_.shader.Build("sky", kSkyVs, kSkyFs, attrs, error)) return false;
  if (!fx_.shader.Build("fx", kFxVs, kFxFs, attrs, error)) return false;
  MeshData tri;
  // One oversized triangle covers the whole screen: its long edge is the line x + y = 2, which
  // just touches the corner (1, 1).
  for (auto [x, y] : {std::pair{-1.0f, -1.0f}, std::pair{3.0f, -1.0f}, std::pair{-1.0f, 3.0f}})
    tri.vertices.push_back({x, y, 0, 0, 0, 1, {}, 0});
  skyTri_.Upload(tri);
  // A small triangle 5 m ahead of a camera at the origin.
  MeshData speck;
  // Clockwise as seen from the origin, matching the front face set in BeginFrame, so the passes
  // that cull back faces still draw it.
  for (auto [x, y] : {std::pair{-0.1f, -0.1f}, std::pair{0.0f, 0.1f}, std::pair{0.1f, -0.1f}})
    speck.vertices.push_back({x, y, 5, 0, 0, -1, {200, 180, 120, 255}, 0});
  speck_.Upload(speck);
  return true;
}

// Overwrites the camera state through BeginFrame, so the caller must call BeginFrame again with
// the real camera before drawing the frame.
void SceneRenderer::WarmUp(int width, int height) {
  BeginFrame(rt::CameraPose{}, width, height, time_);
  DrawStatic(speck_, false);
  DrawStatic(speck_, true);
  DrawStatic(speck_, true, true);
  std::array<Mat4, kBoneCount> bones;
  // Identity bones and model leave the speck where it is, in front of the camera.
  bones.fill(Mat4::Identity());
  DrawPosed(speck_, Mat4::Identity(), bones, CoatInfo{});
  DrawSky();
  DrawWater(speck_, 0);
  DrawTranslucent(speck_, false);
  DrawTranslucent(speck_, true);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Blocks until the driver has carried out the draws above; otherwise the work could still be
  // queued when play starts.
  gl::Finish();
}

void SceneRenderer::BeginFrame(const rt::CameraPose& cam, int width, int height, float time) {
  time_ = time;
  // Makes the shared uniforms of every program out of date, so Use sends them again.
  ++frame_;
  camPos_ = cam.position;
  camRight_ = cam.rotation * rt::Vec3::Right();
  camUp_ = cam.rotation * rt::Vec3::Up();
  view_ = Mat4::View(cam.position, cam.rotation);
  // A window of zero height would divide by zero; 1280 x 0 gives an aspect of 1280 instead.
  float aspect = static_cast<float>(std::max(width, 1)) / static_cast<float>(std::max(height, 1));
  // At the default fog density the haze at 900 units is 1 - exp(-(900 * 0.0047)^2), practically 1,
  // so geometry has already faded out where the far plane cuts it.
  proj_ = Mat4::Perspective(cam.fieldOfView, aspect, 0.3f, 900.0f);
  viewProj_ = proj_ * view_;
  invViewProj_ = viewProj_.Inverse();
  gl::Viewport(0, 0, width, height);
  gl::FrontFace(GL_CW);  // meshes wind clockwise seen from outside
  // glClear obeys the depth mask, so with writes off the depth buffer would keep the last frame's
  // values.
  gl::DepthMask(GL_TRUE);
  gl::ClearColor(light_.fogColor.x, light_.fogColor.y, light_.fogColor.z, 1);
  gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

Shader& SceneRenderer::Use(Program& p) {
  Shader& s = p.shader;
  // Binding comes before the early return because callers set their own uniforms on the returned
  // shader and draw with it straight away.
  s.Use();
  // A change to the lighting after a program's first use in a frame reaches that program only in
  // the next frame.
  if (p.frame == frame_) return s;
  p.frame = frame_;
  // The whole list goes to each program that comes through here, though lit_ has no uView and fx_
  // no uSunDir, so Set must accept names a program lacks.
  s.Set("uViewProj", viewProj_);
  s.Set("uView", view_);
  s.Set("uSunEye", view_.TransformDir(light_.sunDir.Normalized()));
  s.Set("uUpEye", view_.TransformDir(rt::Vec3::Up()));
  s.Set("uCamPos", camPos_);
  // The shaders use this directly in dot products, so it must have unit length whatever was stored
  // through lighting().
  s.Set("uSunDir", light_.sunDir.Normalized());
  s.Set("uSunColor", light_.sunColor);
  s.Set("uSkyAmb", light_.skyAmbient);
  s.Set("uGroundAmb", light_.groundAmbient);
  s.Set("uFogColor", light_.fogColor);
  s.Set("uFogDensity", light_.fogDensity);
  s.Set("uTime", time_);
  return s;
}

void SceneRenderer::DrawSky() {
  // Drawn after the opaque world, only where nothing covers the far plane.
  gl::Enable(GL_DEPTH_TEST);
  // The sky lies at clip depth 0.9999, which is 0.99995 in the default depth range: it passes
  // against a cleared 1.0 and fails behind nearer geometry.
  gl::DepthFunc(GL_LEQUAL);
  gl::DepthMask(GL_FALSE);
  // The covering triangle winds counter-clockwise, which counts as a back face here, so culling
  // would remove the sky.
  gl::Disable(GL_CULL_FACE);
  gl::Disable(GL_BLEND);
  Shader& sky = sky_.shader;
  sky.Use();
  sky.Set("uInvViewProj", invViewProj_);
  sky.Set("uSunDir", light_.sunDir.Normalized());
  sky.Set("uFogColor", light_.fogColor);
  sky.Set("uZenith", light_.zenith);
  skyTri_.Draw();
  gl::DepthMask(GL_TRUE);
}

void SceneRenderer::DrawStatic(const GpuMesh& mesh, bool sway, bool twoSided) {
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LEQUAL);
  // Unculled back faces are still lit properly, because the vertex stage turns each normal toward
  // the viewer.
  if (twoSided)
    gl::Disable(GL_CULL_FACE);
  else
    gl::Enable(GL_CULL_FACE);
  gl::CullFace(GL_BACK);
  gl::Disable(GL_BLEND);
  Use(sway ? sway_ : lit_);
  mesh.Draw();
}

void SceneRenderer::DrawPosed(const GpuMesh& mesh, const Mat4& model, const std::array<Mat4, kBoneCount>& bones,
                              const CoatInfo& coat, float flash) {
  gl::Enable(GL_DEPTH_TEST);
  gl::Enable(GL_CULL_FACE);
  gl::Disable(GL_BLEND);
  Shader& posed = Use(posed_);
  posed.Set("uModel", model);
  // The shader declares uBones[25] as a literal, so raising kBoneCount above 25 means changing the
  // GLSL too.
  posed.SetMatrices("uBones[0]", bones.data(), kBoneCount);
  // Added after lighting, so it shows in shade as well; a flash of 1 adds (1, 0.15, 0.1), mostly
  // red, and 0 adds nothing.
  posed.Set("uFlash", rt::Vec3{flash, flash * 0.15f, flash * 0.1f});
  // The shader compares the raw number: 0 is a plain coat, 1 stripes, 2 jittered spots, 3 cells
  // parted by lines, and other values sparse spots. Reordering the enum would swap coats.
  posed.Set("uPattern", static_cast<int>(coat.pattern));
  posed.Set("uPatternColor", rt::Vec3{coat.color.r / 255.0f, coat.color.g / 255.0f, coat.color.b / 255.0f});
  // Multiplies the bone-local position, so larger values make finer patterns: at 4, stripes repeat
  // about every 0.25 units.
  posed.Set("uPatternScale", coat.scale);
  mesh.Draw();
}

void SceneRenderer::DrawWater(const GpuMesh& mesh, float level) {
  gl::Enable(GL_DEPTH_TEST);
  gl::Disable(GL_CULL_FACE);
  gl::Enable(GL_BLEND);
  // Shallow water at opacity 0.72 keeps 28% of what is behind it, so the ground and sky must
  // already be drawn.
  gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Water is tested against depth but not written, so translucent things drawn later are not cut
  // off at its surface.
  gl::DepthMask(GL_FALSE);
  Use(water_).Set("uLevel", level);
  mesh.Draw();
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_BLEND);
}

void SceneRenderer::DrawTranslucent(const GpuMesh& mesh, bool additive) {
  // An empty mesh returns before any GL state is touched.
  if (!mesh.count()) return;
  gl::Enable(GL_DEPTH_TEST);
  gl::Disable(GL_CULL_FACE);
  gl::Enable(GL_BLEND);
  // Additive results do not depend on drawing order, but plain blending does, and nothing is
  // sorted here: triangles blend in the order the mesh holds them.
  if (additive)
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE);
  else
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl::DepthMask(GL_FALSE);
  // Must agree with the blend function chosen above, because the shader fogs the two kinds
  // differently.
  Use(fx_).Set("uAdditive", additive ? 1 : 0);
  mesh.Draw();
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_BLEND);
}

}  // namespace app
