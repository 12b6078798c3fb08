#pragma once
// The UI's drawing pass: walks the enabled canvases in order and their visible graphics in drawing
// order, and turns them into the renderer's 2D calls (quads, texts, clip rectangles) in the
// renderer's canvas units (origin top-left, y down). Canvas groups' opacity, masks' clipping,
// rotation and scale of the rects are applied here; nothing in the UI's logic depends on it.
//
// Call Draw between the renderer's BeginFrame and EndFrame, after the engine's frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/render/CanvasQuad.h"
#include "engine/render/Rect.h"
#include "engine/render/TextStyle.h"

namespace engine {

class Font;
class Renderer;
class Text;

class UIDrawer {
public:
    struct Command {
        enum class Kind { Quad, Text, PushClip, PopClip };
        Kind kind = Kind::Quad;
        CanvasQuad quad;                // Quad
        const Text* text = nullptr;     // Text
        std::string string;             // Text
        TextStyle style;                // Text
        Rect rect;                      // Text, PushClip
    };

    // The draw calls for a 2D layer of `targetCanvasSize` canvas units.
    static std::vector<Command> Build(Vec2 targetCanvasSize);
    static void Draw(Renderer& renderer);

    // Font of texts that name none; without one, the default font is loaded on first use.
    static void SetDefaultFont(std::shared_ptr<Font> font);
};

}  // namespace engine
