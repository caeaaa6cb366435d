/*
 * Collects a frame's interface as triangles in one vertex list, divided into runs by Mark, and
 * draws it with as little repeated work as it can. Runs chosen as kept are drawn once into an
 * offscreen picture, which later frames lay down as tiles, while the other runs are drawn straight
 * on top. After Init, a frame is Begin, then marks and drawing calls, then End; Repeat presents
 * the previous frame's list again instead. Both finish in Present, which swaps the current and
 * last lists, so comparisons with the last frame must come before it.
 */
#include "ui/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>

#include "render/Mat4.h"

namespace app {

namespace {

// Positions are screen pixels with y up, so pixel (0, 0) maps to the bottom-left corner of clip
// space. On a screen 1280 wide, x = 320 becomes 320 / 1280 * 2 - 1 = -0.5.
const char* kVs = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aKind;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out float vKind;
void main() {
  vUv = aUv;
  vColor = aColor;
  vKind = aKind;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Sprites and text are drawn by two small programs rather than one that
// branches per pixel: on a software rasterizer both sides of a branch cost.
const char* kSpriteFs = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uSprites;
out vec4 fragColor;
void main() { fragColor = texture(uSprites, vUv) * vColor; }
)";

// The font texture holds a distance-like value with the glyph's edge at 0.5. The edge is softened
// in step with how fast d changes per pixel, and the 0.01 floor keeps smoothstep's two limits
// apart. A kind above 1.5 adds a dark rim out to 0.30: at d = 0.4 and w = 0.05, a is 0 and o is
// 0.8, so the pixel is rim colour at 80% of the text's alpha.
const char* kTextFs = R"(
in vec2 vUv;
in vec4 vColor;
in float vKind;
uniform sampler2D uFont;
out vec4 fragColor;
void main() {
  float d = texture(uFont, vUv).r;
  float w = max(fwidth(d) * 0.7, 0.01);
  float a = smoothstep(0.5 - w, 0.5 + w, d);
  float o = vKind > 1.5 ? smoothstep(0.30 - w, 0.30 + w, d) * 0.8 : 0.0;
  vec3 col = mix(vec3(0.10, 0.06, 0.03), vColor.rgb, a);
  fragColor = vec4(col, vColor.a * max(a, o));
}
)";

// The kept picture holds colour already multiplied by coverage; it is laid
// texel for texel, so the nearest texel is the exact one.
const char* kPictureFs = R"(
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() { fragColor = texture(uPicture, vUv); }
)";

// The picture is laid by tiles of this many pixels a side.
constexpr int kTile = 16;

// The attribute numbers have to match the layout locations in kVs. Each pointer call records the
// buffer bound at that moment, so vbo is bound first; giving the same buffer new storage later
// leaves this setup valid.
void SetUpVertexArray(GLuint vao, GLuint vbo) {
  using V = UiRenderer::UiVertex;
  gl::BindVertexArray(vao);
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo);
  const GLsizei stride = sizeof(V);
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(V, x)));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(V, u)));
  gl::EnableVertexAttribArray(2);
  // Four bytes normalised to 0..1, so 255 reaches the shader as 1.0.
  gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(V, color)));
  gl::EnableVertexAttribArray(3);
  gl::VertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(V, kind)));
  gl::BindVertexArray(0);
}

}  // namespace

