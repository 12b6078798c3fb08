/*
 * Draws a Frame with OpenGL ES 3: the opaque start of the 2D layer first, the 3D scene behind it,
 * then the rest of the 2D layer on top. Submit uploads textures and sprites, then takes one of
 * three ways: through an offscreen target when multisampling, into a window that keeps its pixels,
 * or straight into the window. The first two ask FindDamage which rectangles changed, by giving
 * the damage grid a pixel box and a key for each draw. The same boxes then let DrawSprites and
 * DrawScene skip draws that miss the rectangle at hand. Gpu owns the GL objects and the state
 * shared between these steps.
 */
#include "engine/render/GlesRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "engine/render/MeshVertex.h"
#include "engine/render/SpriteVertex.h"

namespace engine {

namespace {

// Lighting is worked out per vertex and interpolated. u_lightDirection is used as given, so it has
// to arrive with length 1 (DrawScene normalises it). With fog from 10 to 50, a vertex at depth 30
// gets (50 - 30) / 40 = 0.5, half fog. The 1e-4 keeps equal start and end from dividing by zero,
// and u_fog.z = 0 makes the mix give 1.
constexpr const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_view;
uniform mat4 u_projection;
uniform vec4 u_tint;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec3 u_fog;  // start, end, on (0 or 1)
out vec4 v_color;
out float v_clear;
void main() {
    vec4 eye = u_view * (u_model * vec4(a_position, 1.0));
    gl_Position = u_projection * eye;
    vec3 n = normalize(u_normalMatrix * a_normal);
    float diffuse = max(dot(n, -u_lightDirection), 0.0);
    vec4 base = a_color * u_tint;
    v_color = vec4(base.rgb * (u_ambient + u_lightColor * diffuse), base.a);
    // How clear of fog: linear in the eye's depth, so interpolated it is exact at every pixel
    // (clamped there, not here); 1 without fog.
    v_clear = mix(1.0, (u_fog.y - eye.z) / max(u_fog.y - u_fog.x, 1e-4), u_fog.z);
}
)";

// Fog mixes the colour only; alpha passes through, so a blended mesh is as transparent in fog as
// outside it.
constexpr const char* kLitFragment = R"(#version 300 es
precision highp float;
in vec4 v_color;
in float v_clear;
uniform vec3 u_fogColor;
out vec4 o_color;
void main() {
    o_color = vec4(mix(u_fogColor, v_color.rgb, clamp(v_clear, 0.0, 1.0)), v_color.a);
}
)";

// Shared by the textured and the plain program, so both read the same buffers through SpriteLayout
// and both have a u_matrix to set.
constexpr const char* kSpriteVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_matrix;
out vec2 v_uv;
out vec4 v_color;
void main() {
    gl_Position = u_matrix * vec4(a_position, 1.0);
    v_uv = a_uv;
    v_color = a_color;
}
)";

// One texture per draw: the batcher groups the triangles by texture.
constexpr const char* kSpriteFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    o_color = texture(u_texture, v_uv) * v_color;
}
)";

// Untextured triangles (plain colour): the same result as sampling white, without the sampling.
constexpr const char* kPlainFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
    o_color = v_color;
}
)";

// Returns 0 after logging the compiler's message; Link treats 0 as failure.
GLuint Compile(GLenum type, const char* source) {
    const GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(std::string("GlesRenderer - shader does not compile: ") + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Both shaders are compiled before either is checked, so one run logs the errors of both. Deleting
// them after linking only drops our handles: GL keeps an attached shader until its program goes.
GLuint Link(const char* vs, const char* fs) {
    const GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return 0;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error(std::string("GlesRenderer - shaders do not link: ") + log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// With a buffer bound, GL reads the pointer argument as a byte offset into that buffer.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Describes the buffer bound to GL_ARRAY_BUFFER to the bound vertex array, so both must be bound
// first. The locations 0, 1 and 2 match those in kLitVertex. GL_TRUE for the colour maps its bytes
// 0..255 to 0..1.
void MeshLayout() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, color)));
}

// The same preconditions as MeshLayout; the locations match kSpriteVertex. The world, canvas and
// composite buffers use it.
void SpriteLayout() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), Offset(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), Offset(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex), Offset(offsetof(SpriteVertex, color)));
}

// Column-major normal matrix (cofactors of the upper 3x3, sign-corrected; the shader normalises).
void NormalMatrix(const Mat4& m, float out[9]) {
    // Cofactors equal the inverse transpose times the determinant, so no division is needed and a
    // model flattened to zero scale on an axis causes none by zero. Scaling x by 2 gives the
    // diagonal (1, 2, 2), which points the same way as the true (0.5, 1, 1).
    const float a = m(0, 0), b = m(0, 1), c = m(0, 2), d = m(1, 0), e = m(1, 1), f = m(1, 2);
    const float g = m(2, 0), h = m(2, 1), i = m(2, 2);
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // A mirroring model has a negative determinant, which would turn the normals around. For scale
    // (-1, 1, 1) the cofactors are (1, -1, -1); the sign makes them (-1, 1, 1).
    const float s = det < 0 ? -1.0f : 1.0f;
    const float r[9] = {s * (e * i - f * h),  -s * (d * i - f * g), s * (d * h - e * g),
                        -s * (b * i - c * h), s * (a * i - c * g),  -s * (a * h - b * g),
                        s * (b * f - c * e),  -s * (a * f - c * d), s * (a * e - b * d)};
    // r is written row by row; GL takes the matrix column by column.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) out[col * 3 + row] = r[row * 3 + col];
}

// Sums up what a draw looks like, for the damage grid: draws with equal keys give equal pixels.
class Key {
public:
    // Each value is mixed into the running sum, so order counts: A then B gives another key than B
    // then A. The shift brings high bits down, because a multiplication carries only upward and
    // the low bits would otherwise never feel them.
    Key& Add(uint64_t v) {
        h_ = (h_ ^ v) * 0x9E3779B97F4A7C15ull;
        h_ ^= h_ >> 29;
        return *this;
    }
    // Compares by bits, not by value: 0.0 and -0.0 give different keys, which costs at most a
    // needless redraw.
    Key& Add(float v) {
        uint32_t bits = 0;  // no std::bit_cast in every standard library we build with
        std::memcpy(&bits, &v, sizeof bits);
        return Add(static_cast<uint64_t>(bits));
    }
    // Goes through uint32_t so that a negative number is not sign-extended. Callers cast a
    // uint32_t to uint64_t themselves: it converts equally well to uint64_t, float or int, and the
    // call would be ambiguous.
    Key& Add(int v) { return Add(static_cast<uint64_t>(static_cast<uint32_t>(v))); }
    Key& Add(const Color& c) { return Add(c.r).Add(c.g).Add(c.b).Add(c.a); }
    Key& Add(Vec3 v) { return Add(v.x).Add(v.y).Add(v.z); }
    Key& Add(const Mat4& m) {
        for (const float v : m.m) Add(v);
        return *this;
    }
    // Takes the vertex as three 8-byte words: 12 bytes of position, 8 of uv and 4 of colour, with
    // no padding whose stray bytes could change the key. The assertion stops the build if the
    // vertex grows, since the new field would go unnoticed here.
    Key& Add(const SpriteVertex& v) {
        uint64_t w[3];
        static_assert(sizeof w == sizeof v);
        std::memcpy(w, &v, sizeof w);
        return Add(w[0]).Add(w[1]).Add(w[2]);
    }
    uint64_t value() const { return h_; }

private:
    uint64_t h_ = 0xCBF29CE484222325ull;
};

