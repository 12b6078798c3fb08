/*
 * Plays one clip at a time, chosen by the hash of a trigger name. SetTrigger only records the
 * hash; the next Update consumes it, looks up the target transforms and writes the pose at time 0.
 * Later updates advance time_ and pass it to Sample, which writes each track's curve value into
 * one axis of its target. A binding's targets and euler run parallel to its clip's tracks.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {

int Animator::StringToHash(std::string_view name) {
    // FNV-1a, 32 bits.
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::AddTrigger(std::string_view trigger, AnimationClip clip) {
    const int hash = StringToHash(trigger);
    // A trigger bound again gets the new clip in the same slot, so playing_ stays a valid index.
    // Its targets are null until the trigger fires, and Sample skips null targets.
    for (Binding& b : bindings_)
        if (b.hash == hash) {
            b.clip = std::move(clip);
            b.targets.assign(b.clip.tracks.size(), nullptr);
            b.euler.assign(b.clip.tracks.size(), Vec3{});
            return;
        }
    Binding b{hash, std::move(clip), {}, {}};
    b.targets.assign(b.clip.tracks.size(), nullptr);
    b.euler.assign(b.clip.tracks.size(), Vec3{});
    bindings_.push_back(std::move(b));
}

void Animator::SetTrigger(int hash) {
    // There is one pending slot, so of several triggers set between two updates the last wins.
    pending_ = hash;
    hasPending_ = true;
}

void Animator::ResetTrigger(int hash) {
    if (hasPending_ && pending_ == hash) hasPending_ = false;
}

const AnimationClip* Animator::currentClip() const {
    return playing_ >= 0 ? &bindings_[static_cast<size_t>(playing_)].clip : nullptr;
}

void Animator::Sample(Binding& b, float t) {
    for (size_t i = 0; i < b.clip.tracks.size(); ++i) {
        Transform* target = b.targets[i];
        if (!target) continue;
        const AnimationTrack& track = b.clip.tracks[i];
        const float v = track.curve.Evaluate(t);
        const int axis = track.axis < 0 ? 0 : (track.axis > 2 ? 2 : track.axis);
        switch (track.channel) {
            case AnimationTrack::Channel::LocalPosition: {
                Vec3 p = target->localPosition();
                p[axis] = v;
                target->SetLocalPosition(p);
                break;
            }
            case AnimationTrack::Channel::LocalEuler: {
                // Euler angles read back from a rotation are not unique: keep the ones the clip
                // writes, so that other axes do not flip.
                for (size_t j = 0; j < b.targets.size(); ++j)
                    if (b.targets[j] == target) b.euler[j][axis] = v;
                // The value went into the copy of every track sharing this target, so a y track's
                // write also carries the x that an earlier track has just set.
                target->SetLocalEulerAngles(b.euler[i]);
                break;
            }
            case AnimationTrack::Channel::LocalScale: {
                Vec3 s = target->localScale();
                s[axis] = v;
                target->SetLocalScale(s);
                break;
            }
        }
    }
}

void Animator::Update() {
    if (hasPending_) {
        // Cleared before the search: an unknown hash is dropped and the clip already playing
        // carries on below.
        hasPending_ = false;
        for (size_t i = 0; i < bindings_.size(); ++i) {
            Binding& b = bindings_[i];
            if (b.hash != pending_) continue;
            for (size_t k = 0; k < b.clip.tracks.size(); ++k) {
                const std::string& path = b.clip.tracks[k].path;
                // Paths are looked up at each start, so a clip follows changes in the hierarchy
                // made between plays. A path that finds nothing leaves its track without effect.
                b.targets[k] = path.empty() ? transform() : transform()->Find(path);
                if (b.targets[k]) b.euler[k] = b.targets[k]->localEulerAngles();
            }
            playing_ = static_cast<int>(i);
            time_ = 0;
            Sample(b, 0);
            return;
        }
    }
    if (playing_ < 0) return;
    Binding& b = bindings_[static_cast<size_t>(playing_)];
    time_ += unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (time_ >= b.clip.length) {
        if (b.clip.loop && b.clip.length > 0) {
            // Keeps the overshoot so that loops do not drift: time 2.3 in a clip of length 2 goes
            // on at 0.3.
            time_ = std::fmod(time_, b.clip.length);
        } else {
            // The frame may step past the end, so the last pose is sampled at exactly the clip's
            // length.
            Sample(b, b.clip.length);
            playing_ = -1;
            return;
        }
    }
    Sample(b, time_);
}

}  // namespace engine