// Needs a current GL context. Only pointers to the font and the sprites are stored, so both must
// outlive the renderer. Returns false at the first program that fails to build, before any texture
// or buffer is made.
bool UiRenderer::Init(const FontAtlas& font, const SpriteAtlas& sprites, std::string& error) {
  polyScratch_.reserve(8);  // a radial fill's fan: centre, start, four corners, end
  font_ = &font;
  sprites_ = &sprites;
  const std::vector<const char*> attribs = {"aPos", "aUv", "aColor", "aKind"};
  if (!shader_.Build("ui sprites", kVs, kSpriteFs, attribs, error)) return false;
  if (!textShader_.Build("ui text", kVs, kTextFs, attribs, error)) return false;
  if (!pictureShader_.Build("ui picture", kVs, kPictureFs, attribs, error)) return false;
  fontTex_.Create(font.width(), font.height(), 1, font.pixels().data());
  spriteTex_.Create(sprites.width(), sprites.height(), 4, sprites.pixels().data());
  gl::GenVertexArrays(1, &vao_);
  gl::GenBuffers(1, &vbo_);
  SetUpVertexArray(vao_, vbo_);
  // The tiles get their own buffer because they stay unchanged between redraws of the picture,
  // while the other buffer is refilled for each stream drawn.
  gl::GenVertexArrays(1, &tileVao_);
  gl::GenBuffers(1, &tileVbo_);
  SetUpVertexArray(tileVao_, tileVbo_);
  for (auto* v : {&verts_, &last_, &straight_, &kept_}) v->reserve(6 * 4096);
  for (auto* v : {&runs_, &lastRuns_}) v->reserve(2048);
  for (auto* v : {&straightSegs_, &keptSegs_}) v->reserve(256);
  tiles_.reserve(6 * 4096);
  blendedTiles_.reserve(6 * 4096);
  // That is 160 columns by 90 rows, 14400 tiles.
  tileKinds_.reserve(16384);  // the tiles of a 2560 x 1440 screen
  tileRects_.reserve(16384);
  tileLive_.reserve(512);
  tileNext_.reserve(512);
  return true;
}

void UiRenderer::Begin(int screenW, int screenH) {
  // A size of at least 1 keeps the shader's division by uScreen and the picture's dimensions valid
  // for a minimised window.
  w_ = std::max(screenW, 1);
  h_ = std::max(screenH, 1);
  verts_.clear();
  runs_.clear();
  clipping_ = false;
}

// Starts a new run at the current end of verts_, so runs cover the list back to back in drawing
// order. An empty run before it can be dropped without losing vertices.
void UiRenderer::Mark(const void* key, int part) {
  if (!runs_.empty() && runs_.back().count == 0) runs_.pop_back();  // drew nothing
  UiRun run;
  run.key = key;
  run.part = part;
  run.first = static_cast<uint32_t>(verts_.size());
  runs_.push_back(run);
}

// Turns counterclockwise, since y is up: 90 degrees about (10, 10) takes (15, 10) to (10, 15). The
// setting applies to every later Push until it is called again.
void UiRenderer::SetRotation(float degrees, rt::Vec2 center) {
  rotating_ = std::fabs(degrees) > 0.01f;
  float a = degrees * 3.14159265f / 180.0f;
  rotCos_ = std::cos(a);
  rotSin_ = std::sin(a);
  rotCenter_ = center;
}

void UiRenderer::Push(float x, float y, float u, float v, Rgba8 c, float kind) {
  if (rotating_) {
    float dx = x - rotCenter_.x, dy = y - rotCenter_.y;
    x = rotCenter_.x + dx * rotCos_ - dy * rotSin_;
    y = rotCenter_.y + dx * rotSin_ + dy * rotCos_;
  }
  // Vertices drawn before the first Mark go into a run with a null key.
  if (runs_.empty()) Mark(nullptr);
  UiRun& run = runs_.back();
  // Grows by the rotated position, because KeepPicture later uses these bounds to decide which
  // pixels to scan.
  run.Grow(x, y);
  ++run.count;
  verts_.push_back({x, y, u, v, c, kind});
}

