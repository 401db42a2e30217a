// A baked font atlas (DejaVu Sans Bold, Latin-1) and the layout of labels into glyph quads.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/ui/CanvasRect.h"
#include "platform/ui/Text.h"

namespace Brisela::Platform::Gl {

struct GlyphQuad {
    glm::vec2 min, max;      // canvas units, y up
    glm::vec2 uvMin, uvMax;  // atlas coordinates, v down
};

class Font {
public:
    static constexpr int kAtlasSize = 1024;
    static constexpr float kBakeHeight = 64;

    // False when no font file could be read; the atlas is then empty.
    bool Load();
    const std::vector<unsigned char>& atlas() const { return _atlas; }

    // Glyph quads of `text` at `fontSize` laid out in `rect` by `alignment`, wrapped at spaces.
    std::vector<GlyphQuad> Layout(const std::string& text, float fontSize, const CanvasRect& rect,
                                  TextAlignment alignment) const;

private:
    float Advance(const std::u32string& line) const;

    std::vector<unsigned char> _atlas;
    std::vector<unsigned char> _chars;  // stbtt_bakedchar array, kept opaque here
    float _ascent = 0, _lineHeight = 0;
};

}  // namespace Brisela::Platform::Gl
