#pragma once
// A line or block of text in its rect: size in canvas units, colour, alignment, optional wrapping,
// and an outline or drop shadow. Labels take no pointer hits unless asked to.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/TextStyle.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Font;

class Text : public Graphic {
public:
    Text();

    const std::string& text() const { return text_; }
    // The same string again changes nothing.
    void SetText(std::string text);
    // Changes whenever the string does; no two texts (alive or gone) ever share a revision.
    uint64_t revision() const { return revision_; }
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    HorizontalAlign alignment() const { return align_; }
    VerticalAlign verticalAlignment() const { return verticalAlign_; }
    void SetAlignment(HorizontalAlign h, VerticalAlign v = VerticalAlign::Middle) {
        align_ = h;
        verticalAlign_ = v;
    }
    bool wrap() const { return wrap_; }
    void SetWrap(bool v) { wrap_ = v; }

    bool outline() const { return outline_; }
    void SetOutline(bool on, Color color = Color::Black(), float width = 3) {
        outline_ = on;
        outlineColor_ = color;
        outlineWidth_ = width;
    }
    bool shadow() const { return shadow_; }
    // The offset is in canvas units, y down.
    void SetShadow(bool on, Color color = {0, 0, 0, 0.5f}, Vec2 offset = {3, 3}) {
        shadow_ = on;
        shadowColor_ = color;
        shadowOffset_ = offset;
    }

    // None: the drawing pass's default font.
    const std::shared_ptr<Font>& font() const { return font_; }
    void SetFont(std::shared_ptr<Font> font) { font_ = std::move(font); }

    // How the renderer should draw it, with the groups' opacity applied.
    TextStyle Style(float groupAlpha = 1) const;

private:
    std::string text_;
    uint64_t revision_;
    float fontSize_ = 40;
    HorizontalAlign align_ = HorizontalAlign::Center;
    VerticalAlign verticalAlign_ = VerticalAlign::Middle;
    bool wrap_ = false;
    bool outline_ = false;
    Color outlineColor_ = Color::Black();
    float outlineWidth_ = 3;
    bool shadow_ = false;
    Color shadowColor_{0, 0, 0, 0.5f};
    Vec2 shadowOffset_{3, 3};
    std::shared_ptr<Font> font_;
};

}  // namespace engine
