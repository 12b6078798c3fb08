/*
 * Shows a particle system's particles as UI images, copying size, place, rotation and colour each
 * frame. Images are pooled: the first shown_ of them are active and the rest wait hidden for
 * reuse.
 */
#include "content/ui/UiParticleView.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/scene3d/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace content::ui {

// Grows the pool up to index i on demand; it doesn't shrink.
Image* UiParticleView::Dot(size_t i) {
    while (dots_.size() <= i) {
        RectTransform* r = RectTransform::Create("Particle", transform());
        r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        Image* img = r->gameObject()->AddComponent<Image>();
        img->SetSprite(sprite);
        img->SetRaycastTarget(false);
        dots_.push_back(img);
    }
    return dots_[i];
}

void UiParticleView::LateUpdate() {
    if (!source) return;
    const auto particles = source->simulation.particles();
    // A negative maxShown counts as 0.
    const size_t n = std::min(particles.size(), static_cast<size_t>(std::max(0, maxShown)));
    if (n == 0 && shown_ == 0) return;
    const Vec3 origin = source->transform()->position();
    for (size_t i = 0; i < n; ++i) {
        const Particle& p = particles[i];
        Image* img = Dot(i);
        RectTransform* r = img->rectTransform();
        r->SetSizeDelta({p.size, p.size * aspect});
        r->SetAnchoredPosition({p.position.x - origin.x, p.position.y - origin.y});
        img->transform()->SetLocalEulerAngles({0, 0, p.rotation});
        Color c = p.color;
        if (!palette.empty()) {
            // The tint goes by place in the list: with three colours, particle 4 gets colour 1.
            const Color& tint = palette[i % palette.size()];
            c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        }
        img->SetColor(c);
        // Only dots beyond last frame's count need switching on; the loop below hides those no
        // longer used.
        if (i >= shown_) img->gameObject()->SetActive(true);
    }
    for (size_t i = n; i < shown_; ++i) dots_[i]->gameObject()->SetActive(false);
    shown_ = n;
}

void UiParticleView::OnDisable() {
    for (size_t i = 0; i < shown_; ++i) dots_[i]->gameObject()->SetActive(false);
    // Back to 0, so that the next LateUpdate switches the dots on again.
    shown_ = 0;
}

}  // namespace content::ui
