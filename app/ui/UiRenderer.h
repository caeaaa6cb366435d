#pragma once
// Batches every quad of the interface (sprites, nine-slices, fills, glyphs)
// into one vertex stream and draws it in one call. Screen pixels, origin at
// the bottom-left, y up (as the widget model's rectangles).
#include <string>
#include <vector>

#include "math/Vec.h"
#include "render/gl/Gl.h"
#include "render/gl/Shader.h"
#include "render/gl/Texture.h"
#include "render/mesh/Vertex.h"
#include "ui/FontAtlas.h"
#include "ui/SpriteAtlas.h"
#include "ui/TextLayout.h"
#include "ui/UiGeometry.h"
#include "ui/Rect.h"  // runtime widget rectangles

namespace app {

class UiRenderer {
 public:
  bool Init(const FontAtlas& font, const SpriteAtlas& sprites, std::string& error);

  void Begin(int screenW, int screenH);
  // Clipping for scroll views; quads are cut on the CPU so the batch stays one draw.
  void SetClip(const rt::Rect& clip) { clip_ = clip; clipping_ = true; }
  void ClearClip() { clipping_ = false; }
  // Rotates what follows about `center` (degrees, counter-clockwise); 0 stops.
  void SetRotation(float degrees, rt::Vec2 center);

  // A sprite stretched (or nine-sliced when it has a border) over `r`.
  // `scale` scales nine-slice borders (the canvas scale).
  void Sprite(const SpriteInfo& s, const rt::Rect& r, Rgba8 color, float scale = 1.0f);
  // Partial images.
  void FillHorizontal(const SpriteInfo& s, const rt::Rect& r, Rgba8 color, float amount, bool fromRight);
  void FillVertical(const SpriteInfo& s, const rt::Rect& r, Rgba8 color, float amount, bool fromTop);
  void FillRadial(const SpriteInfo& s, const rt::Rect& r, Rgba8 color, float amount, int origin, bool clockwise);
  void Solid(const rt::Rect& r, Rgba8 color) { Sprite(sprites_->White(), r, color); }
  // Laid-out text whose box has its top-left corner at (left, top).
  void Text(const FontFace& face, const TextBlock& block, float left, float top, Rgba8 color, bool outline);

  void End();
  size_t quadCount() const { return verts_.size() / 6; }

 private:
  void Push(float x, float y, float u, float v, Rgba8 c, float kind);
  // A quad from screen rect and atlas-pixel uv rect (v0 top), clipped.
  void Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Rgba8 c, float kind,
            float texW, float texH);
  struct UiVertex {
    float x, y, u, v;
    Rgba8 color;
    float kind;
  };
  struct Segment {
    size_t first, count;
    bool text;
    bool operator==(const Segment&) const = default;
  };
  void DrawStream();
  // An interface that stays the same from frame to frame (a menu at rest) is
  // drawn once into a picture of its own and then laid over the world as one
  // quad: far less to fill than its stacked panels on a software renderer.
  bool SameAsLastFrame();
  bool KeepPicture();
  void DrawKept();
  std::vector<UiVertex> verts_;
  std::vector<Segment> segments_;
  Shader shader_, textShader_;
  Texture fontTex_, spriteTex_;
  const FontAtlas* font_ = nullptr;
  const SpriteAtlas* sprites_ = nullptr;
  GLuint vao_ = 0, vbo_ = 0;
  size_t capacity_ = 0;
  int w_ = 1, h_ = 1;
  rt::Rect clip_;
  bool clipping_ = false;
  float rotCos_ = 1, rotSin_ = 0;
  bool rotating_ = false;
  rt::Vec2 rotCenter_{};
  std::vector<rt::Vec2> polyScratch_;
  std::vector<UiVertex> last_;
  std::vector<Segment> lastSegments_;
  int lastW_ = 0, lastH_ = 0;
  int sameFrames_ = 0;
  bool keptValid_ = false;
  GLuint keptFbo_ = 0;
  Texture kept_;
  UiVertex keptQuad_[6] = {};  // where the picture is laid, with its uv
};

}  // namespace app
