/*
 * Finds an object's point on the screen: the centre of its RectTransform if it has one, otherwise
 * its position through the current camera, provided the resulting z is positive.
 */
#include "engine/automation/ObjectLocator.h"

#include "engine/GameObject.h"
#include "engine/scene3d/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::optional<Vec2> LocateOnScreen(GameObject* go) {
    if (!go) return std::nullopt;
    if (auto* rt = go->GetComponent<RectTransform>()) return rt->ScreenCenter();
    if (Camera* cam = Camera::Current()) {
        const Vec3 p = cam->WorldToScreenPoint(go->transform()->position());
        if (p.z > 0) return Vec2{p.x, p.y};
    }
    return std::nullopt;
}

}  // namespace engine