// Takes texture coordinates in texels and divides them by the texture's size only after clipping.
// Empty or inverted rectangles are dropped, which lets Sprite pass zero-width slices without
// checking.
void UiRenderer::Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Rgba8 c,
                      float kind, float texW, float texH) {
  // (x0, y0) bottom-left with uv (u0, v1); atlas v grows downward.
  if (x1 <= x0 || y1 <= y0) return;
  // The clip cuts the rectangle before Push rotates it. Texture coordinates are cut in proportion:
  // for x 0..100 with u 0..50, a clip starting at 20 moves u0 to 10. The new coordinates are
  // worked out from the original edges, so x0 and x1 may only be moved afterwards.
  if (clipping_) {
    const float cx0 = clip_.x, cy0 = clip_.y, cx1 = clip_.x + clip_.width, cy1 = clip_.y + clip_.height;
    if (x1 <= cx0 || x0 >= cx1 || y1 <= cy0 || y0 >= cy1) return;
    // Horizontal: u grows with x.
    float span = x1 - x0;
    float nu0 = u0, nu1 = u1;
    if (x0 < cx0) { nu0 = u0 + (u1 - u0) * (cx0 - x0) / span; }
    if (x1 > cx1) { nu1 = u1 - (u1 - u0) * (x1 - cx1) / span; }
    x0 = std::max(x0, cx0);
    x1 = std::min(x1, cx1);
    u0 = nu0;
    u1 = nu1;
    // Vertical: v1 at y0 (bottom), v0 at y1 (top).
    float vspan = y1 - y0;
    float nv0 = v0, nv1 = v1;
    if (y1 > cy1) { nv0 = v0 + (v1 - v0) * (y1 - cy1) / vspan; }
    if (y0 < cy0) { nv1 = v1 - (v1 - v0) * (cy0 - y0) / vspan; }
    y0 = std::max(y0, cy0);
    y1 = std::min(y1, cy1);
    v0 = nv0;
    v1 = nv1;
  }
  u0 /= texW; u1 /= texW; v0 /= texH; v1 /= texH;
  Push(x0, y0, u0, v1, c, kind);
  Push(x1, y0, u1, v1, c, kind);
  Push(x1, y1, u1, v0, c, kind);
  Push(x0, y0, u0, v1, c, kind);
  Push(x1, y1, u1, v0, c, kind);
  Push(x0, y1, u0, v0, c, kind);
}

void UiRenderer::Sprite(const SpriteInfo& s, const rt::Rect& r, Rgba8 color, float scale) {
  const float tw = static_cast<float>(sprites_->width()), th = static_cast<float>(sprites_->height());
  if (s.border <= 0) {
    Quad(r.x, r.y, r.x + r.width, r.y + r.height, s.x, s.y, s.x + s.w, s.y + s.h, color, 0, tw, th);
    return;
  }
  // Only the screen border is scaled; the atlas border stays in texels, so corners grow with
  // scale. Slice limits it to half the side: a border of 10 at scale 2 on a width of 30 gives 15,
  // and the middle column vanishes.
  const float b = s.border * scale;
  SliceSpans xs = Slice(r.width, b), ys = Slice(r.height, b);
  const float us[4] = {s.x, s.x + s.border, s.x + s.w - s.border, s.x + s.w};
  // Atlas rows go down while screen y goes up: row 0 of the atlas is the top.
  const float vs[4] = {s.y + s.h, s.y + s.h - s.border, s.y + s.border, s.y};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      Quad(r.x + xs.pos[i], r.y + ys.pos[j], r.x + xs.pos[i + 1], r.y + ys.pos[j + 1], us[i], vs[j + 1], us[i + 1],
           vs[j], color, 0, tw, th);
}

void UiRenderer::FillHorizontal(const SpriteInfo& s, const rt::Rect& r, Rgba8 color, float amount, bool fromRight) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0) return;
  const float tw = static_cast<float>(sprites_->width()), th = static_cast<float>(sprites_->height());
  // Crops the texture together with the rectangle, so the image is revealed rather than squeezed.
  // An amount of 0.25 on a 200 pixel rectangle and a 64 texel sprite draws 50 pixels from 16
  // texels.
  float w = r.width * amount, uw = s.w * amount;
  if (fromRight)
    Quad(r.x + r.width - w, r.y, r.x + r.width, r.y + r.height, s.x + s.w - uw, s.y, s.x + s.w, s.y + s.h, color, 0,
         tw, th);
  else
    Quad(r.x, r.y, r.x + w, r.y + r.height, s.x, s.y, s.x + uw, s.y + s.h, color, 0, tw, th);
}

void UiRenderer::FillVertical(const SpriteInfo& s, const rt::Rect& r, Rgba8 color, float amount, bool fromTop) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0) return;
  const float tw = static_cast<float>(sprites_->width()), th = static_cast<float>(sprites_->height());
  // Atlas rows run downward, so a fill from the bottom takes the sprite's last vh rows and a fill
  // from the top its first.
  float h = r.height * amount, vh = s.h * amount;
  if (fromTop)
    Quad(r.x, r.y + r.height - h, r.x + r.width, r.y + r.height, s.x, s.y, s.x + s.w, s.y + vh, color, 0, tw, th);
  else
    Quad(r.x, r.y, r.x + r.width, r.y + h, s.x, s.y + s.h - vh, s.x + s.w, s.y + s.h, color, 0, tw, th);
}