// Pixels a draw may touch, top row first; empty until a point is added.
struct Box {
    // The inverted infinities let the first Add set both ends, and make merging an empty box
    // change nothing.
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    void Add(float x, float y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    void Add(const Box& o) {
        x0 = std::min(x0, o.x0);
        y0 = std::min(y0, o.y0);
        x1 = std::max(x1, o.x1);
        y1 = std::max(y1, o.y1);
    }
    // Written as a negation so that NaN counts as empty. A single point or a straight line along
    // an axis is empty too, having no area.
    bool Empty() const { return !(x0 < x1 && y0 < y1); }
    // Edges that only touch do not meet: a box ending at x = 10 misses a rectangle starting at x =
    // 10.
    bool Meets(const DamageGrid::PixelRect& r) const {
        return x1 > static_cast<float>(r.x) && x0 < static_cast<float>(r.x + r.width) && y1 > static_cast<float>(r.y) &&
               y0 < static_cast<float>(r.y + r.height);
    }
    // Widened by a pixel (rasterising and filtering stay inside that), cut to rows [top, bottom).
    Box Padded(float top, float bottom) const {
        // Only rows are cut; columns may run past the screen by the added pixel. For rows 100 to
        // 500, a box of rows 90 to 120 becomes 100 to 121. A box wholly outside the rows comes out
        // with y0 >= y1 and so is empty.
        return {x0 - 1, std::max(y0 - 1, top), x1 + 1, std::min(y1 + 1, bottom)};
    }
};

struct ClipPoint {
    float x, y, z, w;
};

// Leaves out the division by w, because ScreenBounds has to test and cut against the near plane
// before dividing.
ClipPoint ToClip(const Mat4& m, Vec3 p) {
    return {m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
            m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3),
            m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3),
            m(3, 0) * p.x + m(3, 1) * p.y + m(3, 2) * p.z + m(3, 3)};
}

// The pixels of a convex shape, given its corners and edges in clip space, that lie in front of
// the near plane: its corners there and where its edges cross the plane (so a road piece passing
// under the camera covers only what it shows, not the whole screen).
class ScreenBounds {
public:
    ScreenBounds(float width, float height) : width_(width), height_(height) {}
    void Corner(const ClipPoint& p) {
        if (Front(p) >= 0) Add(p);
    }
    void Edge(const ClipPoint& a, const ClipPoint& b) {
        const float da = Front(a), db = Front(b);
        // Ends on the same side mean no crossing. Past this line one distance is negative and the
        // other is not, so da - db cannot be zero.
        if ((da >= 0) == (db >= 0)) return;
        // The share of the way from a to b where z + w is 0: with da = 3 and db = -1 it is 3 / 4.
        const float t = da / (da - db);
        Add({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
    }
    // Cut to rows [top, bottom); all of them where the projection gives no place.
    Box Result(float top, float bottom) const {
        // One sum tests all four sides, as an infinity or a NaN in any of them makes it
        // non-finite. Emptiness is asked first, because an untouched box holds infinities by
        // design and must not count as the whole screen.
        if (everywhere_ || (!box_.Empty() && !std::isfinite(box_.x0 + box_.x1 + box_.y0 + box_.y1)))
            return Box{0, top, width_, bottom};
        if (box_.Empty()) return box_;  // wholly behind the near plane (or without area)
        return box_.Padded(top, bottom);
    }

private:
    static float Front(const ClipPoint& p) { return p.z + p.w; }  // >= 0: not cut by the near plane
    void Add(const ClipPoint& p) {
        // The negated comparison also catches a NaN. Dividing by such a w would give a meaningless
        // place, so the shape is taken to cover all its rows, which can only redraw too much.
        if (!(p.w > 1e-6f)) {
            everywhere_ = true;  // a projection without a near plane in front of the eye
            return;
        }
        // From -1..1 to pixels, with y turned over so that row 0 is the top. On an 800 x 600
        // screen, 0.5 in both axes lands at x = 600, y = 150.
        box_.Add((p.x / p.w * 0.5f + 0.5f) * width_, (0.5f - p.y / p.w * 0.5f) * height_);
    }
    float width_, height_;
    Box box_;
    bool everywhere_ = false;
};

// Rectangles that do not overlap give a width or height of 0, never a negative one.
DamageGrid::PixelRect Intersect(const DamageGrid::PixelRect& a, const DamageGrid::PixelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// The rows the 3D scene is drawn in (empty: none), and the parts of the screen above and below.
DamageGrid::PixelRect SceneRows(int width, int top, int bottom) { return {0, top, width, std::max(bottom - top, 0)}; }
// For a height of 600 with scene rows 100 to 500, this gives rows 0 to 100 and 500 to 600. Without
// scene rows the first part is the whole screen and the second is empty, so callers need no case
// of their own.
std::array<DamageGrid::PixelRect, 2> OutsideSceneRows(int width, int height, int top, int bottom) {
    if (bottom <= top) return {DamageGrid::PixelRect{0, 0, width, height}, DamageGrid::PixelRect{}};
    return {DamageGrid::PixelRect{0, 0, width, top}, DamageGrid::PixelRect{0, bottom, width, height - bottom}};
}

// The share of a width x height screen that `pixels` cover.
float ShareOf(int64_t pixels, int width, int height) {
    const int64_t all = static_cast<int64_t>(width) * height;
    return all > 0 ? static_cast<float>(static_cast<double>(pixels) / static_cast<double>(all)) : 0;
}

// GL counts rows from the bottom.
void Scissor(const DamageGrid::PixelRect& r, int height) { glScissor(r.x, height - r.y - r.height, r.width, r.height); }

// Vertices and indices that are sent anew, with the vertex array that describes them. Create and
// Destroy are explicit because they need a current GL context.
struct DynamicBuffer {
    GLuint vao = 0, vbo = 0, ibo = 0;
    void Create(void (*layout)()) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        // The vertex array records this index buffer binding. It therefore has to be made while
        // the array is bound, and the array is unbound before anything else can replace it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        layout();
        glBindVertexArray(0);
    }
    void Destroy() {
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
        glDeleteVertexArrays(1, &vao);
    }
    template <typename V>
    void Upload(const std::vector<V>& vertices, const std::vector<uint32_t>& indices) const {
        // Binding the vertex array brings back its index buffer; GL_ARRAY_BUFFER is not part of
        // that state and is bound separately. glBufferData replaces the storage, so sizes may
        // differ from one upload to the next. The vertex array stays bound, and Composite draws on
        // the strength of that.
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(V)), vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                     GL_STREAM_DRAW);
    }
};

}  // namespace

// Owns the renderer's GL objects and what has to last from one frame to the next. Its destructor
// calls GL, so the context must still be current when it runs.
struct GlesRenderer::Gpu {
    GLuint lit = 0, sprite = 0, plain = 0;
    struct {
        GLint model, normalMatrix, view, projection, tint, lightDirection, lightColor, ambient, fogColor, fog;
    } litU{};
    GLint spriteMatrix = -1, plainMatrix = -1;
    GLuint white = 0;
    DynamicBuffer merged, world, canvas;
    // Cleared by Submit when the merged geometry changes and set by DrawScene once it is sent. A
    // scene drawn in several rectangles, or one that is not redrawn at all, thus uploads it at
    // most once per change.
    bool mergedUploaded = false;

