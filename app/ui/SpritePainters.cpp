/*
 * Draws the built-in sprites as stacks of Raster fills and lists them in one table. A painter
 * works in sprite units, where the width is 1, and lays its shapes back to front, typically
 * shadow, body, rim and highlight, so swapping two fills changes what hides what. Painters keep no
 * state of their own and write only to the Raster they are given. SpriteDefs pairs them with a
 * name, a pixel size and a nine-slice border; the atlas walks that list, makes a Raster of that
 * size and calls the paint function. Shapes meant for tinting are white or pale, because a tint
 * multiplies what is painted.
 */
#include "ui/SpritePainters.h"

#include <algorithm>
#include <cmath>

#include "math/MathUtil.h"

namespace app {

using rt::Color;
using rt::Vec2;
using namespace sdf;

namespace {

constexpr Color kWhite{1, 1, 1, 1};
const Color kGold = Hex(0xF7C23C), kGoldDark = Hex(0xC98A12), kGoldLight = Hex(0xFFE79A);
const Color kInk = Hex(0x3A2412);

// Takes the colour by value, so shared constants such as kGoldDark keep their own alpha.
Color WithAlpha(Color c, float a) { c.a = a; return c; }

// Rounded frames used by panels and buttons (painted white, tinted by the image colour).
void PaintPanel(Raster& r) {
  auto shape = Box({0.5f, 0.5f}, {0.44f, 0.44f}, 0.2f);
  // The shadow goes first because a fill paints over what is there. The box ends at 0.94, which
  // leaves 0.06 of the sprite for the shadow to show in.
  r.Shadow(shape, {0, 0.03f}, 0.05f, 0.35f);
  r.Fill(shape, Gradient({0, 0.1f}, Hex(0xFFFFFF), {0, 0.9f}, Hex(0xE9E4DC)));
  // Subtracting a shrunken copy leaves just a band along the inside of the edge, here 0.025 wide,
  // or about 3 pixels at 128. The other framed sprites build their rims the same way.
  r.Fill(Subtract(shape, Grow(shape, -0.025f)), WithAlpha(Hex(0xFFFFFF), 0.7f));
}

// Opaque: a card over a busy screen must read as solid (the image colour's
// alpha still lets a HUD box show the world through where it wants to).
void PaintPanelDark(Raster& r) {
  auto shape = Box({0.5f, 0.5f}, {0.46f, 0.46f}, 0.2f);
  r.Fill(shape, Gradient({0, 0}, Hex(0x2C1F14), {0, 1}, Hex(0x16100A)));
  // The rim is translucent but lies wholly on the opaque fill, so the panel itself stays solid.
  r.Fill(Subtract(shape, Grow(shape, -0.02f)), WithAlpha(Hex(0xF3D9A4), 0.55f));
}

// Buttons are warm orange; a tint from the game multiplies it.
void PaintButton(Raster& r) {
  auto shape = Box({0.5f, 0.5f}, {0.44f, 0.42f}, 0.2f);
  r.Shadow(shape, {0, 0.05f}, 0.04f, 0.4f);
  // The same box as the face, 0.04 lower. The face then covers all but a strip between y 0.92 and
  // 0.96, about 5 pixels, which reads as the button's thickness.
  r.Fill(Box({0.5f, 0.54f}, {0.44f, 0.42f}, 0.2f), Hex(0x9A4E12));  // lip
  r.Fill(shape, Gradient({0, 0.1f}, Hex(0xFFC15E), {0, 0.9f}, Hex(0xE2761E)));
  r.Fill(Subtract(shape, Grow(shape, -0.025f)), Hex(0xFFE2A8, 0.6f));
  // A translucent gloss over the upper part only, y 0.18 to 0.42.
  r.Fill(Box({0.5f, 0.3f}, {0.38f, 0.12f}, 0.12f), WithAlpha(kWhite, 0.3f));
}

// A neutral button for tinting (video offers take their badge colour).
void PaintButtonPlain(Raster& r) {
  // The same geometry as PaintButton in greys, so a multiplied tint keeps its hue. Change the two
  // together if their outlines are to match.
  auto shape = Box({0.5f, 0.5f}, {0.44f, 0.42f}, 0.2f);
  r.Shadow(shape, {0, 0.05f}, 0.04f, 0.4f);
  r.Fill(Box({0.5f, 0.54f}, {0.44f, 0.42f}, 0.2f), Hex(0x777777));
  r.Fill(shape, Gradient({0, 0.1f}, Hex(0xFFFFFF), {0, 0.9f}, Hex(0xC8C8C8)));
  r.Fill(Box({0.5f, 0.3f}, {0.38f, 0.12f}, 0.12f), WithAlpha(kWhite, 0.35f));
}

// The radius stops 0.02 short of the border, about 2.5 pixels at 128, which leaves room for the
// smoothed edge.
void PaintCircle(Raster& r) { r.Fill(Circle({0.5f, 0.5f}, 0.48f), kWhite); }
void PaintRing(Raster& r) { r.Fill(Ring({0.5f, 0.5f}, 0.43f, 0.07f), kWhite); }

void PaintRoundButton(Raster& r) {
  r.Shadow(Circle({0.5f, 0.5f}, 0.44f), {0, 0.03f}, 0.04f, 0.4f);
  r.Fill(Circle({0.5f, 0.5f}, 0.44f), Gradient({0, 0.1f}, Hex(0xFFFFFF), {0, 0.9f}, Hex(0xCFCFCF)));
  r.Fill(Ring({0.5f, 0.5f}, 0.42f, 0.04f), WithAlpha(kWhite, 0.9f));
  r.Fill(Ellipse({0.5f, 0.3f}, {0.28f, 0.12f}), WithAlpha(kWhite, 0.35f));
}

// Bars are 128 x 48: y spans 0..0.375 in sprite units.
void PaintBar(Raster& r) { r.Fill(Box({0.5f, 0.1875f}, {0.48f, 0.15f}, 0.15f), kWhite); }

void PaintBarFrame(Raster& r) {
  auto outer = Box({0.5f, 0.1875f}, {0.485f, 0.17f}, 0.17f);
  r.Fill(outer, Hex(0x1A120B, 0.8f));
  r.Fill(Subtract(outer, Grow(outer, -0.02f)), WithAlpha(Hex(0xF3D9A4), 0.85f));
}

void PaintParchment(Raster& r) {
  auto shape = Box({0.5f, 0.5f}, {0.46f, 0.44f}, 0.12f);
  r.Shadow(shape, {0, 0.02f}, 0.04f, 0.35f);
  r.Fill(shape, Gradient({0, 0.05f}, Hex(0xFFF6E2), {0, 0.95f}, Hex(0xEEDDBB)));
  r.Fill(Subtract(shape, Grow(shape, -0.03f)), Hex(0xC9A56A, 0.9f));
}

// A savanna at sunset for menu backdrops: sky, sun, hills, acacia silhouettes.
void PaintScenery(Raster& r) {
  // The sky covers the whole square, so the backdrop has no clear pixels. Its gradient ends at y
  // 0.62, the height where the hills begin.
  r.Fill(Box({0.5f, 0.5f}, {0.5f, 0.5f}), Gradient({0, 0}, Hex(0x2E4E8C), {0, 0.62f}, Hex(0xF4A259)));
  r.Fill(Circle({0.62f, 0.56f}, 0.1f), Hex(0xFFE3A0));
  // The halo is drawn after the sun and tints it a little as well. It reaches down to y 0.72,
  // where the hills painted next cover its lower part.
  r.Fill(Circle({0.62f, 0.56f}, 0.16f), Hex(0xFFD27A, 0.25f));
  r.Fill(Union(Ellipse({0.2f, 0.74f}, {0.5f, 0.12f}), Ellipse({0.85f, 0.76f}, {0.45f, 0.1f})), Hex(0x9C5A3C));
  // The ground box spans y 0.72 to 1, and its gradient uses the same two heights, so the full
  // colour range is seen.
  r.Fill(Box({0.5f, 0.86f}, {0.5f, 0.14f}), Gradient({0, 0.72f}, Hex(0x6E3B2A), {0, 1}, Hex(0x3A2018)));
  // (x, y) is the foot of the trunk and s scales the tree about it. For the first tree, y 0.76 and
  // s 1.3 put the trunk's top at 0.76 - 0.156 = 0.604. Feet belong below 0.72, so that the trees
  // stand on the ground.
  auto tree = [&](float x, float y, float s) {
    r.Fill(Segment({x, y}, {x + 0.01f * s, y - 0.12f * s}, 0.008f * s), Hex(0x2A160E));
    r.Fill(Ellipse({x + 0.01f * s, y - 0.13f * s}, {0.09f * s, 0.02f * s}), Hex(0x2A160E));
    r.Fill(Ellipse({x + 0.04f * s, y - 0.145f * s}, {0.05f * s, 0.015f * s}), Hex(0x2A160E));
  };
  tree(0.2f, 0.76f, 1.3f);
  tree(0.82f, 0.78f, 1.0f);
  tree(0.9f, 0.79f, 0.7f);
}

void PaintCoin(Raster& r) {
  r.Shadow(Circle({0.5f, 0.5f}, 0.44f), {0.0f, 0.03f}, 0.03f, 0.35f);
  r.Fill(Circle({0.5f, 0.5f}, 0.44f), kGoldDark);
  // The face is smaller than the disc and sits 0.03 higher, so the dark rim is 0.01 thick at the
  // top and 0.07 at the bottom, as if the coin were seen slightly from above.
  r.Fill(Circle({0.5f, 0.47f}, 0.4f), Gradient({0.2f, 0.1f}, kGoldLight, {0.8f, 0.9f}, kGold));
  r.Fill(Ring({0.5f, 0.47f}, 0.31f, 0.035f), WithAlpha(kGoldDark, 0.8f));
  // A dark star 0.02 lower than the light one peeks out below it and makes it look raised.
  r.Fill(Star({0.5f, 0.48f}, 0.2f, 0.085f, 5), kGoldDark);
  r.Fill(Star({0.5f, 0.46f}, 0.2f, 0.085f, 5), Hex(0xFFF2B8));
}

void PaintGem(Raster& r) {
  std::vector<Vec2> outline{{0.5f, 0.9f}, {0.08f, 0.4f}, {0.26f, 0.16f}, {0.74f, 0.16f}, {0.92f, 0.4f}};
  r.Shadow(Polygon(outline), {0, 0.03f}, 0.03f, 0.35f);
  // A base colour under the facets. Along a shared edge two half-covering facets hide only about
  // three quarters of what is below, so without the base the seams would be partly see-through.
  r.Fill(Polygon(outline), Hex(0x1E88C7));
  // The six facets share their corner points, notably (0.38, 0.4) and (0.62, 0.4). Move a corner
  // in each polygon that uses it, or the base shows through the gap.
  r.Fill(Polygon({{0.26f, 0.16f}, {0.74f, 0.16f}, {0.62f, 0.4f}, {0.38f, 0.4f}}), Hex(0x8FE6FF));
  r.Fill(Polygon({{0.08f, 0.4f}, {0.38f, 0.4f}, {0.5f, 0.9f}}), Hex(0x36B7E8));
  r.Fill(Polygon({{0.62f, 0.4f}, {0.92f, 0.4f}, {0.5f, 0.9f}}), Hex(0x1470A8));
  r.Fill(Polygon({{0.38f, 0.4f}, {0.62f, 0.4f}, {0.5f, 0.9f}}), Hex(0x2AA3DC));
  r.Fill(Polygon({{0.08f, 0.4f}, {0.26f, 0.16f}, {0.38f, 0.4f}}), Hex(0x5CCDF2));
  r.Fill(Polygon({{0.74f, 0.16f}, {0.92f, 0.4f}, {0.62f, 0.4f}}), Hex(0x2592CF));
  r.Fill(Circle({0.36f, 0.27f}, 0.04f), WithAlpha(kWhite, 0.9f));
}

void PaintXp(Raster& r) {
  std::vector<Vec2> hex;
  for (int i = 0; i < 6; ++i) {
    // Starting at 30 degrees puts corners at the very top and bottom: i = 1 gives 90 degrees and
    // (0.5, 0.94), i = 4 gives 270 degrees and (0.5, 0.06).
    float a = rt::kPi / 6 + static_cast<float>(i) * rt::kPi / 3;
    hex.push_back({0.5f + std::cos(a) * 0.44f, 0.5f + std::sin(a) * 0.44f});
  }
  r.Shadow(Polygon(hex), {0, 0.03f}, 0.03f, 0.35f);
  r.Fill(Polygon(hex), Gradient({0, 0}, Hex(0x9B6BFF), {0, 1}, Hex(0x5B2FC9)));
  r.Fill(Subtract(Polygon(hex), Grow(Polygon(hex), -0.05f)), WithAlpha(Hex(0xE4D6FF), 0.9f));
  // A small star at the top leaves the middle free for the level number.
  r.Fill(Star({0.5f, 0.2f}, 0.1f, 0.045f, 5), Hex(0xFFE36E));
}

// An achievement's medal: a disc on a ribbon, painted light so it takes a tint.
void PaintMedal(Raster& r) {
  // Both ribbon tails come before the disc, whose lower edge at y 0.82 hides their upper ends.
  r.Fill(Polygon({{0.3f, 0.62f}, {0.2f, 0.98f}, {0.32f, 0.9f}, {0.4f, 0.98f}, {0.46f, 0.66f}}), Hex(0xC0392B));
  r.Fill(Polygon({{0.54f, 0.66f}, {0.6f, 0.98f}, {0.68f, 0.9f}, {0.8f, 0.98f}, {0.7f, 0.62f}}), Hex(0x2E86DE));
  r.Shadow(Circle({0.5f, 0.44f}, 0.38f), {0, 0.03f}, 0.04f, 0.4f);
  r.Fill(Circle({0.5f, 0.44f}, 0.38f), Gradient({0.2f, 0.1f}, Hex(0xFFFFFF), {0.8f, 0.8f}, Hex(0xBDBDBD)));
  r.Fill(Ring({0.5f, 0.44f}, 0.31f, 0.03f), Hex(0x000000, 0.18f));
}

// A brown round plate behind icons that carry their own picture.
void PaintRoundPlate(Raster& r) {
  // The layout of PaintRoundButton with the brown painted in.
  r.Shadow(Circle({0.5f, 0.5f}, 0.44f), {0, 0.03f}, 0.04f, 0.4f);
  r.Fill(Circle({0.5f, 0.5f}, 0.44f), Gradient({0, 0.1f}, Hex(0x8A6A48), {0, 0.9f}, Hex(0x4E3522)));
  r.Fill(Ring({0.5f, 0.5f}, 0.42f, 0.035f), Hex(0xF3D9A4, 0.8f));
  r.Fill(Ellipse({0.5f, 0.3f}, {0.26f, 0.1f}), WithAlpha(kWhite, 0.18f));
}

void PaintStar(Raster& r) {
  auto s = Star({0.5f, 0.53f}, 0.46f, 0.2f, 5);
  r.Shadow(s, {0, 0.03f}, 0.03f, 0.35f);
  r.Fill(s, kGoldDark);
  // The inset face leaves a dark rim about 5 pixels wide at 128.
  r.Fill(Grow(s, -0.04f), Gradient({0, 0.1f}, kGoldLight, {0, 0.9f}, kGold));
}

// Uses the outline and inset of PaintStar, so an empty star can be swapped for a full one without
// the edge moving.
void PaintStarEmpty(Raster& r) {
  auto s = Star({0.5f, 0.53f}, 0.46f, 0.2f, 5);
  r.Fill(s, Hex(0x4A4036));
  r.Fill(Grow(s, -0.04f), Hex(0x8C8176));
}

void PaintLock(Raster& r) {
  r.Shadow(Box({0.5f, 0.64f}, {0.3f, 0.24f}, 0.06f), {0, 0.03f}, 0.03f, 0.4f);
  // Angles run clockwise on screen, so pi to 2 pi goes from the left over the top to the right.
  // The arc ends at x 0.31 and 0.69, where the two straight legs take over; the body, painted
  // afterwards, covers the legs' lower ends.
  r.Fill(Arc({0.5f, 0.4f}, 0.19f, 0.08f, rt::kPi, 2 * rt::kPi), Hex(0xB9BEC4));
  r.Fill(Segment({0.31f, 0.4f}, {0.31f, 0.5f}, 0.04f), Hex(0xB9BEC4));
  r.Fill(Segment({0.69f, 0.4f}, {0.69f, 0.5f}, 0.04f), Hex(0xB9BEC4));
  r.Fill(Box({0.5f, 0.64f}, {0.3f, 0.24f}, 0.06f), Gradient({0, 0.4f}, kGoldLight, {0, 0.9f}, kGoldDark));
  r.Fill(Circle({0.5f, 0.6f}, 0.06f), kInk);
  r.Fill(Box({0.5f, 0.7f}, {0.025f, 0.08f}), kInk);
}

void PaintHeart(Raster& r) {
  // The lobes and the point are merged first, so the heart gets one shadow and one continuous
  // gradient rather than overlapping pieces.
  auto h = Union(Union(Circle({0.33f, 0.38f}, 0.19f), Circle({0.67f, 0.38f}, 0.19f)),
                 Polygon({{0.15f, 0.45f}, {0.85f, 0.45f}, {0.5f, 0.86f}}));
  r.Shadow(h, {0, 0.03f}, 0.03f, 0.35f);
  r.Fill(h, Gradient({0, 0.2f}, Hex(0xFF6A5C), {0, 0.85f}, Hex(0xC91F26)));
  r.Fill(Ellipse({0.32f, 0.33f}, {0.08f, 0.05f}), WithAlpha(kWhite, 0.6f));
}

void PaintBolt(Raster& r) {
  auto b = Polygon({{0.58f, 0.06f}, {0.2f, 0.56f}, {0.46f, 0.56f}, {0.38f, 0.94f}, {0.8f, 0.4f}, {0.54f, 0.4f}});
  r.Shadow(b, {0, 0.03f}, 0.03f, 0.35f);
  r.Fill(b, Gradient({0, 0}, Hex(0xFFF07A), {0, 1}, Hex(0xF2A50C)));
}

// Ability icons: white shapes, so the button colours show through.
void PaintClaw(Raster& r) {
  for (int i = 0; i < 3; ++i) {
    // x is 0.28, 0.48 and 0.68. The slashes lean: the first runs from about x 0.4 at the top to
    // about 0.23 at the bottom.
    float x = 0.28f + 0.2f * static_cast<float>(i);
    auto slash = Polygon({{x + 0.1f, 0.12f}, {x + 0.15f, 0.16f}, {x - 0.02f, 0.88f}, {x - 0.07f, 0.84f}});
    // A dark, slightly grown copy underneath keeps the white slash readable on a pale button.
    r.Fill(Grow(slash, 0.01f), Hex(0x5A1A0E, 0.6f));
    r.Fill(slash, kWhite);
  }
}

void PaintFire(Raster& r) {
  auto outer = Union(Circle({0.5f, 0.64f}, 0.26f),
                     Polygon({{0.25f, 0.6f}, {0.36f, 0.3f}, {0.48f, 0.06f}, {0.56f, 0.3f}, {0.7f, 0.2f}, {0.76f, 0.6f}}));
  // The inner flame lies inside the outer one and is painted second, as a brighter core.
  auto inner = Union(Circle({0.5f, 0.7f}, 0.15f), Polygon({{0.36f, 0.7f}, {0.5f, 0.34f}, {0.64f, 0.7f}}));
  r.Fill(outer, Gradient({0, 0.1f}, Hex(0xFFD23A), {0, 0.9f}, Hex(0xF2561D)));
  r.Fill(inner, Gradient({0, 0.4f}, Hex(0xFFFBE0), {0, 0.9f}, Hex(0xFFD94A)));
}

void PaintJump(Raster& r) {
  // The arrow ends at y 0.66 and the bar below begins at 0.79, so the gap keeps them apart as two
  // shapes.
  r.Fill(Polygon({{0.5f, 0.08f}, {0.82f, 0.42f}, {0.62f, 0.42f}, {0.62f, 0.66f}, {0.38f, 0.66f}, {0.38f, 0.42f},
                  {0.18f, 0.42f}}),
         kWhite);
  r.Fill(Box({0.5f, 0.84f}, {0.34f, 0.05f}, 0.05f), WithAlpha(kWhite, 0.8f));
}

void PaintFly(Raster& r) {
  // The step of 2 visits just -1 and 1, and s mirrors the wing about x 0.5: the tip lands at x
  // 0.05, then at 0.95.
  for (int side = -1; side <= 1; side += 2) {
    float s = static_cast<float>(side);
    std::vector<Vec2> wing{{0.5f + s * 0.05f, 0.55f}, {0.5f + s * 0.45f, 0.2f}, {0.5f + s * 0.42f, 0.38f},
                           {0.5f + s * 0.36f, 0.46f}, {0.5f + s * 0.34f, 0.58f}, {0.5f + s * 0.24f, 0.66f}};
    r.Fill(Polygon(wing), kWhite);
  }
  // The body is 0.07 wide to either side of the middle and covers the wing roots at 0.45 and 0.55.
  r.Fill(Ellipse({0.5f, 0.6f}, {0.07f, 0.17f}), kWhite);
}

void PaintHunt(Raster& r) {
  r.Fill(Ring({0.5f, 0.5f}, 0.3f, 0.07f), kWhite);
  r.Fill(Circle({0.5f, 0.5f}, 0.08f), kWhite);
  // Four ticks run from 0.2 to 0.45 out from the centre, so they cross the ring at 0.3 and stay
  // clear of the centre dot.
  for (Vec2 d : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}})
    r.Fill(Segment({0.5f + d.x * 0.2f, 0.5f + d.y * 0.2f}, {0.5f + d.x * 0.45f, 0.5f + d.y * 0.45f}, 0.035f), kWhite);
}

