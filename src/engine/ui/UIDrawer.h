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

    // The draw calls for a 2D layer of `targetCanvasSize` canvas units. A graphic that covers the
    // whole layer opaquely (unclipped, unturned, no fill cut, its colour and picture fully opaque)
    // hides everything drawn before it: the list then starts with it, and `coversLayer` says so.
    // What lies under the graphic that covered the frame before is not even turned into commands
    // while it still covers.
    struct Layer {
        std::vector<Command> commands;
        bool coversLayer = false;
    };
    static Layer BuildLayer(Vec2 targetCanvasSize);
    static std::vector<Command> Build(Vec2 targetCanvasSize) { return BuildLayer(targetCanvasSize).commands; }
    // Hands the commands to the renderer (between its BeginFrame and EndFrame).
    static void Submit(Renderer& renderer, const std::vector<Command>& commands);
    static void Draw(Renderer& renderer);

    // Font of texts that name none; without one, the default font is loaded on first use.
    static void SetDefaultFont(std::shared_ptr<Font> font);
};

}  // namespace engine
