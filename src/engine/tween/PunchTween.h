#pragma once
// A punch: the value is knocked by `strength` and swings back and forth around where it was, each
// swing smaller than the last, ending exactly where it started. `vibrations` counts swings per
// second of punch (at least one out-and-back), so a 0.2 s punch with 10 vibrations is one pop;
// `elasticity` (0 to 1) is how far the back swings go past the start compared with the forward
// ones. The ease shapes each swing.
#include <functional>
#include <vector>

#include "engine/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class PunchTween : public Tween {
public:
    PunchTween(Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 strength,
               float duration, int vibrations, float elasticity);

    // Offset from the start value at raw progress f in [0, 1], eased swing by swing.
    Vec3 OffsetAt(float f) const;

protected:
    void OnStart() override { origin_ = get_(); }
    void Render(int64_t cycle, float f) override;

private:
    std::function<Vec3()> get_;
    std::function<void(Vec3)> set_;
    Vec3 origin_;
    std::vector<Vec3> swings_;   // offset reached at the end of each swing; the last is zero
    std::vector<float> ends_;    // progress at which each swing ends; the last is 1
};

}  // namespace engine
