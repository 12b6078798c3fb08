/*
 * Holds one process-wide window size, 1080 by 1920 until SetSize replaces it.
 */
#include "engine/platform/Screen.h"

#include <algorithm>

namespace engine {
namespace {
Vec2 g_size{1080, 1920};
}

Vec2 Screen::size() { return g_size; }

void Screen::SetSize(Vec2 pixels) { g_size = {std::max(1.0f, pixels.x), std::max(1.0f, pixels.y)}; }

}  // namespace engine