void PaintEat(Raster& r) {
  // The bone is painted first and its upper end lies inside the meat's ellipse, which hides it.
  r.Fill(Segment({0.3f, 0.72f}, {0.55f, 0.45f}, 0.06f), Hex(0xF4EBDD));
  r.Fill(Circle({0.22f, 0.76f}, 0.07f), Hex(0xF4EBDD));
  r.Fill(Circle({0.28f, 0.84f}, 0.07f), Hex(0xF4EBDD));
  r.Fill(Ellipse({0.62f, 0.38f}, {0.26f, 0.22f}), Gradient({0.4f, 0.2f}, Hex(0xE06A4E), {0.8f, 0.6f}, Hex(0x9C2F1C)));
  r.Fill(Ellipse({0.58f, 0.32f}, {0.1f, 0.06f}), WithAlpha(kWhite, 0.4f));
}

void PaintDrink(Raster& r) {
  // The triangle's base, x 0.27 to 0.73 at y 0.55, lies just inside the circle at that height, so
  // the tip flows into the round part without a step.
  auto d = Union(Circle({0.5f, 0.62f}, 0.26f), Polygon({{0.27f, 0.55f}, {0.5f, 0.1f}, {0.73f, 0.55f}}));
  r.Fill(d, Gradient({0, 0.1f}, Hex(0x9BE7FF), {0, 0.9f}, Hex(0x1E88C7)));
  r.Fill(Ellipse({0.42f, 0.62f}, {0.06f, 0.1f}), WithAlpha(kWhite, 0.6f));
}

