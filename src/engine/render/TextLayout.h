#pragma once
// Places the glyphs of a text in a rectangle: lines from '\n' and, when asked, word wrapping;
// horizontal and vertical alignment. Units are the caller's (canvas units); `pixelScale` is how many
// raster pixels one unit covers, so glyphs are rendered sharp at the size they show.
#include <string_view>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/Rect.h"
#include "engine/render/TextStyle.h"

namespace engine {

class TextLayout {
public:
    struct PlacedGlyph {
        const Font::Glyph* glyph;
        char32_t codePoint;
        Vec2 pen;  // pen position on the baseline, in the caller's units
    };

    // The raster size used for a text of `size` units.
    static int PixelSize(float size, float pixelScale);

    // Width of the widest line and height of the block, in the caller's units. maxWidth > 0 wraps.
    static Vec2 Measure(Font& font, std::string_view text, float size, float pixelScale = 1.0f, float maxWidth = 0,
                        float lineSpacing = 1.0f);

    // Glyphs with pixels, positioned in `rect` per the style. `bounds` gets the block's extent.
    static std::vector<PlacedGlyph> Layout(Font& font, std::string_view text, const Rect& rect, const TextStyle& style,
                                           float pixelScale = 1.0f, Rect* bounds = nullptr);

private:
    struct Line {
        size_t begin, end;  // indices into the decoded text
        float width;
    };
    static std::vector<Line> BreakLines(Font& font, const std::u32string& text, int pixelSize, float unitsPerPixel,
                                        float maxWidth);
};

}  // namespace engine