    // The GL copy of a mesh, filed under the mesh's id. The weak pointer does not keep the mesh
    // alive; Sweep frees the copy once the mesh is gone.
    struct GpuMesh {
        std::weak_ptr<const Mesh> mesh;
        uint32_t version = 0;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        GLenum indexType = GL_UNSIGNED_SHORT;
    };
    struct GpuTexture {
        std::weak_ptr<Texture> texture;
        GLuint name = 0;
        uint32_t uploads = 0;  // what it holds changes with each
    };
    std::unordered_map<uint64_t, GpuMesh> meshes;
    std::unordered_map<uint64_t, GpuTexture> textures;
    // Lets DrawSprites skip binding the same texture twice. Whatever else binds or deletes a
    // texture has to update it or reset it to 0, or a draw would sample the wrong one.
    GLuint bound = 0;  // on texture unit 0
    int lastWidth = 0, lastHeight = 0;

    // Where the 3D scene is drawn (see the header), with what lies under it, kept between frames:
    // `scene` has the depth buffer (and the samples, in a colour buffer of its own, resolved into
    // `texture` through `resolved`); without samples it draws into `texture` itself.
    struct Target {
        int width = 0, height = 0, samples = 0;
        GLuint scene = 0, resolved = 0;  // framebuffers; resolved is scene without samples
        GLuint texture = 0;
        GLuint color = 0, depth = 0;  // renderbuffers; color only with samples
    } target;
    DynamicBuffer composite;  // the quad that puts the scene's rows into the window
    int wantedSamples = 0;
    bool targetFailed = false;  // logged once; frames then go straight to the window
    DamageGrid damage;
    bool partial = true;
    bool keptWindow = false;                   // the window keeps its back buffer: draw only what changed into it
    std::vector<DamageGrid::PixelRect> drawn;  // where the last frame drew, top row first
    // Stands in for an id and version in the merged geometry's damage key: Submit raises it with
    // each change.
    uint32_t mergedGeneration = 0;
    // Entry i belongs to batch or mesh draw i of the frame, which is how the draw functions look
    // them up.
    std::vector<Box> canvasBoxes, worldBoxes, meshBoxes, transparentBoxes;  // this frame's, per draw
    int64_t frames = 0;
    bool reportedError = false;

    // Also runs when Create gives up halfway: GL ignores the name 0 in its delete calls, so
    // objects not yet made need no check.
    ~Gpu() {
        FreeTarget();
        for (auto& [id, m] : meshes) Free(m);
        for (auto& [id, t] : textures) glDeleteTextures(1, &t.name);
        merged.Destroy();
        world.Destroy();
        canvas.Destroy();
        composite.Destroy();
        glDeleteTextures(1, &white);
        glDeleteProgram(lit);
        glDeleteProgram(sprite);
        glDeleteProgram(plain);
    }