void PaintPause(Raster& r) {
  r.Fill(Box({0.36f, 0.5f}, {0.08f, 0.28f}, 0.04f), kWhite);
  r.Fill(Box({0.64f, 0.5f}, {0.08f, 0.28f}, 0.04f), kWhite);
}

// The triangle's centre of mass is at x 0.48, near the middle, though its bounding box is centred
// at 0.56. Centring the box instead would make it look shifted to the left.
void PaintPlay(Raster& r) { r.Fill(Polygon({{0.32f, 0.2f}, {0.8f, 0.5f}, {0.32f, 0.8f}}), kWhite); }

// The walls start at y 0.46, above the roof's base at 0.5, and this overlap avoids a seam. The
// brown door ends at 0.86, level with the walls.
void PaintHome(Raster& r) {
  r.Fill(Polygon({{0.5f, 0.14f}, {0.9f, 0.5f}, {0.1f, 0.5f}}), kWhite);
  r.Fill(Box({0.5f, 0.66f}, {0.28f, 0.2f}), kWhite);
  r.Fill(Box({0.5f, 0.74f}, {0.08f, 0.12f}), Hex(0x000000, 0.0f));
  r.Fill(Box({0.5f, 0.75f}, {0.07f, 0.11f}), Hex(0x6B4A2B));
}

