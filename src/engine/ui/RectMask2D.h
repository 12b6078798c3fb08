#pragma once
// Clips the drawing of its object's children to its rect, and pointer hits with it: a control
// scrolled out of a list can be neither seen nor pressed.
#include "engine/Behaviour.h"

namespace engine {

class RectMask2D : public Behaviour {};

}  // namespace engine
