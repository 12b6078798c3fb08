#pragma once
// The gallery's second page ("GalleryRoad"): the race platform at work. A box car follows a
// generated road, steered across it with the arrow keys (or A and D); each segment carries a
// booster trigger and a solid crate, and the car's contacts with them are listed on screen.
namespace content {

inline constexpr const char* kRoadGallerySceneName = "GalleryRoad";
void BuildRoadGalleryScene();

}  // namespace content