void PaintRestart(Raster& r) {
  // From -63 to 261 degrees, a sweep of 324, which leaves a 36 degree gap near the top. The
  // arrowhead covers the arc's start at about (0.63, 0.27).
  r.Fill(Arc({0.5f, 0.52f}, 0.28f, 0.1f, -rt::kPi * 0.35f, rt::kPi * 1.45f), kWhite);
  r.Fill(Polygon({{0.6f, 0.1f}, {0.86f, 0.3f}, {0.58f, 0.42f}}), kWhite);
}

void PaintNext(Raster& r) {
  // The first chevron's tip at x 0.5 sits in the notch of the second, which at that height begins
  // at 0.62, so the two do not touch.
  r.Fill(Polygon({{0.18f, 0.2f}, {0.5f, 0.5f}, {0.18f, 0.8f}, {0.18f, 0.62f}, {0.32f, 0.5f}, {0.18f, 0.38f}}), kWhite);
  r.Fill(Polygon({{0.48f, 0.2f}, {0.82f, 0.5f}, {0.48f, 0.8f}, {0.48f, 0.62f}, {0.62f, 0.5f}, {0.48f, 0.38f}}), kWhite);
}

void PaintClose(Raster& r) {
  r.Fill(Segment({0.26f, 0.26f}, {0.74f, 0.74f}, 0.08f), kWhite);
  r.Fill(Segment({0.74f, 0.26f}, {0.26f, 0.74f}, 0.08f), kWhite);
}

