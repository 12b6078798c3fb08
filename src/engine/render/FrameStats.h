#pragma once
// What one frame cost: GPU draw calls and triangles, and how many things of each kind were drawn.
#include <cstdint>

namespace engine {

struct FrameStats {
    int drawCalls = 0;
    int64_t triangles = 0;
    int meshes = 0;         // DrawMesh calls
    int batchedMeshes = 0;  // of those, merged into a shared draw
    int mergedVertices = 0; // vertices moved into place on the CPU for it (0: kept from the frame before)
    int culledMeshes = 0;   // DrawMesh calls skipped: outside the view
    int quads = 0;          // DrawQuad calls
    int texts = 0;          // DrawText calls
    int glyphs = 0;         // glyph quads of texts and labels, outlines and shadows included
    int textLayouts = 0;    // texts and labels laid out anew (not kept from the frame before)
    int particles = 0;
    int ribbons = 0;
    int labels = 0;
    int textureUploads = 0;
    int meshUploads = 0;
    int sceneRows = 0;  // pixel rows the 3D scene is drawn in; the rest lie under opaque 2D bands
    // Share of the screen drawn again this frame; the rest kept its pixels from the frame before
    // (unchanged there). 1 where every pixel is drawn each frame (headless counts it so).
    float redrawn = 1;
};

}  // namespace engine
