/*
 * Keeps a tree of local positions, rotations and scales and derives world values from it. A local
 * setter marks the transform and its descendants dirty, and the world matrix is rebuilt on the
 * next read, ancestors first. World setters convert into the parent's space and end in the local
 * setters. Changes of parent or order bump the SceneChanges hierarchy count, and the scene's root
 * list is reached through the owner.
 */
#include "engine/Transform.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/SceneChanges.h"

namespace engine {

void Transform::MarkDirty() {
    // This holds because reading a child's matrix brings its ancestors up to date first, so a
    // clean transform does not sit under a dirty one.
    if (dirty_) return;  // children of a dirty transform are dirty already
    dirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    dirty_ = false;  // force propagation to children
    MarkDirty();
}

void Transform::SetLocalRotation(Quat q) {
    localRotation_ = q.Normalized();
    dirty_ = false;
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    dirty_ = false;
    MarkDirty();
}

const Mat4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        dirty_ = false;
    }
    return world_;
}

Vec3 Transform::position() const {
    const Mat4& m = localToWorldMatrix();
    return {m.m[12], m.m[13], m.m[14]};
}

Quat Transform::rotation() const {
    return parent_ ? (parent_->rotation() * localRotation_).Normalized() : localRotation_;
}

Vec3 Transform::lossyScale() const {
    // Multiplies per axis and ignores rotation, so it is only approximate when a rotated child
    // sits under an unevenly scaled parent.
    return parent_ ? Vec3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(Vec3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quat q) {
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q);
}

void Transform::LookAt(Vec3 target, Vec3 up) {
    const Vec3 f = (target - position()).Normalized();
    if (f.Length() < 1e-6f) return;
    Vec3 r = Vec3::Cross(up, f).Normalized();
    // Happens when `up` is parallel to the view: looking along (0,1,0) with the default up gives r
    // = (1,0,0) and u = (0,0,-1).
    if (r.Length() < 1e-6f) r = Vec3::Right();
    const Vec3 u = Vec3::Cross(f, r);
    // Rotation matrix with columns r, u, f to a quaternion.
    const float m00 = r.x, m11 = u.y, m22 = f.z, tr = m00 + m11 + m22;
    Quat q;
    // The branches pick a quaternion component large enough to divide by. Looking along (0,0,-1)
    // gives a trace of -1 with m11 = 1, so the m11 branch runs with s = 4 and yields (0,1,0,0), a
    // half turn about y.
    if (tr > 0) {
        float s = std::sqrt(tr + 1.0f) * 2;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    SetRotation(q.Normalized());
}

void Transform::DetachFromParent() {
    // Leaves the cached matrix as it was and puts the transform in no new list; SetParent does
    // both afterwards.
    SceneChanges::HierarchyChanged();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
        parent_ = nullptr;
    } else if (owner_) {
        owner_->RemoveFromSceneRoots();
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == this || (parent && parent->IsChildOf(this))) return;  // would make a cycle
    // World values and the active state depend on the old parent, so they are read before
    // detaching.
    const Vec3 wp = position();
    const Quat wr = rotation();
    const Vec3 ws = lossyScale();
    const bool wasActive = owner_->activeInHierarchy();
    DetachFromParent();
    SceneChanges::HierarchyChanged();
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        owner_->scene_ = parent->owner_->scene_;
    } else {
        owner_->AddToSceneRoots();
    }
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        const Vec3 ps = parent ? parent->lossyScale() : Vec3::One();
        // World scale 2 under parent scale 4 gives local 0.5. A parent scale near zero cannot be
        // divided out, so the world scale is then used as the local one.
        auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
        SetLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
    } else {
        dirty_ = false;
        MarkDirty();
    }
    owner_->OnHierarchyActivationChanged(wasActive);
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* sib = nullptr;
    if (parent_) {
        sib = &parent_->children_;
    } else if (owner_) {
        return owner_->RootSiblingIndex();
    }
    auto it = std::find(sib->begin(), sib->end(), this);
    return static_cast<int>(it - sib->begin());
}

void Transform::SetSiblingIndex(int index) {
    SceneChanges::HierarchyChanged();
    if (!parent_) {
        owner_->SetRootSiblingIndex(index);
        return;
    }
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The index counts positions after the removal: moving A of A, B, C to 1 gives B, A, C.
    // Clamping puts SetAsLastSibling's huge index at the end.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform* ancestor) const {
    // The walk starts at this transform, so a transform counts as its own child.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        // The first sibling with the name is taken, with no going back if a later part is missing
        // under it. An empty path yields this transform itself.
        for (Transform* c : cur->children_)
            if (c->owner_->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

}  // namespace engine
