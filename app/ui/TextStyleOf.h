#pragma once
// How a text widget is laid out on screen: its style at a canvas scale and
// the face it is drawn in. The view and the layout report share it, so what
// the report measures is what the player sees.
#include "ui/FontAtlas.h"
#include "ui/TextLayout.h"

namespace rt {
class Text;
}

namespace app {

TextStyle StyleOf(const rt::Text& t, float scale);
const FontFace& FaceOf(const FontAtlas& font, const rt::Text& t, float scale);

}  // namespace app