    static void Free(GpuMesh& m) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        glDeleteVertexArrays(1, &m.vao);
        m.vao = m.vbo = m.ibo = 0;
    }

    void FreeTarget() {
        Target& t = target;
        // Without samples both names are the same framebuffer, which is to be deleted once.
        if (t.resolved != t.scene) glDeleteFramebuffers(1, &t.resolved);
        glDeleteFramebuffers(1, &t.scene);
        glDeleteTextures(1, &t.texture);
        // GL may give the freed name to a new texture; a stale match would then skip a bind that
        // is needed.
        if (bound == t.texture) bound = 0;
        const GLuint buffers[2] = {t.color, t.depth};
        glDeleteRenderbuffers(2, buffers);
        t = Target{};
    }

    // Leaves framebuffer 0 bound and, when the driver rejects the combination, frees whatever was
    // made and returns false, so the caller can try again with other settings.
    bool MakeTarget(int width, int height, int samples) {
        Target& t = target;
        t.width = width;
        t.height = height;
        t.samples = samples;
        const auto storage = [&](GLuint& buffer, GLenum format) {
            glGenRenderbuffers(1, &buffer);
            glBindRenderbuffer(GL_RENDERBUFFER, buffer);
            if (samples > 0) {
                glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
            } else {
                glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
            }
        };
        glGenTextures(1, &t.texture);
        glBindTexture(GL_TEXTURE_2D, t.texture);
        Unbind();
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
        storage(t.depth, GL_DEPTH_COMPONENT24);
        if (samples > 0) storage(t.color, GL_RGBA8);
        glGenFramebuffers(1, &t.scene);
        glBindFramebuffer(GL_FRAMEBUFFER, t.scene);
        if (samples > 0) {
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
        } else {
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
        }
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        // Set before the check is acted on, so FreeTarget sees matching names if the first
        // framebuffer was already incomplete.
        t.resolved = t.scene;
        // A multisampled renderbuffer cannot be sampled as a texture, so a second framebuffer
        // around the texture receives the resolved pixels.
        if (ok && samples > 0) {
            glGenFramebuffers(1, &t.resolved);
            glBindFramebuffer(GL_FRAMEBUFFER, t.resolved);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
            ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        }
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glBindTexture(GL_TEXTURE_2D, 0);
        if (!ok) FreeTarget();
        return ok;
    }

    // A target of the frame's size; false when the driver makes none (then the scene is drawn
    // straight into the window, with one sample).
    bool EnsureTarget(int width, int height) {
        if (targetFailed || width <= 0 || height <= 0) return false;
        // A target of the right size is kept whatever its sample count, so a fallback to one
        // sample holds until the size changes.
        if (target.scene && target.width == width && target.height == height) return true;
        FreeTarget();
        // The new target holds no earlier frame, so nothing in it may be counted as unchanged.
        damage.Invalidate();
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        int samples = std::min(wantedSamples, static_cast<int>(most));
        // The driver's limit can bring the number down to 1 or 0; then a plain target drawing into
        // its own texture does, with no resolve step.
        if (samples < 2) samples = 0;
        if (MakeTarget(width, height, samples)) return true;
        if (samples > 0) {
            Log::Info("GlesRenderer - no " + std::to_string(samples) + "x multisampled target, one sample instead");
            if (MakeTarget(width, height, 0)) return true;
        }
        Log::Error("GlesRenderer - no multisampled target for the 3D scene; drawing it straight into the window");
        targetFailed = true;
        return false;
    }

    uint64_t TextureKey(const std::shared_ptr<Texture>& tex) const {
        if (!tex) return 0;
        // The upload count is in the key because the id alone stays the same when a texture's
        // pixels change. For this frame's changes to show, UploadSprites has to run before
        // FindDamage.
        const auto it = textures.find(tex->id());
        return Key().Add(tex->id()).Add(static_cast<uint64_t>(it == textures.end() ? 0 : it->second.uploads)).value();
    }

    // Batches [from, to) of `batch` into the damage grid, fan by fan, placed by `matrix` (`look`
    // sums up what else they look like through); their pixel boxes go to `boxes`. Only rows
    // [top, bottom) show them. A fan's triangles follow each other, each from the fan's first
    // vertex and on from where the one before ended.
    void AddSprites(const SpriteBatcher& batch,
                    const Mat4& matrix,
                    uint64_t look,
                    size_t from,
                    size_t to,
                    float top,
                    float bottom,
                    std::vector<Box>& boxes,
                    float width,
                    float height) {
        const auto& vertices = batch.vertices();
        const auto& indices = batch.indices();
        for (size_t i = from; i < to; ++i) {
            const SpriteBatcher::Batch& b = batch.batches()[i];
            // What the whole batch shares. Each fan starts its key from this and adds its own
            // vertices.
            const uint64_t texture =
                Key().Add(look).Add(TextureKey(b.texture)).Add(static_cast<uint64_t>(b.opaque)).value();
            Box all;
            // Rounds down to whole triangles: 7 indices count as 6.
            const uint32_t end = b.firstIndex + b.indexCount / 3 * 3;
            // One turn per fan. Indices 0 1 2, 0 2 3 form one fan with the outline 0, 1, 2, 3 and
            // so one box and one key; a following 4 5 6 begins another. An unmoved quad thus keeps
            // its key even when a neighbour in the same batch changes.
            for (uint32_t k = b.firstIndex; k < end;) {
                Key key;
                key.Add(texture);
                ScreenBounds bounds(width, height);
                const auto corner = [&](uint32_t index) {
                    const SpriteVertex& vertex = vertices[index];
                    key.Add(vertex);
                    const ClipPoint c = ToClip(matrix, vertex.position);
                    bounds.Corner(c);
                    return c;
                };
                // The fan's outline: its first vertex, the first triangle's second, each triangle's third.
                const ClipPoint first = corner(indices[k]);
                ClipPoint previous = corner(indices[k + 1]);
                bounds.Edge(first, previous);
                uint32_t last = k;
                while (true) {
                    const ClipPoint c = corner(indices[last + 2]);
                    bounds.Edge(previous, c);
                    previous = c;
                    const uint32_t next = last + 3;
                    // The next triangle carries the fan on only if it starts at the fan's first
                    // vertex and its second vertex is the last one's third.
                    if (next >= end || indices[next] != indices[k] || indices[next + 1] != indices[last + 2]) break;
                    last = next;
                }
                // Closes the outline. Without this edge, a crossing of the near plane between the
                // last and the first vertex would be missed and the box could be too small.
                bounds.Edge(previous, first);
                k = last + 3;
                const Box box = bounds.Result(top, bottom);
                if (box.Empty()) continue;
                damage.Add(box.x0, box.y0, box.x1, box.y1, key.value());
                all.Add(box);
            }
            // The union of the batch's fans, by which DrawSprites decides whether the batch
            // reaches into a rectangle. It stays empty if none of them shows.
            boxes[i] = all;
        }
    }

    // The pixels a box [lo, hi] placed by `m` (to clip space) may cover, cut to rows [top, bottom).
    static Box ProjectedBox(Vec3 lo, Vec3 hi, const Mat4& m, float top, float bottom, float width, float height) {
        ClipPoint c[8];
        // Bits 0, 1 and 2 of the number choose the high end in x, y and z: corner 5 is (hi.x,
        // lo.y, hi.z).
        for (int corner = 0; corner < 8; ++corner)
            c[corner] = ToClip(m, {corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z});
        ScreenBounds bounds(width, height);
        // Each edge is taken only from the corner whose bit is unset, so the box's 12 edges are
        // visited once each.
        for (int i = 0; i < 8; ++i) {
            bounds.Corner(c[i]);
            for (int bit = 1; bit < 8; bit <<= 1)  // the edges to corners that differ in one axis
                if (!(i & bit)) bounds.Edge(c[i], c[i | bit]);
        }
        return bounds.Result(top, bottom);
    }

    // What changed since the frame before: the rectangles to draw again. In the scene's rows only
    // what is drawn in the target counts (the 2D layer under the scene, and the scene); with
    // `wholeFrame` the whole screen does, the 2D layer on top of the scene too.
    const std::vector<DamageGrid::PixelRect>& FindDamage(const Frame& f, size_t hoisted, bool wholeFrame) {
        // With partial redraw off, last frame's record is dropped before each comparison, so
        // everything counts as changed.
        if (!partial) damage.Invalidate();
        const float width = static_cast<float>(f.width), height = static_cast<float>(f.height);
        // Holds what touches the picture as a whole and not a single draw. The canvas projection
        // has to be here: canvas sprites are added with a look of 0 and their untransformed
        // vertices, so their own keys would not show a change of it.
        const uint64_t global = Key()
                                    .Add(f.width)
                                    .Add(f.height)
                                    .Add(f.clearColor)
                                    .Add(f.sceneTop)
                                    .Add(f.sceneBottom)
                                    .Add(f.canvasProjection)
                                    .Add(target.samples)
                                    .Add(static_cast<uint64_t>(wholeFrame))
                                    .value();
        damage.Begin(f.width, f.height, global);
        const size_t batches = f.canvas.batches().size();
        // A batch that is not added below keeps its empty box and is therefore skipped when
        // drawing by boxes.
        canvasBoxes.assign(batches, Box{});
        meshBoxes.clear();
        transparentBoxes.clear();
        worldBoxes.assign(f.world.batches().size(), Box{});
        const float top = static_cast<float>(f.sceneTop), bottom = static_cast<float>(f.sceneBottom);
        // Draws are added in the order they are painted: the hoisted batches, the scene, then the
        // 2D layer on top. When drawing through the target, that last group is left out, because
        // it goes to the window, which is painted in full anyway.
        if (wholeFrame) {
            AddSprites(f.canvas, f.canvasProjection, 0, 0, hoisted, 0, height, canvasBoxes, width, height);
        } else if (f.sceneBottom > f.sceneTop) {
            AddSprites(f.canvas, f.canvasProjection, 0, 0, hoisted, top, bottom, canvasBoxes, width, height);
        }
        if (f.sceneBottom > f.sceneTop) AddScene(f, top, bottom, width, height);
        if (wholeFrame)
            AddSprites(f.canvas, f.canvasProjection, 0, hoisted, batches, 0, height, canvasBoxes, width, height);
        return damage.Finish();
    }

    // The scene's draws into the damage grid, rows [top, bottom). Each draw's key has the camera,
    // the light and the fog in it: where no draw of the scene reaches, the clear colour shows
    // whatever they are.
    void AddScene(const Frame& f, float top, float bottom, float width, float height) {
        const SceneLighting& l = f.lighting;
        const uint64_t look = Key()
                                  .Add(f.view)
                                  .Add(f.projection)
                                  .Add(l.lightDirection)
                                  .Add(l.lightColor)
                                  .Add(l.ambientColor)
                                  .Add(static_cast<uint64_t>(l.fog))
                                  .Add(l.fogColor)
                                  .Add(l.fogStart)
                                  .Add(l.fogEnd)
                                  .value();
        // Takes world positions straight to clip space. Mesh boxes put their model matrix in front
        // of it; merged geometry and world sprites go through it as they are.
        const Mat4 viewProjection = f.projection * f.view;
        // The merged geometry counts as one draw with one box, so any change in it redraws all the
        // pixels that box covers.
        if (!f.merged.empty()) {
            Vec3 lo, hi;
            f.merged.Bounds(lo, hi);
            const Box box = ProjectedBox(lo, hi, viewProjection, top, bottom, width, height);
            if (!box.Empty())
                damage.Add(box.x0, box.y0, box.x1, box.y1, Key().Add(look).Add(uint64_t{mergedGeneration}).value());
        }
        // `kind` tells an opaque draw from a blended one, which could otherwise have equal keys
        // while looking different.
        const auto addMeshes = [&](const std::vector<MeshDraw>& list, std::vector<Box>& boxes, uint64_t kind) {
            for (const MeshDraw& d : list) {
                Vec3 lo, hi;
                d.mesh->Bounds(lo, hi);
                const Box box = ProjectedBox(lo, hi, viewProjection * d.model, top, bottom, width, height);
                // Pushed even when empty: leaving one out would shift the later boxes against the
                // list that DrawScene walks.
                boxes.push_back(box);
                if (box.Empty()) continue;
                const uint64_t key = Key()
                                         .Add(look)
                                         .Add(kind)
                                         .Add(d.mesh->id())
                                         .Add(static_cast<uint64_t>(d.mesh->version()))
                                         .Add(d.model)
                                         .Add(d.tint)
                                         .value();
                damage.Add(box.x0, box.y0, box.x1, box.y1, key);
            }
        };
        addMeshes(f.meshes, meshBoxes, 1);
        addMeshes(f.transparent, transparentBoxes, 2);
        AddSprites(f.world, viewProjection, look, 0, f.world.batches().size(), top, bottom, worldBoxes, width, height);
    }

    // Returns the mesh's GL copy, sending it first if it is new or its version has moved on. The
    // version is the only sign of a change, so edits that do not raise it are not seen. The
    // reference holds until Sweep removes the entry.
    const GpuMesh& Ensure(const std::shared_ptr<const Mesh>& mesh, FrameStats& stats) {
        GpuMesh& g = meshes[mesh->id()];
        if (g.vao && g.version == mesh->version()) return g;
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
            MeshLayout();
        } else {
            // Names and layout are kept; only the contents are replaced. The vertex array brings
            // its index buffer along, while the vertex buffer has to be bound by hand.
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        }
        g.mesh = mesh;
        g.version = mesh->version();
        const size_t n = mesh->positions.size();
        std::vector<MeshVertex> vertices(n);
        for (size_t i = 0; i < n; ++i) {
            vertices[i].position = mesh->positions[i];
            // Normals or colours whose number differs from the positions' are ignored as a whole,
            // in favour of up and white.
            vertices[i].normal = mesh->normals.size() == n ? mesh->normals[i] : Vec3::Up();
            vertices[i].color = Rgba8::From(mesh->colors.size() == n ? mesh->colors[i] : Color::White());
        }
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(MeshVertex)), vertices.data(), GL_STATIC_DRAW);
        const size_t count = mesh->indices.size() / 3 * 3;
        // Up to 65535 vertices the highest index is 65534, which fits 16 bits and halves the index
        // memory. Larger meshes send their 32-bit indices as they are.
        if (n <= 0xFFFF) {
            std::vector<uint16_t> small(mesh->indices.begin(), mesh->indices.begin() + static_cast<long>(count));
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * 2), small.data(), GL_STATIC_DRAW);
            g.indexType = GL_UNSIGNED_SHORT;
        } else {
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * 4), mesh->indices.data(), GL_STATIC_DRAW);
            g.indexType = GL_UNSIGNED_INT;
        }
        g.indexCount = static_cast<GLsizei>(count);
        ++stats.meshUploads;
        return g;
    }

    // Returns the GL name for a texture, creating it at first sight and afterwards sending only
    // the region marked dirty. Both kinds of upload raise `uploads`, which changes the keys of the
    // draws that use the texture.
    GLuint EnsureTexture(const std::shared_ptr<Texture>& tex, FrameStats& stats) {
        if (!tex) return white;
        GpuTexture& g = textures[tex->id()];
        if (!g.name) {
            g.texture = tex;
            glGenTextures(1, &g.name);
            glBindTexture(GL_TEXTURE_2D, g.name);
            // The filter has to be set: GL's default for shrinking expects mipmaps, and a texture
            // with only this one level would be incomplete.
            const GLint filter = tex->smooth() ? GL_LINEAR : GL_NEAREST;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width(), tex->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         tex->pixels().Bytes());
            tex->ClearDirty();
            ++g.uploads;
            ++stats.textureUploads;
            Unbind();
        } else if (!tex->dirty().Empty()) {
            const Texture::Region r = tex->dirty();
            glBindTexture(GL_TEXTURE_2D, g.name);
            // Makes GL pick the region out of the full image in memory. For a texture 512 wide and
            // a region at (100, 50), it skips 50 rows of 512 pixels and then 100 pixels in each
            // row.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, tex->width());
            glPixelStorei(GL_UNPACK_SKIP_PIXELS, r.x);
            glPixelStorei(GL_UNPACK_SKIP_ROWS, r.y);
            glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE, tex->pixels().Bytes());
            // Back to the defaults, or the next full upload would be read with this region's
            // stride and offsets.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
            glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
            tex->ClearDirty();
            ++g.uploads;
            ++stats.textureUploads;
            Unbind();
        }
        return g.name;
    }

    // Uploads bind on the active unit; forget what it held.
    void Unbind() { bound = 0; }

    // Both sprite programs draw with this matrix.
    void SpriteMatrix(const Mat4& m) const {
        // A batch list may switch between the programs, and a uniform belongs to its program, so
        // both are set up front. The textured program is left in use.
        glUseProgram(plain);
        glUniformMatrix4fv(plainMatrix, 1, GL_FALSE, m.m);
        glUseProgram(sprite);
        glUniformMatrix4fv(spriteMatrix, 1, GL_FALSE, m.m);
    }

    void UploadSprites(const SpriteBatcher& batch, const DynamicBuffer& buffer, FrameStats& stats) {
        if (batch.indices().empty()) return;
        // Goes through the textures even if nothing is drawn later, so that their upload counts
        // are settled before FindDamage makes keys from them.
        for (const SpriteBatcher::Batch& b : batch.batches()) EnsureTexture(b.texture, stats);
        buffer.Upload(batch.vertices(), batch.indices());
    }

    // Batches [from, to) of an uploaded batch; with `boxes` (their pixel boxes), only those that
    // reach into `clip`. Blending is on when this is called and after; opaque batches draw with
    // it off.
    void DrawSprites(const SpriteBatcher& batch,
                     const DynamicBuffer& buffer,
                     size_t from,
                     size_t to,
                     const std::vector<Box>* boxes,
                     const DamageGrid::PixelRect& clip,
                     FrameStats& stats) {
        if (batch.indices().empty() || from >= to) return;
        glBindVertexArray(buffer.vao);
        bool blending = true;
        // Starts at 0, so the first batch drawn selects its program whatever was in use before.
        GLuint program = 0;
        for (size_t i = from; i < to; ++i) {
            const SpriteBatcher::Batch& b = batch.batches()[i];
            if (b.indexCount == 0 || (boxes && !(*boxes)[i].Meets(clip))) continue;
            const GLuint wanted = b.texture ? sprite : plain;
            if (program != wanted) glUseProgram(program = wanted);
            if (b.texture) {
                const GLuint name = EnsureTexture(b.texture, stats);
                // If EnsureTexture has just uploaded, it has reset `bound` to 0, and the texture
                // is bound again here.
                if (bound != name) {
                    glBindTexture(GL_TEXTURE_2D, name);
                    bound = name;
                }
            }
            // Equal values mean that the state is the wrong one: an opaque batch with blending on,
            // or a blended one with it off. Consecutive batches of a kind thus share one switch.
            if (b.opaque == blending) {
                blending = !b.opaque;
                blending ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
            }
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                           Offset(b.firstIndex * sizeof(uint32_t)));
        }
        if (!blending) glEnable(GL_BLEND);
    }

    // The scene's rows of `texture` into the same rows of the bound framebuffer, pixel for pixel
    // (one texel a pixel, unfiltered, unblended).
    void Composite(const Frame& f, GLuint texture) {
        const float h = static_cast<float>(f.height);
        const float top = static_cast<float>(f.sceneTop), bottom = static_cast<float>(f.sceneBottom);
        // With a height of 600 and top at row 150, yTop is 1 - 300 / 600 = 0.5 and vTop is 1 - 150
        // / 600 = 0.75: the same row in clip space and in the texture.
        const float yTop = 1 - 2 * top / h, yBottom = 1 - 2 * bottom / h;  // clip space
        const float vTop = 1 - top / h, vBottom = 1 - bottom / h;          // GL rows count from the bottom
        const Rgba8 white{255, 255, 255, 255};
        const std::vector<SpriteVertex> quad = {{{-1, yTop, 0}, {0, vTop}, white},
                                                {{1, yTop, 0}, {1, vTop}, white},
                                                {{1, yBottom, 0}, {1, vBottom}, white},
                                                {{-1, yBottom, 0}, {0, vBottom}, white}};
        static const std::vector<uint32_t> indices = {0, 1, 2, 0, 2, 3};
        composite.Upload(quad, indices);
        // The corners are already in clip space, so the matrix must leave them alone. Callers have
        // to set their own matrix again afterwards.
        SpriteMatrix(Mat4{});
        glUseProgram(sprite);
        glBindTexture(GL_TEXTURE_2D, texture);
        // Recorded so that the sprites drawn next know this texture has taken the unit.
        bound = texture;
        glDisable(GL_BLEND);
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
        glEnable(GL_BLEND);
    }

    // Frees the GL copies of meshes and textures that no longer exist elsewhere. Each erase
    // returns the next entry, so the loops step on only when they keep one.
    void Sweep() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.mesh.expired()) {
                Free(it->second);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->second.texture.expired()) {
                // As in FreeTarget, a deleted name can come back for another texture.
                if (bound == it->second.name) bound = 0;
                glDeleteTextures(1, &it->second.name);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }
};

