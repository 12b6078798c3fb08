#pragma once
// Drives the running tweens of one engine: made on first use, it hooks itself into the engine's
// frame after Update and advances every tween by the frame's game time, or its unscaled time for
// tweens that ask for it. It dies with the engine.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/Event.h"

namespace engine {

class Engine;
class Object;
class Transform;
class Tween;

class TweenManager {
public:
    // The manager of the current engine.
    static TweenManager& Current();
    static TweenManager& Of(Engine& engine);

    TweenManager() = default;
    // Whatever still runs ends silently, so that kept handles read it as over.
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Starts driving a new tween. Tweens added while the manager is advancing first step on the
    // next frame.
    void Add(std::shared_ptr<Tween> tween);
    // One frame: every running tween steps once, in the order they were added.
    void Advance(float deltaTime, float unscaledDeltaTime);

    // Kills every running tween that belongs to `target` (a transform's tweens belong to its game
    // object); returns how many.
    int KillAll(const Object* target, bool complete = false);
    int KillAll(const Transform* target, bool complete = false);
    bool IsTweening(const Object* target) const;
    // Running tweens, sequence parts not counted.
    size_t activeCount() const;

private:
    std::vector<std::shared_ptr<Tween>> tweens_;
    std::vector<std::shared_ptr<Tween>> added_;  // while advancing
    bool advancing_ = false;
    Subscription hook_;
};

}  // namespace engine