void PaintCheck(Raster& r) {
  // Both strokes share the point (0.42, 0.74), and their round ends make a smooth elbow there.
  r.Fill(Union(Segment({0.2f, 0.52f}, {0.42f, 0.74f}, 0.08f), Segment({0.42f, 0.74f}, {0.82f, 0.26f}, 0.08f)),
         Hex(0x5CD65C));
}

void PaintSettings(Raster& r) {
  Sdf gear = Circle({0.5f, 0.5f}, 0.3f);
  for (int i = 0; i < 8; ++i) {
    float a = static_cast<float>(i) * rt::kPi / 4;
    // Teeth sit 45 degrees apart, but the boxes are not rotated, so the diagonal ones point a
    // corner outward. Each pass wraps the previous shape in another Union, so every distance query
    // walks all nine parts.
    gear = Union(gear, Box({0.5f + std::cos(a) * 0.33f, 0.5f + std::sin(a) * 0.33f}, {0.07f, 0.07f}, 0.02f));
  }
  // The hub is cut out of the shape rather than painted over, so the background shows through it.
  r.Fill(Subtract(gear, Circle({0.5f, 0.5f}, 0.12f)), kWhite);
}

void PaintVideo(Raster& r) {
  r.Fill(Box({0.42f, 0.5f}, {0.3f, 0.22f}, 0.06f), kWhite);
  // The lens starts at x 0.7, inside the body that ends at 0.72, to avoid a gap.
  r.Fill(Polygon({{0.7f, 0.5f}, {0.92f, 0.3f}, {0.92f, 0.7f}}), kWhite);
  r.Fill(Polygon({{0.34f, 0.38f}, {0.54f, 0.5f}, {0.34f, 0.62f}}), Hex(0xE8772E));
}

void PaintChest(Raster& r) {
  r.Shadow(Box({0.5f, 0.6f}, {0.4f, 0.26f}, 0.04f), {0, 0.03f}, 0.03f, 0.4f);
  r.Fill(Box({0.5f, 0.64f}, {0.4f, 0.22f}, 0.04f), Gradient({0, 0.4f}, Hex(0xB5703A), {0, 0.9f}, Hex(0x7A4420)));
  r.Fill(Box({0.5f, 0.38f}, {0.4f, 0.14f}, 0.12f), Gradient({0, 0.2f}, Hex(0xC98248), {0, 0.5f}, Hex(0x8E5128)));
  // The gold band at y 0.47 to 0.53 covers the lid's lower edge, where it overlaps the body. The
  // straps span 0.24 to 0.86, exactly from the lid's top to the body's bottom.
  r.Fill(Box({0.5f, 0.5f}, {0.41f, 0.03f}), kGoldDark);
  for (float x : {0.2f, 0.8f}) r.Fill(Box({x, 0.55f}, {0.035f, 0.31f}), kGold);
  r.Fill(Box({0.5f, 0.55f}, {0.07f, 0.09f}, 0.02f), kGold);
  r.Fill(Circle({0.5f, 0.55f}, 0.025f), kInk);
}

void PaintTrophy(Raster& r) {
  // Box and ellipse have the same half-width of 0.24, so the cup's sides run on into the rounded
  // bottom.
  auto cup = Union(Box({0.5f, 0.3f}, {0.24f, 0.16f}, 0.02f), Ellipse({0.5f, 0.42f}, {0.24f, 0.18f}));
  // The handles are full rings painted before the cup, which hides their inner halves.
  r.Fill(Ring({0.24f, 0.34f}, 0.1f, 0.05f), kGoldDark);
  r.Fill(Ring({0.76f, 0.34f}, 0.1f, 0.05f), kGoldDark);
  r.Fill(cup, Gradient({0.3f, 0}, kGoldLight, {0.7f, 1}, kGold));
  r.Fill(Box({0.5f, 0.68f}, {0.05f, 0.1f}), kGoldDark);
  r.Fill(Box({0.5f, 0.82f}, {0.2f, 0.06f}, 0.02f), kGold);
}

