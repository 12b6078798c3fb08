/*
 * Plays at most one clip at a time. SetTrigger finds the clip by hash and shows its first pose,
 * Update moves elapsed_ on by game time, and End, reached by time or by OnDisable, gives the last
 * pose. They share playing_, where zero means idle.
 */
#include "engine/Animator.h"

#include "engine/Engine.h"

namespace engine {

int32_t Animator::StringToHash(std::string_view name) {
    // FNV-1a over the name's bytes; 0 is kept for "none".
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    const auto v = static_cast<int32_t>(h);
    return v == 0 ? 1 : v;
}

void Animator::AddTriggerClip(std::string_view trigger, float duration, Pose pose) {
    clips_[StringToHash(trigger)] = Clip{duration, std::move(pose)};
}

void Animator::SetTrigger(int32_t hash) {
    auto it = clips_.find(hash);
    if (it == clips_.end()) return;
    playing_ = hash;
    elapsed_ = 0;
    if (it->second.pose) it->second.pose(0);
}

void Animator::Update() {
    if (!playing_) return;
    elapsed_ += Time::deltaTime();
    const Clip& clip = clips_[playing_];
    if (elapsed_ >= clip.duration) {
        End();
        return;
    }
    if (clip.pose) clip.pose(elapsed_);
}

void Animator::OnDisable() {
    if (playing_) End();
}

// playing_ is cleared before the last pose, so a trigger set from inside that pose is kept.
void Animator::End() {
    const Clip& clip = clips_[playing_];
    playing_ = 0;
    if (clip.pose) clip.pose(clip.duration);
}

}  // namespace engine
