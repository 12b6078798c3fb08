/*
 * Takes a submitted frame by raising a counter, reading neither argument.
 */
#include "engine/render/NullRenderer.h"

namespace engine {

void NullRenderer::Submit(const Frame&, FrameStats&) { ++frames_; }

}  // namespace engine