void UiRenderer::FillRadial(const SpriteInfo& s, const rt::Rect& r, Rgba8 color, float amount, int origin,
                            bool clockwise) {
  // A practically full circle is the whole sprite, which also gives it the nine-slice border that
  // the fan does not apply.
  if (amount >= 0.9999f) {
    Sprite(s, r, color);
    return;
  }
  RadialFillFan(amount, origin, clockwise, polyScratch_);
  if (polyScratch_.size() < 3) return;
  if (clipping_ && (r.x + r.width <= clip_.x || r.x >= clip_.x + clip_.width || r.y + r.height <= clip_.y ||
                    r.y >= clip_.y + clip_.height))
    return;
  const float tw = static_cast<float>(sprites_->width()), th = static_cast<float>(sprites_->height());
  auto vert = [&](rt::Vec2 p) {
    Push(r.x + p.x * r.width, r.y + p.y * r.height, (s.x + p.x * s.w) / tw, (s.y + (1 - p.y) * s.h) / th, color, 0);
  };
  // Each neighbouring pair of boundary points forms a triangle with the centre. Half a turn from
  // the bottom yields centre, start, two corners and end: five points, three triangles.
  for (size_t i = 1; i + 1 < polyScratch_.size(); ++i) {
    vert(polyScratch_[0]);
    vert(polyScratch_[i]);
    vert(polyScratch_[i + 1]);
  }
}

// Glyph boxes are per unit of size, so they are scaled by pg.size. Layout y runs down from the
// box's top while screen y runs up, hence the subtraction from top.
void UiRenderer::Text(const FontFace& face, const TextBlock& block, float left, float top, Rgba8 color, bool outline) {
  const float tw = static_cast<float>(font_->width()), th = static_cast<float>(font_->height());
  const float kind = outline ? 2.0f : 1.0f;
  for (const PlacedGlyph& pg : block.glyphs) {
    const GlyphInfo& g = face.Glyph(pg.codepoint);
    if (!g.present) continue;
    float x0 = left + pg.x + g.x0 * pg.size, x1 = left + pg.x + g.x1 * pg.size;
    float yTop = top - (pg.y + g.y0 * pg.size), yBottom = top - (pg.y + g.y1 * pg.size);
    Quad(x0, yBottom, x1, yTop, g.u0, g.v0, g.u1, g.v1, color, kind, tw, th);
  }
}

// Copies a run while grouping neighbouring vertices that use the same program, without reordering
// them, so later quads still cover earlier ones. One sprite quad, two text quads and another
// sprite quad make three segments of 6, 12 and 6 vertices. A segment may continue across runs.
void UiRenderer::Append(const UiRun& run, std::vector<UiVertex>& out, std::vector<Segment>& segs) const {
  for (uint32_t i = run.first; i < run.first + run.count; ++i) {
    const bool text = verts_[i].kind > 0.5f;
    if (segs.empty() || segs.back().text != text) segs.push_back({out.size(), 0, text});
    out.push_back(verts_[i]);
    ++segs.back().count;
  }
}

void UiRenderer::End() {
  if (!runs_.empty() && runs_.back().count == 0) runs_.pop_back();
  // The comparison reads a.count vertices from both lists, so it is only valid for two runs of
  // equal count. It compares bytes, so any changed bit in position, colour or texture coordinate
  // counts as a difference.
  KeptRuns::Settle(runs_, lastRuns_, w_ != lastW_ || h_ != lastH_, [this](const UiRun& a, const UiRun& b) {
    return std::memcmp(&verts_[a.first], &last_[b.first], a.count * sizeof(UiVertex)) == 0;
  });
  Present(keptRuns_.Choose(runs_, lastRuns_.size(), w_, h_));
}

