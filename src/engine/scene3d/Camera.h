#pragma once
// A perspective camera: field of view, clip planes and clear colour; its view comes from its
// object's Transform (looking along +z). Also the conversions between window pixels and the world.
#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {

class Camera : public Behaviour {
public:
    // The enabled camera tagged "MainCamera", else the first enabled camera; nullptr when none.
    static Camera* Current();

    float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
    float nearClipPlane() const { return near_; }
    float farClipPlane() const { return far_; }
    Color clearColor() const { return clearColor_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    void SetClipPlanes(float nearPlane, float farPlane) {
        near_ = nearPlane;
        far_ = farPlane;
    }
    void SetClearColor(Color c) { clearColor_ = c; }

    // Width over height of the window.
    float aspect() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

    // x, y in window pixels; z the distance in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // x, y in window pixels; z the distance in front of the camera (negative behind it).
    Vec3 WorldToScreenPoint(Vec3 world) const;

    // The world point under a window pixel at `distance` in front of a camera given by its matrices.
    static Vec3 ScreenToWorldPoint(Vec2 screen, float distance, const Mat4& view, const Mat4& projection,
                                   Vec2 screenSize);
    static Vec3 WorldToScreenPoint(Vec3 world, const Mat4& view, const Mat4& projection, Vec2 screenSize);

    void OnEnable() override;
    void OnDisable() override;

private:
    float fieldOfView_ = 60;
    float near_ = 0.3f;
    float far_ = 1000;
    Color clearColor_{0.19f, 0.3f, 0.47f, 1};
};

}  // namespace engine