void PaintScroll(Raster& r) {
  r.Shadow(Box({0.5f, 0.5f}, {0.44f, 0.38f}, 0.04f), {0, 0.03f}, 0.04f, 0.35f);
  r.Fill(Box({0.5f, 0.5f}, {0.4f, 0.36f}, 0.02f), Gradient({0, 0}, Hex(0xF8E8C4), {0, 1}, Hex(0xE5C98E)));
  // The rollers are wider than the sheet and centred on its top and bottom edges, 0.14 and 0.86,
  // so they hide both.
  r.Fill(Box({0.5f, 0.14f}, {0.46f, 0.06f}, 0.06f), Hex(0xC99A55));
  r.Fill(Box({0.5f, 0.86f}, {0.46f, 0.06f}, 0.06f), Hex(0xC99A55));
  // Four lines of writing at y 0.32, 0.44, 0.56 and 0.68.
  for (int i = 0; i < 4; ++i)
    r.Fill(Box({0.5f, 0.32f + 0.12f * static_cast<float>(i)}, {0.28f, 0.018f}), Hex(0x9C7442, 0.7f));
}

void PaintCart(Raster& r) {
  r.Fill(Polygon({{0.12f, 0.22f}, {0.24f, 0.22f}, {0.34f, 0.62f}, {0.8f, 0.62f}, {0.88f, 0.32f}, {0.3f, 0.32f},
                  {0.27f, 0.22f}}),
         kWhite);
  r.Fill(Circle({0.4f, 0.76f}, 0.07f), kWhite);
  r.Fill(Circle({0.74f, 0.76f}, 0.07f), kWhite);
}

void PaintPaw(Raster& r) {
  r.Fill(Ellipse({0.5f, 0.64f}, {0.22f, 0.18f}), kWhite);
  r.Fill(Ellipse({0.24f, 0.42f}, {0.08f, 0.1f}), kWhite);
  r.Fill(Ellipse({0.4f, 0.28f}, {0.08f, 0.11f}), kWhite);
  r.Fill(Ellipse({0.6f, 0.28f}, {0.08f, 0.11f}), kWhite);
  r.Fill(Ellipse({0.76f, 0.42f}, {0.08f, 0.1f}), kWhite);
}

void PaintLionFace(Raster& r, Color mane, Color fur, Color bg) {
  // A background with zero alpha means no disc at all, which is how "LionFace" is made. The lower
  // gradient colour is the same hue at 70 percent brightness, always opaque.
  if (bg.a > 0) r.Fill(Circle({0.5f, 0.5f}, 0.48f), Gradient({0, 0}, bg, {0, 1}, Color{bg.r * 0.7f, bg.g * 0.7f, bg.b * 0.7f, 1}));
  Sdf maneShape = Circle({0.5f, 0.52f}, 0.34f);
  for (int i = 0; i < 12; ++i) {
    float a = static_cast<float>(i) * rt::kPi / 6;
    // Twelve lobes of radius 0.1, centred 0.3 out, reach 0.4, past the 0.34 disc. Neighbours are
    // about 0.155 apart, less than their diameter, so they overlap into a scalloped edge with no
    // gaps.
    maneShape = Union(maneShape, Circle({0.5f + std::cos(a) * 0.3f, 0.52f + std::sin(a) * 0.3f}, 0.1f));
  }
  // Green and blue drop more than red, so the mane gets warmer as it darkens. Ears and face must
  // follow, since they are painted on top of it.
  r.Fill(maneShape, Gradient({0, 0.1f}, mane, {0, 0.95f}, Color{mane.r * 0.7f, mane.g * 0.6f, mane.b * 0.5f, 1}));
  r.Fill(Circle({0.3f, 0.3f}, 0.07f), fur);  // ears
  r.Fill(Circle({0.7f, 0.3f}, 0.07f), fur);
  r.Fill(Ellipse({0.5f, 0.54f}, {0.22f, 0.24f}), fur);
  r.Fill(Ellipse({0.5f, 0.66f}, {0.12f, 0.09f}), Hex(0xFFF1D8));  // muzzle
  r.Fill(Polygon({{0.44f, 0.6f}, {0.56f, 0.6f}, {0.5f, 0.66f}}), Hex(0x4A2A1A));  // nose
  r.Fill(Ellipse({0.41f, 0.5f}, {0.035f, 0.045f}), Hex(0x2A1A10));
  r.Fill(Ellipse({0.59f, 0.5f}, {0.035f, 0.045f}), Hex(0x2A1A10));
  // Both glints are shifted the same way, up and to the right, rather than mirrored, as if lit by
  // one light.
  r.Fill(Circle({0.415f, 0.49f}, 0.012f), kWhite);
  r.Fill(Circle({0.595f, 0.49f}, 0.012f), kWhite);
}

void PaintCard(Raster& r) {
  auto outer = Box({0.5f, 0.5f}, {0.44f, 0.46f}, 0.1f);
  r.Shadow(outer, {0, 0.02f}, 0.03f, 0.4f);
  r.Fill(outer, Gradient({0, 0}, kGoldLight, {0, 1}, kGoldDark));
  // The pale centre is the outer shape shrunk by 0.04, which leaves a gold rim about 5 pixels
  // wide.
  r.Fill(Grow(outer, -0.04f), Gradient({0, 0}, Hex(0xFFFFFF), {0, 1}, Hex(0xD9D2C4)));
}