// Swapping first brings the last frame's lists back as current; the swap at the end of Present
// then returns them to last_ and lastRuns_, ready for another Repeat or a normal frame.
void UiRenderer::Repeat() {
  // Last frame's quads become this frame's, unchanged: every run has stayed
  // the same one frame more, as Settle would find.
  std::swap(verts_, last_);
  std::swap(runs_, lastRuns_);
  for (UiRun& r : runs_) ++r.same;
  Present(keptRuns_.Choose(runs_, runs_.size(), w_, h_));
}

// Carries out the plan. A redraw becomes laying the picture if KeepPicture succeeds, and otherwise
// falls back to drawing every run straight, so the frame is complete either way. Kept runs always
// land beneath the straight ones, whatever their order in runs_, so a kept run must not be one
// that belongs over a straight one.
void UiRenderer::Present(KeptRuns::Plan plan) {
  if (plan == KeptRuns::Plan::Redraw) {
    const bool ok = KeepPicture();
    keptRuns_.Drawn(ok, w_, h_);
    plan = ok ? KeptRuns::Plan::Lay : KeptRuns::Plan::Straight;
  }
  const bool kept = plan == KeptRuns::Plan::Lay;
  straight_.clear();
  straightSegs_.clear();
  for (const UiRun& r : runs_)
    if (!kept || !r.kept) Append(r, straight_, straightSegs_);
  pictureShown_ = kept;
  // True only if opaque tiles fill the whole screen and nothing was drawn over them.
  coveredShown_ = kept && straight_.empty() && pictureOpaque_;
  if (kept || !straight_.empty()) {
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    if (kept) DrawKept();
    if (!straight_.empty()) {
      // Set after DrawKept, which may have switched to factors for premultiplied colour; straight
      // quads carry plain colour.
      gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      DrawStream(straight_, straightSegs_);
    }
    gl::BindVertexArray(0);
  }
  // This frame's quads are what the next one is compared with.
  std::swap(verts_, last_);
  std::swap(runs_, lastRuns_);
  lastW_ = w_;
  lastH_ = h_;
}

// Has to be asked before End, while verts_ still holds this frame and last_ the previous one. Run
// boundaries are compared too, since identical vertices could be split between different keys.
bool UiRenderer::SameAsLast() const {
  size_t n = runs_.size();
  if (n > 0 && runs_[n - 1].count == 0) --n;  // End drops it
  if (n != lastRuns_.size() || verts_.size() != last_.size()) return false;
  for (size_t i = 0; i < n; ++i) {
    const UiRun &a = runs_[i], &b = lastRuns_[i];
    if (a.key != b.key || a.part != b.part || a.first != b.first || a.count != b.count) return false;
  }
  return std::memcmp(verts_.data(), last_.data(), verts_.size() * sizeof(UiVertex)) == 0;
}

// Used for both the screen and the offscreen picture, so the caller sets the target and the
// blending. Uniforms belong to a program, so each one is made current before its values are set.
void UiRenderer::DrawStream(const std::vector<UiVertex>& verts, const std::vector<Segment>& segs) {
  for (Shader* sh : {&shader_, &textShader_}) {
    sh->Use();
    sh->Set("uScreen", static_cast<float>(w_), static_cast<float>(h_));
    sh->Set("uFont", 0);
    sh->Set("uSprites", 1);
  }
  fontTex_.Bind(0);
  spriteTex_.Bind(1);
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Storage grows to twice the need, so a slowly growing interface does not reallocate every
  // frame.
  if (verts.size() > capacity_) {
    capacity_ = verts.size() * 2;
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(UiVertex)), nullptr, GL_STREAM_DRAW);
  }
  gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(verts.size() * sizeof(UiVertex)), verts.data());
  for (const Segment& seg : segs) {
    (seg.text ? textShader_ : shader_).Use();
    gl::DrawArrays(GL_TRIANGLES, static_cast<GLint>(seg.first), static_cast<GLsizei>(seg.count));
  }
}