namespace {

// A renderer that draws on the processor.
bool IsSoftware(std::string_view renderer) {
    // Looks for the name anywhere in the driver's string, which usually carries versions and other
    // details around it.
    for (const char* name : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (renderer.find(name) != std::string_view::npos) return true;
    return false;
}

}  // namespace

// Needs a current context and returns null without one or when a program fails to build; the Gpu
// made so far then frees its objects by itself.
std::unique_ptr<GlesRenderer> GlesRenderer::Create(const Options& options) {
    const GLubyte* version = glGetString(GL_VERSION);
    if (!version) {
        Log::Error("GlesRenderer - no current OpenGL ES context");
        return nullptr;
    }
    const GLubyte* rendererName = glGetString(GL_RENDERER);
    const std::string renderer = rendererName ? reinterpret_cast<const char*>(rendererName) : "";
    Log::Info(std::string("GlesRenderer - ") + reinterpret_cast<const char*>(version) + ", " + renderer);
    auto gpu = std::make_unique<Gpu>();
    gpu->wantedSamples = options.samples;
    // Multisampling on the processor is turned off unless the options ask for it. Setting
    // wantedSamples to 0 also opens the way for DrawIntoKeptWindow, which refuses with more than
    // one sample.
    if (options.samples > 1 && IsSoftware(renderer) && !options.samplesInSoftware) {
        Log::Info("GlesRenderer - a software renderer: the scene is drawn with one sample per pixel");
        gpu->wantedSamples = 0;
    }
    gpu->lit = Link(kLitVertex, kLitFragment);
    gpu->sprite = Link(kSpriteVertex, kSpriteFragment);
    gpu->plain = Link(kSpriteVertex, kPlainFragment);
    if (!gpu->lit || !gpu->sprite || !gpu->plain) return nullptr;

    auto& u = gpu->litU;
    const GLuint p = gpu->lit;
    u.model = glGetUniformLocation(p, "u_model");
    u.normalMatrix = glGetUniformLocation(p, "u_normalMatrix");
    u.view = glGetUniformLocation(p, "u_view");
    u.projection = glGetUniformLocation(p, "u_projection");
    u.tint = glGetUniformLocation(p, "u_tint");
    u.lightDirection = glGetUniformLocation(p, "u_lightDirection");
    u.lightColor = glGetUniformLocation(p, "u_lightColor");
    u.ambient = glGetUniformLocation(p, "u_ambient");
    u.fogColor = glGetUniformLocation(p, "u_fogColor");
    u.fog = glGetUniformLocation(p, "u_fog");
    gpu->spriteMatrix = glGetUniformLocation(gpu->sprite, "u_matrix");
    gpu->plainMatrix = glGetUniformLocation(gpu->plain, "u_matrix");
    // glUniform1i acts on the program in use, so it has to be selected before its sampler is
    // pointed at texture unit 0.
    glUseProgram(gpu->sprite);
    glUniform1i(glGetUniformLocation(gpu->sprite, "u_texture"), 0);
    glUseProgram(0);

    glGenTextures(1, &gpu->white);
    glBindTexture(GL_TEXTURE_2D, gpu->white);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gpu->merged.Create(MeshLayout);
    gpu->world.Create(SpriteLayout);
    gpu->canvas.Create(SpriteLayout);
    gpu->composite.Create(SpriteLayout);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (glGetError() != GL_NO_ERROR) Log::Warning("GlesRenderer - a GL error was raised while setting up");
    return std::unique_ptr<GlesRenderer>(new GlesRenderer(std::move(gpu)));
}

GlesRenderer::GlesRenderer(std::unique_ptr<Gpu> gpu) : gpu_(std::move(gpu)) {}
// Defined here, where Gpu is a complete type, as the unique_ptr has to be able to delete it.
GlesRenderer::~GlesRenderer() = default;

void GlesRenderer::SetPartialRedraw(bool on) { gpu_->partial = on; }

bool GlesRenderer::DrawIntoKeptWindow(bool keeps) {
    Gpu& g = *gpu_;
    // Refused when multisampling: that way keeps its pixels in the target and paints the whole
    // window each frame, so there would be no parts to show. The caller has to go by the returned
    // value, not by what it passed in.
    g.keptWindow = keeps && g.wantedSamples <= 1;
    g.damage.Invalidate();  // whatever the window holds now, the next frame draws all of it
    return g.keptWindow;
}

const std::vector<DamageGrid::PixelRect>& GlesRenderer::lastDrawn() const { return gpu_->drawn; }

// 0 until a multisampled target has been made, and also when the scene is drawn with one sample.
int GlesRenderer::samples() const { return gpu_->target.samples; }

void GlesRenderer::Submit(const Frame& f, FrameStats& stats) {
    Gpu& g = *gpu_;
    g.lastWidth = f.width;
    g.lastHeight = f.height;
    glViewport(0, 0, f.width, f.height);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(f.clearColor.r, f.clearColor.g, f.clearColor.b, 1.0f);
    // Not GL_LESS: the hoisted 2D batches all land on depth 0, and where they overlap the later
    // one has to pass against the earlier.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    // Alpha has factors of its own: over the cleared alpha of 1, a source alpha of 0.25 gives 0.25
    // + 0.75 = 1, so the frame stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    g.Unbind();  // another renderer of this context may have bound something else

    // Uploads first: what a texture holds is part of what a draw looks like.
    g.UploadSprites(f.canvas, g.canvas, stats);
    g.UploadSprites(f.world, g.world, stats);
    if (f.mergedChanged) {
        ++g.mergedGeneration;
        g.mergedUploaded = false;  // uploaded when it is next drawn
    }

    // The 2D layer's first opaque draws (what lies under all the rest of it) go first, at the
    // nearest depth where the scene is: the 3D scene behind them is then never shaded.
    size_t hoisted = 0;
    // Counting stops at the first blended batch, since an opaque one after it lies on top of it
    // and cannot move ahead. For opaque, opaque, blended, opaque the result is 2.
    const auto& canvasBatches = f.canvas.batches();
    while (hoisted < canvasBatches.size() && canvasBatches[hoisted].opaque) ++hoisted;

    // keptWindow is only set with at most one sample, so the first two cases exclude each other.
    // If a multisampled target cannot be had, the frame falls through to DrawStraight.
    if (g.wantedSamples > 1 && g.EnsureTarget(f.width, f.height)) {
        DrawThroughTarget(f, stats, hoisted);
    } else if (g.keptWindow) {
        DrawKept(f, stats, hoisted);
    } else {
        DrawStraight(f, stats, hoisted);
    }
    // Leaves no vertex array bound, so an index buffer bound later by other code does not end up
    // recorded in one of ours.
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);