void PaintJoystickBase(Raster& r) {
  r.Fill(Circle({0.5f, 0.5f}, 0.48f), Hex(0x000000, 0.25f));
  r.Fill(Ring({0.5f, 0.5f}, 0.45f, 0.04f), WithAlpha(kWhite, 0.75f));
  for (int i = 0; i < 4; ++i) {
    float a = static_cast<float>(i) * rt::kPi / 2;
    // d points outward and n is d turned by a quarter. For i = 0 the tip is (0.9, 0.5) and the
    // base corners are (0.82, 0.56) and (0.82, 0.44); the other three are the same triangle
    // rotated.
    Vec2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
    Vec2 tip{0.5f + d.x * 0.4f, 0.5f + d.y * 0.4f};
    Vec2 b0{0.5f + d.x * 0.32f + n.x * 0.06f, 0.5f + d.y * 0.32f + n.y * 0.06f};
    Vec2 b1{0.5f + d.x * 0.32f - n.x * 0.06f, 0.5f + d.y * 0.32f - n.y * 0.06f};
    r.Fill(Polygon({tip, b0, b1}), WithAlpha(kWhite, 0.7f));
  }
}

void PaintJoystickHandle(Raster& r) {
  r.Shadow(Circle({0.5f, 0.5f}, 0.42f), {0, 0.03f}, 0.04f, 0.4f);
  r.Fill(Circle({0.5f, 0.5f}, 0.42f), Gradient({0, 0.1f}, Hex(0xFFFFFF, 0.95f), {0, 0.9f}, Hex(0xC9C2B8, 0.95f)));
  r.Fill(Ellipse({0.5f, 0.32f}, {0.24f, 0.1f}), WithAlpha(kWhite, 0.5f));
}

void PaintMarker(Raster& r) {
  // Centred at y 0.42 rather than 0.5 to leave room for the pointer, which reaches down to 0.98.
  r.Fill(Ring({0.5f, 0.42f}, 0.3f, 0.06f), Hex(0xFF4136));
  for (int i = 0; i < 4; ++i) {
    // The extra 45 degrees puts the four strokes on the diagonals, where they cross the ring from
    // 0.18 to 0.38 out.
    float a = static_cast<float>(i) * rt::kPi / 2 + rt::kPi / 4;
    Vec2 d{std::cos(a), std::sin(a)};
    r.Fill(Segment({0.5f + d.x * 0.18f, 0.42f + d.y * 0.18f}, {0.5f + d.x * 0.38f, 0.42f + d.y * 0.38f}, 0.035f),
           Hex(0xFF4136));
  }
  r.Fill(Polygon({{0.38f, 0.84f}, {0.62f, 0.84f}, {0.5f, 0.98f}}), Hex(0xFF4136));
  r.Fill(Circle({0.5f, 0.42f}, 0.06f), Hex(0xFFD0CC));
}

void PaintArrow(Raster& r) {
  // Points up. The corner at (0.5, 0.7) is pulled inward and makes the notch in the tail.
  r.Fill(Polygon({{0.5f, 0.06f}, {0.88f, 0.9f}, {0.5f, 0.7f}, {0.12f, 0.9f}}), kWhite);
}

// Points right (+x): turned by an edge's angle it points out of that edge.
void PaintMarkArrow(Raster& r) {
  const auto head = Polygon({{0.94f, 0.5f}, {0.16f, 0.1f}, {0.4f, 0.5f}, {0.16f, 0.9f}});
  r.Shadow(head, {0, 0.03f}, 0.04f, 0.45f);
  r.Fill(head, kWhite);
}

void PaintFlag(Raster& r) {
  r.Fill(Box({0.28f, 0.52f}, {0.03f, 0.42f}), Hex(0x6B4A2B));
  // The cloth starts at x 0.31, the pole's right edge.
  r.Fill(Polygon({{0.31f, 0.12f}, {0.86f, 0.26f}, {0.31f, 0.44f}}), kWhite);
}

void PaintMinimapFrame(Raster& r) {
  // Two rings and no disc: the middle stays clear for the map.
  r.Fill(Ring({0.5f, 0.5f}, 0.47f, 0.05f), Hex(0xF3D9A4));
  r.Fill(Ring({0.5f, 0.5f}, 0.44f, 0.015f), Hex(0x5A3A1E));
}

// Clear in the middle, darkening smoothly toward the edges; the game tints it.
// Warm light behind a prize: a soft core and twelve faint rays fading out.
void PaintGlow(Raster& r) {
  // The box covers the whole sprite, so the visible shape comes entirely from the alpha the paint
  // function returns.
  r.Fill(Box({0.5f, 0.5f}, {0.5f, 0.5f}), [](Vec2 p) {
    const float dx = p.x - 0.5f, dy = p.y - 0.5f;
    // 0 at the centre and 1 at the middle of a side. Both terms below fade to zero at 1, so the
    // corners stay clear and the square never shows.
    const float d = std::sqrt(dx * dx + dy * dy) / 0.5f;
    const float core = 1.0f - rt::SmoothStep(0.0f, 1.0f, d);
    // The cosine peaks twelve times per turn, once every 30 degrees; squaring it below narrows the
    // rays.
    const float rays = 0.5f + 0.5f * std::cos(12.0f * std::atan2(dy, dx));
    const float a = core * core * 0.7f + rays * rays * (1.0f - rt::SmoothStep(0.15f, 1.0f, d)) * 0.35f;
    // Near the centre on a ray the sum approaches 0.7 + 0.35 = 1.05, hence the cap.
    return Color{1.0f, 0.85f, 0.45f, std::min(1.0f, a)};
  });
}

void PaintVignette(Raster& r) {
  r.Fill(Box({0.5f, 0.5f}, {0.5f, 0.5f}), [](Vec2 p) {
    float dx = (p.x - 0.5f) / 0.5f, dy = (p.y - 0.5f) / 0.5f;
    float d = std::sqrt(dx * dx + dy * dy);
    // Clear up to d 0.45 and full from 1.25. The middle of a side, d 1, gives 0.6875, which
    // smooths to about 0.77 and ends as alpha 0.65; a corner, d 1.41, is past the end and gets the
    // full 0.85.
    float a = rt::SmoothStep(0.0f, 1.0f, rt::InverseLerp(0.45f, 1.25f, d));
    return Color{0, 0, 0, a * 0.85f};
  });
}

