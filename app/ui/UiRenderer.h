#pragma once
// Batches every quad of the interface (sprites, nine-slices, fills, glyphs)
// into one vertex stream and draws it in one call. Screen pixels, origin at
// the bottom-left, y up (as the widget model's rectangles).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "math/Vec.h"
#include "render/gl/Gl.h"
#include "render/gl/Shader.h"
#include "render/gl/Texture.h"
#include "render/mesh/Vertex.h"
#include "ui/FontAtlas.h"
#include "ui/KeptRuns.h"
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

  // Starts the quads of one widget (or one part of it): a widget whose quads
  // stay the same from frame to frame is kept in the interface's picture.
  void Mark(const void* key, int part = 0);

  void End();
  // Lays last frame's quads again, settling and keeping them exactly as if
  // the widgets had pushed the same quads once more.
  void Repeat();
  // Whether last frame was drawn at this size (so it can be repeated).
  bool CanRepeat(int screenW, int screenH) const { return lastW_ == screenW && lastH_ == screenH; }
  // Whether the quads pushed since Begin are last frame's, run for run.
  bool SameAsLast() const;
  // Draws everything straight when off (to compare against).
  void SetPictures(bool on) { keptRuns_.SetEnabled(on); }
  // Quads of the last frame drawn, in all and drawn straight.
  size_t quadCount() const { return last_.size() / 6; }
  // Whether the last frame laid the kept picture.
  bool pictureShown() const { return pictureShown_; }
  // Whether the last frame laid only the picture, opaque over every pixel.
  bool coveredScreen() const { return coveredShown_; }
  size_t straightQuads() const { return straight_.size() / 6; }

  struct UiVertex {
    float x, y, u, v;
    Rgba8 color;
    float kind;
  };

 private:
  void Push(float x, float y, float u, float v, Rgba8 c, float kind);
  // A quad from screen rect and atlas-pixel uv rect (v0 top), clipped.
  void Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Rgba8 c, float kind,
            float texW, float texH);
  struct Segment {
    size_t first, count;
    bool text;
  };
  void Append(const UiRun& run, std::vector<UiVertex>& out, std::vector<Segment>& segs) const;
  void DrawStream(const std::vector<UiVertex>& verts, const std::vector<Segment>& segs);
  // Draws this frame's runs by the plan; they become the last frame's.
  void Present(KeptRuns::Plan plan);
  // Widgets that stay the same from frame to frame (a menu at rest, the
  // frames and buttons of the play screen) are drawn once into a picture of
  // their own and then laid over the world by tiles: far less to fill than
  // their stacked panels on a software renderer.
  bool KeepPicture();
  void DrawKept();

  std::vector<UiVertex> verts_;
  std::vector<UiRun> runs_, lastRuns_;
  KeptRuns keptRuns_;
  std::vector<UiVertex> last_;
  std::vector<UiVertex> straight_, kept_;
  std::vector<Segment> straightSegs_, keptSegs_;
  std::vector<uint8_t> readback_;
  Shader shader_, textShader_, pictureShader_;
  Texture fontTex_, spriteTex_;
  const FontAtlas* font_ = nullptr;
  const SpriteAtlas* sprites_ = nullptr;
  GLuint vao_ = 0, vbo_ = 0, tileVao_ = 0, tileVbo_ = 0;
  size_t capacity_ = 0, tileCapacity_ = 0;
  int w_ = 1, h_ = 1, lastW_ = 0, lastH_ = 0;
  rt::Rect clip_;
  bool clipping_ = false;
  float rotCos_ = 1, rotSin_ = 0;
  bool rotating_ = false;
  rt::Vec2 rotCenter_{};
  std::vector<rt::Vec2> polyScratch_;
  bool pictureShown_ = false;
  bool pictureOpaque_ = false;  // every tile of the picture is opaque
  bool coveredShown_ = false;
  GLuint keptFbo_ = 0;
  Texture picture_, shown_;
  // The picture's tiles as quads: opaque ones drawn without blending, the
  // rest blended; tiles the picture leaves clear are not drawn at all.
  std::vector<UiVertex> tiles_, blendedTiles_;
  std::vector<uint8_t> tileKinds_;
  std::vector<TileRect> tileRects_;
  std::vector<size_t> tileLive_, tileNext_;
  size_t opaqueTileVerts_ = 0;
  // no picture can be drawn here (framebuffer incomplete)
};

}  // namespace app