    // Looking for dead entries every 60th frame is enough: until then they only take up memory.
    if (++g.frames % 60 == 0) g.Sweep();
    if (const GLenum error = glGetError(); error != GL_NO_ERROR && !g.reportedError) {
        g.reportedError = true;  // once: a broken driver would otherwise fill the log
        char code[16];
        std::snprintf(code, sizeof code, "0x%04x", error);
        Log::Error(std::string("GlesRenderer - GL error ") + code + " while drawing a frame");
    }
}

// Passes false for onlyMeeting because the boxes may be out of date: Submit can come here without
// FindDamage having run for this frame.
void GlesRenderer::DrawStraight(const Frame& f, FrameStats& stats, size_t hoisted) {
    const DamageGrid::PixelRect screen{0, 0, f.width, f.height};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // glClear obeys the scissor and the depth mask, so both are set first; a leftover rectangle
    // would leave old pixels around it.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawPart(f, stats, hoisted, screen, false);
    stats.redrawn = 1;
    gpu_->drawn.assign(1, screen);
}

// Draws only the changed rectangles and relies on the window still holding the rest of the
// previous frame.
void GlesRenderer::DrawKept(const Frame& f, FrameStats& stats, size_t hoisted) {
    Gpu& g = *gpu_;
    const std::vector<DamageGrid::PixelRect>& rects = g.FindDamage(f, hoisted, true);
    // A cleared part costs a drawn rectangle where clearing the whole window is a fill: past half
    // the window, drawing it whole is cheaper.
    int64_t changed = 0;
    for (const DamageGrid::PixelRect& r : rects) changed += static_cast<int64_t>(r.width) * r.height;
    // Doubling the area avoids a fraction. On 800 x 600, 240000 changed pixels are exactly half
    // and are still drawn in parts; one more and the frame is drawn whole.
    if (2 * changed > static_cast<int64_t>(f.width) * f.height) {
        DrawStraight(f, stats, hoisted);
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    for (const DamageGrid::PixelRect& r : rects) {
        // Inside the loop because DrawPart switches the scissor test off when it ends. The clear
        // has to stay within the rectangle, or it would wipe pixels that are not drawn again.
        glEnable(GL_SCISSOR_TEST);
        Scissor(r, f.height);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawPart(f, stats, hoisted, r, true);
    }
    // Read through lastDrawn by FramePresenter, which shows just these. With no damage the list is
    // empty and nothing is shown anew.
    g.drawn = rects;
    stats.redrawn = ShareOf(changed, f.width, f.height);
}

// Paints one rectangle that is already cleared, in colour and depth. With onlyMeeting, the boxes
// from this frame's FindDamage are used to skip draws that miss it, so that must have run first.
void GlesRenderer::DrawPart(
    const Frame& f, FrameStats& stats, size_t hoisted, const DamageGrid::PixelRect& part, bool onlyMeeting) {
    Gpu& g = *gpu_;
    const std::vector<Box>* boxes = onlyMeeting ? &g.canvasBoxes : nullptr;
    const DamageGrid::PixelRect inRows = Intersect(part, SceneRows(f.width, f.sceneTop, f.sceneBottom));
    glEnable(GL_SCISSOR_TEST);
    g.SpriteMatrix(f.canvasProjection);
    if (hoisted > 0) {
        // Outside the scene's rows nothing is depth-tested against them: no depth there.
        for (const DamageGrid::PixelRect& outside : OutsideSceneRows(f.width, f.height, f.sceneTop, f.sceneBottom)) {
            const DamageGrid::PixelRect cut = Intersect(part, outside);
            if (cut.empty()) continue;
            Scissor(cut, f.height);
            g.DrawSprites(f.canvas, g.canvas, 0, hoisted, boxes, cut, stats);
        }
        if (!inRows.empty()) {
            Scissor(inRows, f.height);
            glEnable(GL_DEPTH_TEST);
            // Squeezes all depths to 0, the nearest. Scene pixels behind these draws then fail the
            // depth test. The full range is put back before the scene is drawn, or it would land
            // at depth 0 too.
            glDepthRangef(0, 0);
            g.DrawSprites(f.canvas, g.canvas, 0, hoisted, boxes, inRows, stats);
            glDepthRangef(0, 1);
        }
    }
    // The 3D scene only where the 2D layer's opaque bands leave it visible.
    if (!inRows.empty()) {
        glEnable(GL_DEPTH_TEST);
        Scissor(inRows, f.height);
        DrawScene(f, stats, onlyMeeting ? &inRows : nullptr);
        // DrawScene has put the camera's matrix into the sprite programs; the 2D layer needs its
        // own again.
        g.SpriteMatrix(f.canvasProjection);
    }
    // The rest of the 2D layer on top.
    glDisable(GL_DEPTH_TEST);
    Scissor(part, f.height);
    g.DrawSprites(f.canvas, g.canvas, hoisted, f.canvas.batches().size(), boxes, part, stats);
    glDisable(GL_SCISSOR_TEST);
    // DrawScene ends with depth writes off, and the next rectangle's depth clear would do nothing
    // without this.
    glDepthMask(GL_TRUE);
}

// Works in two stages: the target is brought up to date only where the scene's rows changed, then
// the window is painted in full with the target's rows copied in.
void GlesRenderer::DrawThroughTarget(const Frame& f, FrameStats& stats, size_t hoisted) {
    Gpu& g = *gpu_;
    const Gpu::Target& t = g.target;
    const auto& canvasBatches = f.canvas.batches();
    const DamageGrid::PixelRect screen{0, 0, f.width, f.height};
    const DamageGrid::PixelRect sceneRows = SceneRows(f.width, f.sceneTop, f.sceneBottom);

    // The scene's rows, in the target: only where something drawn there changed; the target
    // keeps the rest from the frame before.
    const std::vector<DamageGrid::PixelRect>& rects = g.FindDamage(f, hoisted, false);
    int64_t redrawn = 0;
    glEnable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, t.scene);
    for (const DamageGrid::PixelRect& r : rects) {
        // Damage is cut to the scene's rows, the only part of the target that Composite reads.
        const DamageGrid::PixelRect s = Intersect(r, sceneRows);
        if (s.empty()) continue;
        redrawn += static_cast<int64_t>(s.width) * s.height;
        Scissor(s, f.height);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        if (hoisted > 0) {
            g.SpriteMatrix(f.canvasProjection);
            glDepthRangef(0, 0);
            g.DrawSprites(f.canvas, g.canvas, 0, hoisted, &g.canvasBoxes, s, stats);
            glDepthRangef(0, 1);
        }
        DrawScene(f, stats, &s);
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);  // blits are cut by it too
    // Resolves the samples into the texture, and only where they were redrawn; elsewhere it still
    // holds the resolved pixels of earlier frames. Source and destination are the same rectangle,
    // as ES requires for a multisampled blit.
    if (t.resolved != t.scene) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, t.scene);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.resolved);
        for (const DamageGrid::PixelRect& r : rects) {
            const DamageGrid::PixelRect s = Intersect(r, sceneRows);
            if (s.empty()) continue;
            // The blit counts rows from the bottom: at a height of 600, a rectangle of 50 rows
            // starting at row 100 begins at 450.
            const int y = f.height - s.y - s.height;
            glBlitFramebuffer(s.x, y, s.x + s.width, y + s.height, s.x, y, s.x + s.width, y + s.height,
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
    }

    // The window, every pixel: the 2D layer's first opaque draws outside the scene's rows, the
    // scene's rows from the target, then the rest of the 2D layer on top; no depth test.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glEnable(GL_SCISSOR_TEST);
    g.SpriteMatrix(f.canvasProjection);
    for (const DamageGrid::PixelRect& part : OutsideSceneRows(f.width, f.height, f.sceneTop, f.sceneBottom)) {
        if (part.empty()) continue;
        Scissor(part, f.height);
        // Only the parts outside the scene's rows are cleared; Composite overwrites the rows
        // between them without blending.
        glClear(GL_COLOR_BUFFER_BIT);
        g.DrawSprites(f.canvas, g.canvas, 0, hoisted, nullptr, part, stats);
    }
    glDisable(GL_SCISSOR_TEST);
    if (!sceneRows.empty()) g.Composite(f, t.texture);
    g.SpriteMatrix(f.canvasProjection);
    g.DrawSprites(f.canvas, g.canvas, hoisted, canvasBatches.size(), nullptr, screen, stats);
    // Counts the pixels redrawn in the target, not those of the window, which is painted whole.
    stats.redrawn = ShareOf(redrawn, f.width, f.height);
    g.drawn.assign(1, screen);
}

