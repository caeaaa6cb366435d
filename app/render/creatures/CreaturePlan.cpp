/*
 * Turns a creature's size, colours, build and species into the measurements and feature switches
 * of its body. PlanFor first lets MaterialTint recolour the look, then fills a baseline and walks
 * a chain of build words in which the first match wins; species words refine the chosen plan.
 * Lengths are mostly fractions of the size, so one plan serves animals of different scale. Later
 * assignments overwrite earlier ones, so the order of baseline, shared hoofed defaults, build and
 * species has to hold.
 */
#include "render/creatures/CreaturePlan.h"

#include <algorithm>
#include <cctype>

namespace app {

namespace {

// Lowers copies of both strings, so letter case does not matter, and matches anywhere inside the
// haystack: "FamilyCub" contains "Cub". An empty haystack matches none of the words used here.
bool Has(const std::string& haystack, const char* needle) {
  std::string h = haystack, n = needle;
  std::transform(h.begin(), h.end(), h.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return h.find(n) != std::string::npos;
}

Rgba8 Darker(Rgba8 c, float f) { return Shade(c, f); }

}  // namespace

// Writes to the two colours only on a match, which lets a caller ignore the result. Words match as
// substrings: "WingsMat_Gold" finds "gold" and sets primary to (235, 180, 60), while "LionMat2"
// finds nothing.
bool MaterialTint(const std::string& m, Rgba8& primary, Rgba8& secondary) {
  struct Tint {
    const char* word;
    Rgba8 primary, secondary;
  };
  static const Tint tints[] = {
      {"snow", Rgb(240, 236, 226), Rgb(200, 190, 170)},  {"white", Rgb(240, 236, 226), Rgb(205, 195, 175)},
      {"gold", Rgb(235, 180, 60), Rgb(170, 100, 30)},    {"black", Rgb(60, 52, 48), Rgb(25, 20, 18)},
      {"shadow", Rgb(70, 60, 70), Rgb(30, 24, 34)},      {"dark", Rgb(110, 80, 55), Rgb(50, 32, 20)},
      {"red", Rgb(190, 90, 50), Rgb(110, 40, 20)},       {"fire", Rgb(220, 110, 40), Rgb(140, 40, 15)},
      {"blue", Rgb(90, 130, 190), Rgb(40, 60, 120)},     {"ice", Rgb(170, 210, 235), Rgb(90, 140, 190)},
      {"green", Rgb(110, 160, 80), Rgb(50, 90, 40)},     {"purple", Rgb(140, 90, 170), Rgb(70, 40, 100)},
      {"silver", Rgb(190, 190, 195), Rgb(120, 120, 130)}, {"sand", Rgb(220, 190, 130), Rgb(160, 120, 70)},
      {"ghost", Rgb(210, 220, 230), Rgb(150, 160, 180)},  {"royal", Rgb(215, 165, 70), Rgb(120, 50, 110)},
  };
  // Table order settles a name that holds two of the words: "BlackGold" turns gold, because that
  // row comes before black.
  for (const Tint& t : tints)
    if (Has(m, t.word)) {
      primary = t.primary;
      secondary = t.secondary;
      return true;
    }
  return false;
}

CreaturePlan PlanFor(const CreatureShape& shape) {
  CreaturePlan p;
  // A zero or negative size is raised to a small minimum, so the lengths and radii multiplied from
  // it stay above zero.
  const float L = std::max(shape.size.x, 0.1f), H = std::max(shape.size.y, 0.1f), W = std::max(shape.size.z, 0.05f);
  const std::string& b = shape.build;
  const std::string& sp = shape.species;
  Rgba8 primary = shape.primary, secondary = shape.secondary, accent = shape.accent;
  // Has to run before the colours are copied into the plan. It can replace primary and secondary
  // but not accent, so parts coloured from accent keep the look's own colour.
  MaterialTint(shape.material, primary, secondary);

  p.height = H;
  // The struct gives its colours no initial values, so this block sets every one of them and a
  // branch need name only those that differ.
  p.coat = primary;
  p.belly = secondary;
  p.patternColor = secondary;
  p.hoof = Darker(accent, 0.6f);
  p.paw = primary;
  p.muzzleColor = primary;
  p.nose = Rgb(30, 24, 22);
  p.jawColor = primary;
  p.earColor = primary;
  p.horn = accent;
  p.maneColor = secondary;
  p.tuftColor = secondary;
  p.beardColor = secondary;
  p.scuteColor = Darker(primary, 0.7f);
  p.bodyWidth = W;
  p.bodyLength = L * 0.6f;

  // Defaults suit a medium hoofed animal; each plan adjusts.
  auto hoofed = [&](float legFrac, float bodyFrac, float neckFrac, float pitch) {
    // Writes straight into the plan, including head, tail, ears and hooves. A branch that uses it
    // must call it first, or its own values for those fields would be overwritten.
    p.legLength = H * legFrac;
    p.bodyHeight = H * bodyFrac;
    p.neckLength = H * neckFrac;
    p.neckPitch = pitch;
    // The height term keeps a tall, narrow animal from getting threadlike legs: at W 0.4 and H 1.5
    // the width gives 0.044, so the height's 0.051 is used.
    p.legRadius = std::max(W * 0.11f, H * 0.034f);
    p.headLength = L * 0.2f;
    p.headHeight = p.headLength * 0.45f;
    p.headWidth = std::min(W * 0.5f, p.headLength * 0.5f);
    p.hooves = true;
    p.ears = Ears::Side;
    p.tail = Tail::Tuft;
    p.tailLength = L * 0.3f;
    p.tailRadius = W * 0.035f;
  };

  // Tested ahead of the animal builds, so "wing" anywhere in the build wins. The early return
  // leaves the torso, leg and head fields at their baseline or struct values.
  if (Has(b, "wing")) {
    p.wings = true;
    // The length of the look serves as the span here, with a floor of 1. The chord is the width or
    // half the height, whichever is larger: W 0.3 and H 1 give 0.5.
    p.wingSpan = std::max(L, 1.0f);
    p.wingChord = std::max(W, H * 0.5f);
    p.coat = primary;
    p.maneColor = secondary;
    return p;
  }

  // Only the flag is added; size and colours come from the baseline above.
  if (Has(b, "coinbag") || Has(b, "sack")) {
    p.sack = true;
    return p;
  }

  // "lion" and "cub" are compared whole and in lower case, while the words passed to Has may sit
  // anywhere in the build and in either case.
  if (Has(b, "feline") || b == "lion" || Has(b, "lioness") || b == "cub") {
    // For a look of 2 by 1.2 by 0.6 this gives legs of 0.552, a torso 0.48 high, a head 0.34 long
    // and a tail of 0.84. Legs and torso take 0.86 of the height, leaving the rest to neck and
    // head.
    p.legLength = H * 0.46f;
    p.bodyHeight = H * 0.4f;
    p.neckLength = H * 0.16f;
    p.neckPitch = 25;
    p.neckThickness = 0.5f;
    p.legRadius = std::max(W * 0.14f, H * 0.05f);
    p.hooves = false;
    p.paw = primary;
    p.headLength = L * 0.17f;
    p.headHeight = p.headLength * 0.75f;
    // The head's height and width derive from its length, so the length must be set first. The
    // width cap matters on broad animals: with L 2 and W 0.6 the limit of 0.272 beats 0.45.
    p.headWidth = std::min(W * 0.75f, p.headLength * 0.8f);
    p.muzzle = 0.35f;
    p.muzzleWidth = 0.65f;
    p.muzzleColor = Mix(primary, secondary, Has(sp, "Tiger") || Has(sp, "Cheetah") ? 0.8f : 0.35f);
    // Copies the blended colour, so it has to follow the muzzle line.
    p.jawColor = p.muzzleColor;
    p.teeth = true;
    p.ears = Ears::Round;
    p.tail = Tail::Thin;
    p.tailLength = L * 0.42f;
    p.tailRadius = W * 0.05f;
    p.tailDroop = 55;
    p.headPitch = 5;
    p.chestScale = 1.08f;
    // Moves height from torso to legs: 0.54 plus 0.33 is 0.87 of H, almost the 0.86 of the other
    // cats, so the animal looks leggier without standing much taller.
    if (Has(sp, "Cheetah")) {
      p.legLength = H * 0.54f;
      p.bodyHeight = H * 0.33f;
      p.legRadius = W * 0.11f;
      p.pattern = Pattern::Spots;
      p.patternColor = accent;
      p.patternScale = 9.0f;
      p.lightBelly = true;
      p.bodyRings = 7;
      p.bodySegments = 12;
      p.tuftColor = accent;
    } else if (Has(sp, "Tiger")) {
      p.pattern = Pattern::Stripes;
      p.patternColor = accent;
      p.patternScale = 3.2f;
      p.lightBelly = true;
      p.bodyRings = 8;
      p.bodySegments = 12;
      p.legSegments = 6;
    } else {
      // Lions: the family's lioness and cub have no mane; a cub is big-headed.
      bool maned = !Has(sp, "Mate") && !Has(sp, "Cub") && !Has(sp, "ess");
      // The species alone decides this, so an empty species gets a mane. "ess" catches a lioness,
      // "Mate" and "Cub" the family members.
      if (maned) {
        p.mane = Mane::Lion;
        p.maneColor = secondary;
      }
      p.tail = Tail::Tuft;
      // Without a mane there is no mane colour to match, so the tuft is a shaded coat colour
      // instead.
      p.tuftColor = maned ? secondary : Darker(primary, 0.6f);
      if (Has(sp, "Cub")) {
        // Scales the three head sizes by the same factor to keep the head's shape, and must follow
        // their assignment above: at L 1 the length goes from 0.17 to about 0.23.
        p.headLength *= 1.35f;
        p.headHeight *= 1.35f;
        p.headWidth *= 1.35f;
        p.legLength = H * 0.42f;
      }
    }
  } else if (Has(b, "canine")) {
    // Written out in full instead of calling hoofed, so fields not named here, such as the neck
    // taper, keep the struct's defaults.
    p.legLength = H * 0.48f;
    p.bodyHeight = H * 0.36f;
    p.neckLength = H * 0.18f;
    p.neckPitch = 30;
    p.neckThickness = 0.45f;
    p.legRadius = std::max(W * 0.12f, H * 0.04f);
    p.hooves = false;
    p.headLength = L * 0.22f;
    p.headHeight = p.headLength * 0.5f;
    p.headWidth = std::min(W * 0.7f, p.headLength * 0.55f);
    p.muzzle = 0.6f;
    p.muzzleWidth = 0.5f;
    p.teeth = true;
    p.ears = Ears::Pointed;
    p.earSize = 1.1f;
    p.tail = Tail::Bushy;
    p.tailLength = L * 0.38f;
    p.tailRadius = W * 0.07f;
    p.tailDroop = 35;
    p.lightBelly = true;
    p.headPitch = 10;
    if (Has(sp, "Fox")) {
      p.earSize = 1.5f;
      p.tuftColor = secondary;
      p.paw = accent;
      p.muzzleColor = primary;
      p.jawColor = secondary;
      // Replaces the 0.38 set for canines in general; the bushy tail kind and its radius stay.
      p.tailLength = L * 0.5f;
    } else if (Has(sp, "Hyena")) {
      p.bodyPitch = -8;  // high shoulders, sloping back
      p.ears = Ears::Round;
      p.pattern = Pattern::Spots;
      p.patternColor = secondary;
      p.patternScale = 7.0f;
      p.bodyRings = 7;
      p.bodySegments = 11;
      p.tail = Tail::Short;
      p.tailLength = L * 0.2f;
      p.tuftColor = secondary;
      p.muzzleColor = accent;
      p.jawColor = accent;
      // The height is worked out again from the shorter head, but the width keeps the value taken
      // from the earlier length of 0.22 L, so the head ends up relatively broader.
      p.headLength = L * 0.2f;
      p.headHeight = p.headLength * 0.6f;
      p.mane = Mane::Short;
      p.maneColor = secondary;
      p.lightBelly = false;
    } else {
      p.tuftColor = secondary;
      p.jawColor = secondary;
    }
  } else if (Has(b, "bovine")) {
    // Legs and torso share the height equally at 0.42 each, for a deep, heavy body.
    hoofed(0.42f, 0.42f, 0.1f, 5);
    p.neckThickness = 0.55f;
    p.headLength = L * 0.2f;
    p.headHeight = p.headLength * 0.6f;
    p.headWidth = std::min(W * 0.55f, p.headLength * 0.7f);
    p.muzzle = 0.4f;
    p.muzzleWidth = 0.85f;
    p.headPitch = 25;
    p.chestScale = 1.1f;
    p.horns = Horns::Bovine;
    p.tuftColor = secondary;
    // Cows get a blotched coat and small horns at scale 0.6. The other bovines stay plain, with
    // horns at 1.6.
    if (Has(sp, "Cow")) {
      p.pattern = Pattern::Blobs;
      p.patternColor = secondary;
      p.patternScale = 2.2f;
      p.hornScale = 0.6f;
      p.muzzleColor = accent;
      p.nose = Darker(accent, 0.8f);
      p.bodyRings = 7;
      p.bodySegments = 12;
    } else {
      p.hornScale = 1.6f;
      p.horn = accent;
      p.earColor = secondary;
    }
  } else if (Has(b, "camel")) {
    // The call turns hooves on and picks a tail and ears, so the camel's soft feet and tiny ears
    // have to be set after it. The head width is not set again and still comes from the 0.2 L
    // head.
    hoofed(0.5f, 0.27f, 0.32f, 35);
    p.hump = 1.0f;
    p.neckThickness = 0.35f;
    p.neckTaper = 0.8f;
    p.headLength = L * 0.17f;
    p.headHeight = p.headLength * 0.5f;
    p.headPitch = 30;
    p.hooves = false;
    p.paw = secondary;
    p.muzzle = 0.5f;
    p.ears = Ears::Tiny;
    p.tail = Tail::Tuft;
    p.tuftColor = accent;
    p.legRadius = W * 0.085f;
  } else if (Has(b, "giraffe")) {
    // The neck is as long as two torso heights: at H 5 the legs are 1.85, the torso 1 and the neck
    // 2.
    hoofed(0.37f, 0.2f, 0.4f, 62);
    p.bodyPitch = -12;
    p.neckThickness = 0.32f;
    p.neckTaper = 0.55f;
    p.neckSegments = 6;
    // These three are fixed lengths, not fractions of L as in the other hoofed plans, so a giraffe
    // of another size keeps the same head.
    p.headLength = 0.62f;
    p.headHeight = 0.24f;
    p.headWidth = 0.22f;
    p.headPitch = 35;
    p.muzzle = 0.5f;
    p.muzzleWidth = 0.6f;
    p.horns = Horns::Ossicones;
    p.horn = secondary;
    p.mane = Mane::Short;
    p.maneColor = accent;
    p.pattern = Pattern::Network;
    p.patternColor = secondary;
    p.patternScale = 3.2f;
    p.bodyRings = 7;
    p.bodySegments = 11;
    p.legRadius = W * 0.08f;
    p.tuftColor = accent;
  } else if (Has(b, "caprine")) {
    hoofed(0.45f, 0.42f, 0.18f, 40);
    p.headLength = L * 0.2f;
    p.headHeight = p.headLength * 0.55f;
    p.headPitch = 30;
    p.tail = Tail::Short;
    p.tailLength = L * 0.12f;
    p.tuftColor = primary;
    // Face, ears and hooves take secondary while coat and belly take primary, which undoes the
    // baseline's secondary belly. Other caprines get horns and a beard in place of wool.
    if (Has(sp, "Sheep")) {
      p.wool = true;
      p.muzzleColor = secondary;
      p.jawColor = secondary;
      p.earColor = secondary;
      p.coat = primary;
      p.legRadius = W * 0.07f;
      p.hoof = secondary;
      // Dark legs and face, white wool.
      p.belly = primary;
    } else {
      p.horns = Horns::Curled;
      p.beard = true;
      p.beardColor = secondary;
      p.muzzleColor = primary;
    }
  } else if (Has(b, "cervine")) {
    // Shares its slender, long-legged build with the antelope plan below; antlers, a slightly
    // shorter head and thicker legs set it apart.
    hoofed(0.55f, 0.3f, 0.28f, 55);
    p.headLength = L * 0.17f;
    p.headHeight = p.headLength * 0.48f;
    p.headPitch = 35;
    p.horns = Horns::Antlers;
    p.tail = Tail::Short;
    p.tailLength = L * 0.1f;
    p.tuftColor = secondary;
    p.lightBelly = true;
    p.legRadius = W * 0.085f;
  } else if (Has(b, "antelope")) {
    hoofed(0.58f, 0.3f, 0.28f, 50);
    p.headLength = L * 0.18f;
    p.headHeight = p.headLength * 0.45f;
    p.headPitch = 35;
    p.horns = Horns::Straight;
    p.tail = Tail::Short;
    p.tailLength = L * 0.1f;
    p.tuftColor = accent;
    p.lightBelly = true;
    p.legRadius = W * 0.075f;
    p.earSize = 1.2f;
  } else if (Has(b, "equine")) {
    hoofed(0.48f, 0.4f, 0.32f, 50);
    p.neckThickness = 0.42f;
    p.headLength = L * 0.26f;
    // A head 0.38 as high as it is long, against 0.45 from hoofed, gives the long, narrow face.
    p.headHeight = p.headLength * 0.38f;
    p.headWidth = std::min(W * 0.45f, p.headLength * 0.4f);
    p.headPitch = 45;
    p.muzzle = 0.55f;
    p.mane = Mane::Strip;
    p.maneColor = secondary;
    p.tuftColor = secondary;
    p.ears = Ears::Pointed;
    p.earSize = 0.8f;
    p.earColor = primary;
    if (Has(sp, "Zebra")) {
      p.pattern = Pattern::Stripes;
      p.patternColor = secondary;
      p.patternScale = 4.5f;
      // Nine rings by twelve segments is the finest torso among these plans, up from the default
      // five by eight; the legs and neck are refined as well.
      p.bodyRings = 9;
      p.bodySegments = 12;
      p.legSegments = 6;
      p.neckSegments = 8;
      p.muzzleColor = Darker(secondary, 1.5f);
    }
  } else if (Has(b, "reptile")) {
    // Low and long: sprawled legs, a flat head with a long jaw, a heavy tail.
    p.bodyLength = L * 0.42f;
    // The lengths nearly add up to the look's own: at L 4 the torso is 1.68, the tail 1.68, the
    // neck 0.16 and the head 0.8, or 4.32 in total.
    p.bodyHeight = H * 0.42f;
    p.legLength = H * 0.28f;
    p.sprawl = true;
    p.legRadius = W * 0.09f;
    p.hooves = false;
    p.paw = Darker(primary, 0.85f);
    p.neckLength = L * 0.04f;
    p.neckPitch = 0;
    p.neckThickness = 0.5f;
    p.neckBaseY = 0.0f;
    p.headLength = L * 0.2f;
    p.headHeight = H * 0.28f;
    p.headWidth = W * 0.55f;
    p.muzzle = 1.2f;
    p.muzzleWidth = 0.6f;
    p.teeth = true;
    p.ears = Ears::Tiny;
    p.earColor = primary;
    p.tail = Tail::Thick;
    p.tailLength = L * 0.42f;
    // Follows the smaller of the torso's width and height. The tail's thickness is then 0.8 of
    // that side, so its root does not stand out beyond the body: W 1 and H 0.8 give a radius of
    // 0.134.
    p.tailRadius = std::min(W, H * 0.42f) * 0.4f;
    p.tailDroop = 4;
    p.tailBaseY = 0.0f;
    p.scutes = true;
    p.scuteColor = Darker(primary, 0.65f);
    p.lightBelly = true;
    p.belly = secondary;
    p.bodyRings = 5;
    p.bodySegments = 10;
    p.jawColor = secondary;
    p.muzzleColor = primary;
    p.nose = Darker(primary, 0.6f);
  } else if (Has(b, "pachyderm")) {
    // One build word covers three quite different bodies, so the species picks among them; an
    // unknown or empty species falls through to the elephant.
    if (Has(sp, "Hippo")) {
      // Round: a barrel on short legs, a huge blunt head.
      p.legLength = H * 0.26f;
      // Torso over legs is 0.6 to 0.26 of the height, the deepest body of these plans.
      p.bodyHeight = H * 0.6f;
      p.bodyLength = L * 0.62f;
      p.bodyWidth = W * 1.0f;
      p.bodyRings = 7;
      p.bodySegments = 12;
      p.legRadius = W * 0.11f;
      p.neckLength = H * 0.08f;
      p.neckPitch = 5;
      p.neckThickness = 0.5f;
      p.headLength = L * 0.26f;
      p.headHeight = H * 0.36f;
      p.headWidth = W * 0.6f;
      p.muzzle = 0.5f;
      p.muzzleWidth = 1.1f;
      p.muzzleColor = Mix(primary, secondary, 0.5f);
      p.jawColor = secondary;
      p.teeth = true;
      p.ears = Ears::Tiny;
      p.tail = Tail::Short;
      p.tailLength = L * 0.08f;
      p.tuftColor = primary;
      p.lightBelly = true;
      p.belly = secondary;
      p.chestScale = 1.05f;
    } else if (Has(sp, "Rhino")) {
      // The only pachyderm that starts from the hoofed defaults; its tail, ears and hooves are
      // then replaced below.
      hoofed(0.34f, 0.46f, 0.08f, -5);
      p.bodyLength = L * 0.6f;
      p.legRadius = W * 0.12f;
      p.neckThickness = 0.6f;
      p.headLength = L * 0.24f;
      p.headHeight = p.headLength * 0.45f;
      p.headWidth = W * 0.42f;
      p.headPitch = 22;
      p.muzzle = 0.55f;
      p.muzzleWidth = 0.75f;
      p.horns = Horns::Nose;
      p.horn = accent;
      p.ears = Ears::Pointed;
      p.earSize = 0.9f;
      p.tail = Tail::Tuft;
      p.tailLength = L * 0.15f;
      p.tuftColor = secondary;
      p.hooves = false;
      p.paw = secondary;
      p.chestScale = 1.08f;
    } else {
      // Elephant: pillar legs, a big head with fan ears, a trunk and tusks.
      p.legLength = H * 0.4f;
      p.bodyHeight = H * 0.4f;
      p.bodyLength = L * 0.6f;
      p.legRadius = W * 0.13f;
      p.legSegments = 7;
      p.hooves = true;
      p.hoof = Mix(primary, accent, 0.45f);
      p.neckLength = H * 0.05f;
      p.neckPitch = 15;
      p.neckThickness = 0.5f;
      p.neckBaseY = 0.3f;
      p.headLength = L * 0.2f;
      // Taken from the height, not from the head's length, so a tall elephant gets a tall head
      // even if it is short in the body.
      p.headHeight = H * 0.3f;
      p.headWidth = W * 0.55f;
      p.headPitch = 5;
      p.muzzle = 0.3f;
      p.muzzleWidth = 0.6f;
      p.trunk = true;
      // Scales with height, as the legs do: at H 3 the trunk is 1.65 long and the legs 1.2.
      p.trunkLength = H * 0.55f;
      p.ears = Ears::Flaps;
      p.earColor = secondary;
      p.horn = accent;
      p.tail = Tail::Tuft;
      p.tailLength = L * 0.2f;
      p.tuftColor = Darker(primary, 0.5f);
      p.bodyRings = 6;
      p.bodySegments = 10;
    }
  } else if (Has(b, "lepor") || Has(b, "rabbit") || Has(sp, "Rabbit")) {
    // The species is accepted too, so a rabbit whose build has no plan of its own still lands
    // here. A build matched further up takes precedence.
    p.legLength = H * 0.25f;
    p.bodyHeight = H * 0.5f;
    p.bodyLength = L * 0.6f;
    p.legRadius = W * 0.12f;
    p.hooves = false;
    p.hops = true;
    p.neckLength = H * 0.05f;
    p.neckPitch = 40;
    p.headLength = L * 0.3f;
    p.headHeight = p.headLength * 0.7f;
    p.headWidth = W * 0.6f;
    p.muzzle = 0.3f;
    p.ears = Ears::Long;
    p.tail = Tail::Short;
    p.tailLength = L * 0.12f;
    // A fixed near-white, so a material tint does not reach the tail.
    p.tuftColor = Rgb(245, 245, 240);
    p.lightBelly = true;
  } else {
    // The fallback for an empty or unknown build: a plain hoofed animal with no horns, mane or
    // pattern.
    hoofed(0.48f, 0.36f, 0.22f, 35);
  }
  return p;
}

}  // namespace app