// Draws the kept runs offscreen, reads the pixels back, copies them to the texture that is laid,
// and builds the tile rectangles for DrawKept. Returns false if the framebuffer is incomplete, in
// which case the tiles and shown_ are left as they were and must not be laid.
bool UiRenderer::KeepPicture() {
  pictureOpaque_ = false;
  kept_.clear();
  keptSegs_.clear();
  // The bounds start inside out so that the first kept run sets them.
  float bx0 = static_cast<float>(w_), by0 = static_cast<float>(h_), bx1 = 0, by1 = 0;
  for (const UiRun& r : runs_) {
    if (!r.kept) continue;
    Append(r, kept_, keptSegs_);
    bx0 = std::min(bx0, r.x0);
    by0 = std::min(by0, r.y0);
    bx1 = std::max(bx1, r.x1);
    by1 = std::max(by1, r.y1);
  }
  GLint screenFbo = 0, viewport[4] = {0, 0, w_, h_};
  // The current target is saved rather than assumed to be 0, as the caller may be drawing into a
  // framebuffer of its own.
  gl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &screenFbo);
  gl::GetIntegerv(GL_VIEWPORT, viewport);
  if (picture_.width() != w_ || picture_.height() != h_) {
    picture_.Create(w_, h_, 4, nullptr);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    if (!keptFbo_) gl::GenFramebuffers(1, &keptFbo_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, keptFbo_);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, picture_.id(), 0);
  }
  gl::BindFramebuffer(GL_FRAMEBUFFER, keptFbo_);
  const bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (complete) {
    gl::Viewport(0, 0, w_, h_);
    // Clearing to zero alpha is what lets the scan below recognise untouched pixels.
    gl::ClearColor(0, 0, 0, 0);
    gl::Clear(GL_COLOR_BUFFER_BIT);
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    // Over a clear picture these blend factors leave colour multiplied by
    // coverage, so laying the picture over the world later gives what
    // drawing straight onto it gives.
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawStream(kept_, keptSegs_);
    // Read once per picture: which tiles hold anything, and which are opaque.
    readback_.resize(static_cast<size_t>(w_) * static_cast<size_t>(h_) * 4);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, w_, h_, GL_RGBA, GL_UNSIGNED_BYTE, readback_.data());
  }
  // Restored before the failure return, so both outcomes leave the caller's target and viewport in
  // place.
  gl::BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(screenFbo));
  gl::Viewport(viewport[0], viewport[1], viewport[2], viewport[3]);
  if (!complete) return false;
  // Laid from a plain copy: drawing from a texture that is also a render
  // target makes the software renderer finish the world first each frame.
  if (shown_.width() != w_ || shown_.height() != h_) {
    shown_.Create(w_, h_, 4, readback_.data());
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  } else {
    shown_.Bind(1);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w_, h_, GL_RGBA, GL_UNSIGNED_BYTE, readback_.data());
  }

  // Tiles: clear ones are not laid, opaque ones without blending, the rest
  // blended; tiles of one kind are joined into as few rectangles as they make.
  enum Kind : uint8_t { kClear, kOpaque, kBlended };
  // Rounds up, so a partial tile at the edge counts: a width of 100 gives 7 columns, the last 4
  // pixels wide.
  const int cols = (w_ + kTile - 1) / kTile, rows = (h_ + kTile - 1) / kTile;
  tileKinds_.assign(static_cast<size_t>(cols) * static_cast<size_t>(rows), kClear);
  // The scan covers the kept runs' bounds plus a pixel on each side; tiles outside stay clear. tx0
  // and ty0 are tile indices, but tx1 and ty1 are pixel limits: bounds of 40.3 to 70.2 give tx0 =
  // 2 and tx1 = 72, so tiles starting at 32, 48 and 64 are read.
  const int tx0 = std::max(0, static_cast<int>(std::floor(bx0)) - 1) / kTile;
  const int ty0 = std::max(0, static_cast<int>(std::floor(by0)) - 1) / kTile;
  const int tx1 = std::min(w_, static_cast<int>(std::ceil(bx1)) + 1);
  const int ty1 = std::min(h_, static_cast<int>(std::ceil(by1)) + 1);
  for (int y = ty0 * kTile; y < ty1; y += kTile) {
    const int yEnd = std::min(y + kTile, h_);
    for (int x = tx0 * kTile; x < tx1; x += kTile) {
      const int xEnd = std::min(x + kTile, w_);
      bool any = false, all = true;
      for (int py = y; py < yEnd; ++py) {
        // The extra 3 points at the alpha byte, and stepping by 4 stays on it.
        const uint8_t* row = &readback_[(static_cast<size_t>(py) * static_cast<size_t>(w_) + static_cast<size_t>(x)) * 4 + 3];
        for (int px = x; px < xEnd; ++px, row += 4) {
          any = any || *row != 0;
          all = all && *row == 255;
        }
      }
      tileKinds_[static_cast<size_t>(y / kTile) * static_cast<size_t>(cols) + static_cast<size_t>(x / kTile)] =
          all ? kOpaque : any ? kBlended : kClear;
    }
  }
  pictureOpaque_ = std::all_of(tileKinds_.begin(), tileKinds_.end(), [](uint8_t k) { return k == kOpaque; });
  // TileRects leaves out kind 0, so kClear has to remain the first enumerator.
  TileRects(tileKinds_, cols, rows, tileRects_, tileLive_, tileNext_);
  tiles_.clear();
  std::vector<UiVertex>& blended = blendedTiles_;  // laid after the opaque ones
  blended.clear();
  const float fw = static_cast<float>(w_), fh = static_cast<float>(h_);
  const Rgba8 white = Rgb(255, 255, 255);
  for (const TileRect& r : tileRects_) {
    const float ax = static_cast<float>(r.x0 * kTile), ay = static_cast<float>(r.y0 * kTile);
    // Clamped to the screen so a partial edge tile does not reach past the picture, where texture
    // coordinates would exceed 1.
    const float bx = static_cast<float>(std::min(r.x1 * kTile, w_)), by = static_cast<float>(std::min(r.y1 * kTile, h_));
    // The picture's rows run bottom up like the screen's.
    const UiVertex q[6] = {{ax, ay, ax / fw, ay / fh, white, 0}, {bx, ay, bx / fw, ay / fh, white, 0},
                           {bx, by, bx / fw, by / fh, white, 0}, {ax, ay, ax / fw, ay / fh, white, 0},
                           {bx, by, bx / fw, by / fh, white, 0}, {ax, by, ax / fw, by / fh, white, 0}};
    std::vector<UiVertex>& out = r.kind == kOpaque ? tiles_ : blended;
    out.insert(out.end(), std::begin(q), std::end(q));
  }
  // Marks where blended vertices begin in the shared buffer. Three opaque and two blended
  // rectangles give 18, so DrawKept draws vertices 0 to 17 unblended and the next 12 blended.
  opaqueTileVerts_ = tiles_.size();
  tiles_.insert(tiles_.end(), blended.begin(), blended.end());
  gl::BindVertexArray(tileVao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, tileVbo_);
  if (tiles_.size() > tileCapacity_) {
    tileCapacity_ = tiles_.size() * 2;
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(tileCapacity_ * sizeof(UiVertex)), nullptr,
                   GL_DYNAMIC_DRAW);
  }
  gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(tiles_.size() * sizeof(UiVertex)), tiles_.data());
  gl::BindVertexArray(0);
  return true;
}

// Expects blending to be enabled on entry and leaves it enabled, though the blend factors may have
// changed.
void UiRenderer::DrawKept() {
  if (tiles_.empty()) return;
  pictureShader_.Use();
  pictureShader_.Set("uScreen", static_cast<float>(w_), static_cast<float>(h_));
  pictureShader_.Set("uPicture", 1);
  shown_.Bind(1);
  gl::BindVertexArray(tileVao_);
  if (opaqueTileVerts_ > 0) {
    // Opaque tiles hide the world below: nothing to blend with.
    gl::Disable(GL_BLEND);
    gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(opaqueTileVerts_));
    gl::Enable(GL_BLEND);
  }
  if (tiles_.size() > opaqueTileVerts_) {
    // The picture's colour is already multiplied by alpha, so it is added at full weight. White at
    // half coverage is stored as 0.5; over a world value of 0.4 it gives 0.5 + 0.4 * 0.5 = 0.7,
    // the same as drawing it directly. Multiplying by alpha again would darken soft edges.
    gl::BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl::DrawArrays(GL_TRIANGLES, static_cast<GLint>(opaqueTileVerts_),
                   static_cast<GLsizei>(tiles_.size() - opaqueTileVerts_));
  }
}

}  // namespace app