void PaintShield(Raster& r) {
  auto s = Polygon({{0.5f, 0.08f}, {0.86f, 0.2f}, {0.8f, 0.6f}, {0.5f, 0.92f}, {0.2f, 0.6f}, {0.14f, 0.2f}});
  r.Fill(s, kWhite);
}

void PaintAttackStat(Raster& r) {
  // Blade, guard and grip are separate fills that touch or overlap, so they read as one sword.
  r.Fill(Polygon({{0.5f, 0.06f}, {0.58f, 0.16f}, {0.58f, 0.64f}, {0.42f, 0.64f}, {0.42f, 0.16f}}), kWhite);
  r.Fill(Box({0.5f, 0.68f}, {0.22f, 0.04f}), kWhite);
  r.Fill(Box({0.5f, 0.82f}, {0.05f, 0.12f}), kWhite);
}

void PaintSpeedStat(Raster& r) {
  // The upper half of a ring as a dial. The hub comes last and covers the needle's inner end.
  r.Fill(Arc({0.5f, 0.6f}, 0.34f, 0.09f, rt::kPi, 2 * rt::kPi), kWhite);
  r.Fill(Segment({0.5f, 0.6f}, {0.72f, 0.36f}, 0.05f), kWhite);
  r.Fill(Circle({0.5f, 0.6f}, 0.07f), kWhite);
}

}  // namespace

// The table is built on the first call and kept for the rest of the program, so the returned
// reference stays valid. Its order is also the order in which the atlas packs the sprites.
const std::vector<SpriteDef>& SpriteDefs() {
  static const std::vector<SpriteDef> defs = [] {
    std::vector<SpriteDef> d;
    // border is in sprite pixels, and 0 means no nine-slicing. Names have to be unique: the atlas
    // stores sprites by name, so a repeat would replace the earlier rectangle.
    auto add = [&](std::string name, std::function<void(Raster&)> fn, float border = 0, int w = 128, int h = 128) {
      d.push_back({std::move(name), w, h, border, std::move(fn)});
    };
    add("Panel", PaintPanel, 30);
    add("PanelDark", PaintPanelDark, 30);
    add("Button", PaintButton, 30);
    add("ButtonPlain", PaintButtonPlain, 30);
    add("Circle", PaintCircle);
    add("Ring", PaintRing);
    add("RoundButton", PaintRoundButton);
    add("RoundPlate", PaintRoundPlate);
    add("Medal", PaintMedal);
    // The height of 48 goes with the painters' coordinates: 48 / 128 = 0.375, and both bars are
    // centred on half of that. Changing the size means changing the shapes too.
    add("Bar", PaintBar, 22, 128, 48);
    add("BarFrame", PaintBarFrame, 22, 128, 48);
    add("Parchment", PaintParchment, 28);
    // Larger than the rest because it is stretched over whole screens.
    add("Scenery", PaintScenery, 0, 512, 512);
    add("Coin", PaintCoin);
    add("Gem", PaintGem);
    add("Xp", PaintXp);
    add("Star", PaintStar);
    add("StarEmpty", PaintStarEmpty);
    add("Lock", PaintLock);
    add("Heart", PaintHeart);
    add("Bolt", PaintBolt);
    add("Claw", PaintClaw);
    add("Fire", PaintFire);
    add("Jump", PaintJump);
    add("Fly", PaintFly);
    add("Hunt", PaintHunt);
    add("Eat", PaintEat);
    add("Drink", PaintDrink);
    add("Pause", PaintPause);
    add("Play", PaintPlay);
    add("Home", PaintHome);
    add("Restart", PaintRestart);
    add("Next", PaintNext);
    add("Close", PaintClose);
    add("Check", PaintCheck);
    add("Settings", PaintSettings);
    add("Video", PaintVideo);
    add("Chest", PaintChest);
    add("Trophy", PaintTrophy);
    add("Scroll", PaintScroll);
    add("Cart", PaintCart);
    add("Paw", PaintPaw);
    add("Card", PaintCard, 24);
    add("JoystickBase", PaintJoystickBase);
    add("JoystickHandle", PaintJoystickHandle);
    add("Marker", PaintMarker);
    add("Arrow", PaintArrow);
    add("MarkArrow", PaintMarkArrow);
    add("Flag", PaintFlag);
    add("MinimapFrame", PaintMinimapFrame);
    add("Vignette", PaintVignette);
    add("Glow", PaintGlow);
    add("Shield", PaintShield);
    add("AttackStat", PaintAttackStat);
    add("SpeedStat", PaintSpeedStat);
    add("LionFace", [](Raster& r) { PaintLionFace(r, Hex(0xB5651D), Hex(0xE9B35F), {0, 0, 0, 0}); });
    // Avatars: lion faces on coloured discs.
    const uint32_t manes[] = {0xB5651D, 0x5A3A1E, 0xE0A040, 0x8A8A8A, 0x3A2A22, 0xD9783A, 0xF2D9A0, 0x7A3A1A};
    const uint32_t furs[] = {0xE9B35F, 0xD9A25A, 0xF5D28E, 0xE8E0D0, 0xC98F4F, 0xEFC07A, 0xFFF4DA, 0xD8A060};
    const uint32_t bgs[] = {0x3C8DBC, 0x6DBE45, 0xE8772E, 0x9B59B6, 0xD9534F, 0x1ABC9C, 0x34495E, 0xF1C40F};
    // Index i picks one mane, fur and disc colour, so the three arrays must keep at least eight
    // entries. The closure copies the arrays and i, which it needs because it runs long after
    // these locals are gone.
    for (int i = 0; i < 8; ++i)
      add("Avatar" + std::to_string(i), [=](Raster& r) { PaintLionFace(r, Hex(manes[i]), Hex(furs[i]), Hex(bgs[i])); });
    // What a name the atlas does not know draws: loud on purpose.
    add("Missing", [](Raster& r) { r.Fill(sdf::Box({0.5f, 0.5f}, {0.5f, 0.5f}), Hex(0xFF00FF)); }, 0, 16, 16);
    return d;
  }();
  return defs;
}

}  // namespace app
