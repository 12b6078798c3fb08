#pragma once
// The road: the level generator with its pooled segments, each dressed once with the asphalt,
// lane marks, kerbs, grass and the side blockers on both edges.
namespace engine {
class LevelGenerator;
}

namespace content::race_areas {

struct Road {
    engine::LevelGenerator* generator = nullptr;
};

Road BuildRoad();

}  // namespace content::race_areas