// The caller has already set the framebuffer, the scissor and the depth test. `clip` only serves
// to skip draws whose box misses it; without it everything is drawn and the boxes are not read. On
// return, blending is on and depth writes and face culling are off.
void GlesRenderer::DrawScene(const Frame& f, FrameStats& stats, const DamageGrid::PixelRect* clip) {
    Gpu& g = *gpu_;
    // Opaque meshes.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // left-handed space: fronts are clockwise on screen
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glUseProgram(g.lit);
    const auto& u = g.litU;
    glUniformMatrix4fv(u.view, 1, GL_FALSE, f.view.m);
    glUniformMatrix4fv(u.projection, 1, GL_FALSE, f.projection.m);
    const SceneLighting& l = f.lighting;
    const Vec3 dir = l.lightDirection.Normalized();
    glUniform3f(u.lightDirection, dir.x, dir.y, dir.z);
    glUniform3f(u.lightColor, l.lightColor.r, l.lightColor.g, l.lightColor.b);
    glUniform3f(u.ambient, l.ambientColor.r, l.ambientColor.g, l.ambientColor.b);
    glUniform3f(u.fogColor, l.fogColor.r, l.fogColor.g, l.fogColor.b);
    glUniform3f(u.fog, l.fogStart, l.fogEnd, l.fog ? 1.0f : 0.0f);

    const Mat4 identity;
    float normal[9];
    if (!f.merged.empty()) {
        // Merged vertices are used as they are: identity for the model and its normals, and a
        // white tint that changes nothing.
        NormalMatrix(identity, normal);
        glUniformMatrix4fv(u.model, 1, GL_FALSE, identity.m);
        glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, normal);
        glUniform4f(u.tint, 1, 1, 1, 1);
        if (!g.mergedUploaded) g.merged.Upload(f.merged.vertices(), f.merged.indices());
        g.mergedUploaded = true;
        glBindVertexArray(g.merged.vao);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(f.merged.indices().size()), GL_UNSIGNED_INT, nullptr);
    }
    const auto drawMeshes = [&](const std::vector<MeshDraw>& list, const std::vector<Box>& boxes) {
        for (size_t i = 0; i < list.size(); ++i) {
            if (clip && !boxes[i].Meets(*clip)) continue;
            const MeshDraw& d = list[i];
            // Uploads a mesh when it is first drawn, so one that is skipped by its box costs no
            // upload.
            const Gpu::GpuMesh& m = g.Ensure(d.mesh, stats);
            NormalMatrix(d.model, normal);
            glUniformMatrix4fv(u.model, 1, GL_FALSE, d.model.m);
            glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, normal);
            glUniform4f(u.tint, d.tint.r, d.tint.g, d.tint.b, d.tint.a);
            glBindVertexArray(m.vao);
            glDrawElements(GL_TRIANGLES, m.indexCount, m.indexType, nullptr);
        }
    };
    drawMeshes(f.meshes, g.meshBoxes);

    // Blended things: depth-tested against the opaque scene, not written.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Without depth writes, one blended surface does not hide another behind it. Nothing is sorted
    // here: the list's order is the drawing order.
    glDepthMask(GL_FALSE);
    drawMeshes(f.transparent, g.transparentBoxes);

    // Sprites in the world show from both sides, whichever way their triangles wind on screen.
    glDisable(GL_CULL_FACE);
    g.SpriteMatrix(f.projection * f.view);
    g.DrawSprites(f.world, g.world, 0, f.world.batches().size(), clip ? &g.worldBoxes : nullptr,
                  clip ? *clip : DamageGrid::PixelRect{0, 0, f.width, f.height}, stats);
}

// Reads the framebuffer that is bound, which after Submit is the window's, at the size of the last
// frame. Call it before the frame is presented, as a swap may leave the back buffer undefined.
// Returns nothing before the first Submit or when GL reports an error.
std::optional<Bitmap> GlesRenderer::ReadPixels() {
    const int w = gpu_->lastWidth, h = gpu_->lastHeight;
    if (w <= 0 || h <= 0) return std::nullopt;
    Bitmap bmp(w, h);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bmp.Data());
    if (glGetError() != GL_NO_ERROR) {
        Log::Error("GlesRenderer - reading the frame's pixels failed");
        return std::nullopt;
    }
    bmp.FlipVertical();  // GL's first row is the bottom one
    // Makes the picture opaque whatever alpha the window's buffer returned.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bmp.At(x, y).a = 255;
    return bmp;
}

}  // namespace engine
