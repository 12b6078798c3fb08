/*
 * Breaks UTF-8 text into lines and places each glyph on its baseline, or only measures the block.
 * The font works in whole raster pixels, so line widths are summed in those and multiplied by 1 /
 * pixelScale to get back to the caller's units. Measure and Layout share PixelSize and BreakLines,
 * so equal text, size, scale and wrap width break at the same places in both. Placed glyphs point
 * at the font's own glyph objects, so they depend on the font keeping them.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/Utf8.h"

namespace engine {

namespace {

// Kerns only pairs inside [begin, end), so a line's first character is not kerned against the one
// before the break.
float SegmentWidth(Font& font, const std::u32string& text, size_t begin, size_t end, int px) {
    float w = 0;
    for (size_t i = begin; i < end; ++i) {
        if (i > begin) w += font.Kerning(text[i - 1], text[i], px);
        w += font.GetGlyph(text[i], px).advance;
    }
    return w;
}

}  // namespace

int TextLayout::PixelSize(float size, float pixelScale) {
    const float px = std::round(size * pixelScale);
    // The finite test comes before the cast because converting NaN or infinity to int is
    // undefined; such sizes become 1 pixel.
    return std::clamp(std::isfinite(px) ? static_cast<int>(px) : 1, 1, Font::kMaxPixelSize);
}

std::vector<TextLayout::Line> TextLayout::BreakLines(Font& font, const std::u32string& text, int px,
                                                     float unitsPerPixel, float maxWidth) {
    std::vector<Line> lines;
    const float limit = maxWidth > 0 ? maxWidth / unitsPerPixel : 0;  // in raster pixels
    size_t begin = 0;
    size_t lastSpace = std::u32string::npos;
    float width = 0;
    // Runs one step past the end to close the last line, so even empty text gives one line, and
    // "a\n" gives [0,1) and an empty [2,2).
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == U'\n') {
            lines.push_back({begin, i, SegmentWidth(font, text, begin, i, px)});
            begin = i + 1;
            lastSpace = std::u32string::npos;
            width = 0;
            continue;
        }
        const char32_t c = text[i];
        const float add = (i > begin ? font.Kerning(text[i - 1], c, px) : 0) + font.GetGlyph(c, px).advance;
        // A space never forces a break, and i > begin leaves at least one character on each
        // wrapped line. With advances of 10, no kerning and limit 50, "aaa bbb" overflows at i =
        // 5: the line is [0,3), the space is dropped and the next begins at 4.
        if (limit > 0 && c != U' ' && width + add > limit && i > begin) {
            if (lastSpace != std::u32string::npos) {
                lines.push_back({begin, lastSpace, SegmentWidth(font, text, begin, lastSpace, px)});
                begin = lastSpace + 1;
            } else {
                lines.push_back({begin, i, SegmentWidth(font, text, begin, i, px)});
                begin = i;
            }
            lastSpace = std::u32string::npos;
            // Includes character i, already moved to the new line, because the loop goes on at i +
            // 1.
            width = SegmentWidth(font, text, begin, i + 1, px);
            continue;
        }
        if (c == U' ') lastSpace = i;
        width += add;
    }
    return lines;
}

Vec2 TextLayout::Measure(Font& font, std::string_view text, float size, float pixelScale, float maxWidth,
                         float lineSpacing) {
    if (text.empty() || pixelScale <= 0) return {};
    const int px = PixelSize(size, pixelScale);
    const float k = 1.0f / pixelScale;
    const std::u32string decoded = Utf8::Decode(text);
    const auto lines = BreakLines(font, decoded, px, k, maxWidth);
    float widest = 0;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    const Font::Metrics m = font.GetMetrics(px);
    // Line spacing stretches only the steps between baselines, so a single line ignores it.
    const float height = (static_cast<float>(lines.size()) - 1) * m.lineHeight * lineSpacing + (m.ascender - m.descender);
    return {widest * k, height * k};
}

std::vector<TextLayout::PlacedGlyph> TextLayout::Layout(Font& font, std::string_view text, const Rect& rect,
                                                        const TextStyle& style, float pixelScale, Rect* bounds) {
    std::vector<PlacedGlyph> out;
    if (bounds) *bounds = {rect.x, rect.y, 0, 0};
    if (text.empty() || pixelScale <= 0) return out;
    const int px = PixelSize(style.size, pixelScale);
    const float k = 1.0f / pixelScale;
    const std::u32string decoded = Utf8::Decode(text);
    const auto lines = BreakLines(font, decoded, px, k, style.wrap ? rect.width : 0);
    const Font::Metrics m = font.GetMetrics(px);
    const float advanceY = m.lineHeight * style.lineSpacing * k;
    const float blockH = (static_cast<float>(lines.size()) - 1) * advanceY + (m.ascender - m.descender) * k;

    float top = rect.y;
    // A block taller than the box gives a negative offset and sticks out equally above and below:
    // height 40, block 60 starts 10 above.
    if (style.verticalAlign == VerticalAlign::Middle) top = rect.y + (rect.height - blockH) * 0.5f;
    if (style.verticalAlign == VerticalAlign::Bottom) top = rect.Bottom() - blockH;

    float left = rect.Right(), right = rect.x;
    out.reserve(decoded.size());
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        const float w = line.width * k;
        float x = rect.x;
        if (style.align == HorizontalAlign::Center) x = rect.x + (rect.width - w) * 0.5f;
        if (style.align == HorizontalAlign::Right) x = rect.Right() - w;
        left = std::min(left, x);
        right = std::max(right, x + w);
        const float baseline = top + m.ascender * k + static_cast<float>(li) * advanceY;
        float pen = x;
        for (size_t i = line.begin; i < line.end; ++i) {
            const char32_t c = decoded[i];
            // Must add up as SegmentWidth does, or centred and right-aligned lines would miss
            // their edges.
            if (i > line.begin) pen += font.Kerning(decoded[i - 1], c, px) * k;
            const Font::Glyph& g = font.GetGlyph(c, px);
            // Glyphs without pixels only move the pen, so the result can be shorter than the text.
            if (g.HasPixels()) out.push_back({&g, c, {pen, baseline}});
            pen += g.advance * k;
        }
    }
    if (bounds) *bounds = {left, top, std::max(0.0f, right - left), blockH};
    return out;
}

}  // namespace engine
