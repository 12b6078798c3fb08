#pragma once
// The engine's living example ("--gallery"): every widget, a lit 3D mesh, particles and a trail.
// It is also the target of the screenshot test, so its layout is fixed.
namespace content {

void BuildGalleryScene();

}  // namespace content
