// Font baking with stb_truetype and a small greedy line layout.
#include "platform/render/gl/GlFont.h"

#include <fstream>
#include <iterator>

#include <stb_truetype.h>

namespace Brisela::Platform::Gl {
namespace {

// Together these cover codes 32 to 255; control characters and anything past 255 have no glyph.
constexpr int kFirstChar = 32;
constexpr int kCharCount = 224;  // up to U+00FF

// Turns the lead byte into a count of continuation bytes, then adds six bits for each. The bytes
// C3 A9 give 3, then 3 * 64 + 41 = 233, an e with an acute accent. A sequence cut off by the end
// of the string stops early instead of reading past it.
std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Null for a character outside the baked range. The table must be filled first, which Layout
// ensures by returning early when it is empty.
const stbtt_bakedchar* Glyph(const std::vector<unsigned char>& chars, char32_t c) {
    if (c < kFirstChar || c >= kFirstChar + kCharCount) return nullptr;
    return reinterpret_cast<const stbtt_bakedchar*>(chars.data()) + (c - kFirstChar);
}

}  // namespace

bool Font::Load() {
    for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                             "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
        std::ifstream in(path, std::ios::binary);
        if (!in) continue;
        std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), {});
        stbtt_fontinfo info;
        if (!stbtt_InitFont(&info, ttf.data(), 0)) continue;
        _atlas.assign(kAtlasSize * kAtlasSize, 0);
        _chars.assign(sizeof(stbtt_bakedchar) * kCharCount, 0);
        stbtt_BakeFontBitmap(ttf.data(), 0, kBakeHeight, _atlas.data(), kAtlasSize, kAtlasSize,
                             kFirstChar, kCharCount,
                             reinterpret_cast<stbtt_bakedchar*>(_chars.data()));
        int ascent, descent, gap;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
        float scale = stbtt_ScaleForPixelHeight(&info, kBakeHeight);
        _ascent = static_cast<float>(ascent) * scale;
        // Descent is negative below the baseline, so subtracting it adds to the height: 1900 -
        // (-480) + 0 is 2380 font units before scaling.
        _lineHeight = static_cast<float>(ascent - descent + gap) * scale;
        return true;
    }
    return false;
}

// Sums widths in bake pixels, not canvas units; characters without a glyph add nothing, just as
// Layout skips them.
float Font::Advance(const std::u32string& line) const {
    float x = 0;
    for (char32_t c : line)
        if (auto* g = Glyph(_chars, c)) x += g->xadvance;
    return x;
}

std::vector<GlyphQuad> Font::Layout(const std::string& text, float fontSize,
                                    const CanvasRect& rect, TextAlignment alignment) const {
    std::vector<GlyphQuad> quads;
    if (_chars.empty() || fontSize <= 0) return quads;
    // Wrapping is done in bake pixels. At fontSize 32, s is 0.5, so a rect 300 units wide allows
    // lines of 600.
    float s = fontSize / kBakeHeight;
    float maxWidth = rect.size().x / s;

    // Lines split at newlines, then wrapped greedily at spaces to the rect's width.
    std::vector<std::u32string> lines;
    std::u32string all = DecodeUtf8(text), current, word;
    auto flushWord = [&] {
        std::u32string joined = current.empty() ? word : current + U" " + word;
        // A first word wider than the rect stays on its line, since breaking before it would only
        // leave an empty line.
        if (!current.empty() && Advance(joined) > maxWidth) {
            lines.push_back(current);
            current = word;
        } else {
            current = joined;
        }
        word.clear();
    };
    for (char32_t c : all) {
        if (c == U'\n') {
            flushWord();
            lines.push_back(current);
            current.clear();
        } else if (c == U' ') {
            flushWord();
        } else {
            word.push_back(c);
        }
    }
    flushWord();
    lines.push_back(current);

    // The alignment value is read as row * 3 + column: 5 gives row 1 and column 2, the right edge
    // of the middle row.
    int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    float blockHeight = static_cast<float>(lines.size()) * _lineHeight * s;
    float top = row == 0 ? rect.max.y
              : row == 1 ? rect.center().y + blockHeight * 0.5f
                         : rect.min.y + blockHeight;
    for (size_t i = 0; i < lines.size(); ++i) {
        float width = Advance(lines[i]) * s;
        float left = column == 0 ? rect.min.x
                   : column == 1 ? rect.center().x - width * 0.5f
                                 : rect.max.x - width;
        // Canvas y points up, so the first baseline lies one ascent below the top and later ones
        // go further down.
        float baseline = top - (_ascent + static_cast<float>(i) * _lineHeight) * s;
        float x = 0, y = 0;
        for (char32_t c : lines[i]) {
            if (!Glyph(_chars, c)) continue;
            stbtt_aligned_quad q;
            stbtt_GetBakedQuad(reinterpret_cast<const stbtt_bakedchar*>(_chars.data()),
                               kAtlasSize, kAtlasSize, static_cast<int>(c - kFirstChar), &x, &y,
                               &q, 1);
            // A space has no ink but has already moved x, so skipping its quad keeps the gap.
            if (q.x1 <= q.x0) continue;
            // Baked quads have y pointing down, so the lower edge is y1 and pairs with t1.
            quads.push_back({{left + q.x0 * s, baseline - q.y1 * s},
                             {left + q.x1 * s, baseline - q.y0 * s},
                             {q.s0, q.t1},
                             {q.s1, q.t0}});
        }
    }
    return quads;
}

}  // namespace Brisela::Platform::Gl
