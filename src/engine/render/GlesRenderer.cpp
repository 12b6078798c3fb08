#include "engine/render/GlesRenderer.h"

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/render/MeshVertex.h"
#include "engine/render/SpriteVertex.h"

namespace engine {

namespace {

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
out vec4 v_color;
out float v_depth;
void main() {
    vec4 eye = u_view * (u_model * vec4(a_position, 1.0));
    gl_Position = u_projection * eye;
    vec3 n = normalize(u_normalMatrix * a_normal);
    float diffuse = max(dot(n, -u_lightDirection), 0.0);
    vec4 base = a_color * u_tint;
    v_color = vec4(base.rgb * (u_ambient + u_lightColor * diffuse), base.a);
    v_depth = eye.z;
}
)";

constexpr const char* kLitFragment = R"(#version 300 es
precision highp float;
in vec4 v_color;
in float v_depth;
uniform vec3 u_fogColor;
uniform vec3 u_fog;  // start, end, on (0 or 1)
out vec4 o_color;
void main() {
    float clear = clamp((u_fog.y - v_depth) / max(u_fog.y - u_fog.x, 1e-4), 0.0, 1.0);
    o_color = vec4(mix(v_color.rgb, mix(u_fogColor, v_color.rgb, clear), u_fog.z), v_color.a);
}
)";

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

const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

void MeshLayout() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, color)));
}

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
    const float a = m(0, 0), b = m(0, 1), c = m(0, 2), d = m(1, 0), e = m(1, 1), f = m(1, 2);
    const float g = m(2, 0), h = m(2, 1), i = m(2, 2);
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    const float s = det < 0 ? -1.0f : 1.0f;
    const float r[9] = {s * (e * i - f * h),  -s * (d * i - f * g), s * (d * h - e * g),
                        -s * (b * i - c * h), s * (a * i - c * g),  -s * (a * h - b * g),
                        s * (b * f - c * e),  -s * (a * f - c * d), s * (a * e - b * d)};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) out[col * 3 + row] = r[row * 3 + col];
}

struct DynamicBuffer {
    GLuint vao = 0, vbo = 0, ibo = 0;
    void Create(void (*layout)()) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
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
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(V)), vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                     GL_STREAM_DRAW);
    }
};

}  // namespace

struct GlesRenderer::Gpu {
    GLuint lit = 0, sprite = 0, plain = 0;
    struct {
        GLint model, normalMatrix, view, projection, tint, lightDirection, lightColor, ambient, fogColor, fog;
    } litU{};
    GLint spriteMatrix = -1, plainMatrix = -1;
    GLuint white = 0;
    DynamicBuffer merged, world, canvas;
    bool mergedUploaded = false;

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
    };
    std::unordered_map<uint64_t, GpuMesh> meshes;
    std::unordered_map<uint64_t, GpuTexture> textures;
    GLuint bound = 0;  // on texture unit 0
    int lastWidth = 0, lastHeight = 0;
    int64_t frames = 0;
    bool reportedError = false;

    ~Gpu() {
        for (auto& [id, m] : meshes) Free(m);
        for (auto& [id, t] : textures) glDeleteTextures(1, &t.name);
        merged.Destroy();
        world.Destroy();
        canvas.Destroy();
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
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        }
        g.mesh = mesh;
        g.version = mesh->version();
        const size_t n = mesh->positions.size();
        std::vector<MeshVertex> vertices(n);
        for (size_t i = 0; i < n; ++i) {
            vertices[i].position = mesh->positions[i];
            vertices[i].normal = mesh->normals.size() == n ? mesh->normals[i] : Vec3::Up();
            vertices[i].color = Rgba8::From(mesh->colors.size() == n ? mesh->colors[i] : Color::White());
        }
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(MeshVertex)), vertices.data(), GL_STATIC_DRAW);
        const size_t count = mesh->indices.size() / 3 * 3;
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

    GLuint EnsureTexture(const std::shared_ptr<Texture>& tex, FrameStats& stats) {
        if (!tex) return white;
        GpuTexture& g = textures[tex->id()];
        if (!g.name) {
            g.texture = tex;
            glGenTextures(1, &g.name);
            glBindTexture(GL_TEXTURE_2D, g.name);
            const GLint filter = tex->smooth() ? GL_LINEAR : GL_NEAREST;
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width(), tex->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         tex->pixels().Bytes());
            tex->ClearDirty();
            ++stats.textureUploads;
            Unbind();
        } else if (!tex->dirty().Empty()) {
            const Texture::Region r = tex->dirty();
            glBindTexture(GL_TEXTURE_2D, g.name);
            glPixelStorei(GL_UNPACK_ROW_LENGTH, tex->width());
            glPixelStorei(GL_UNPACK_SKIP_PIXELS, r.x);
            glPixelStorei(GL_UNPACK_SKIP_ROWS, r.y);
            glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE, tex->pixels().Bytes());
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
            glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
            tex->ClearDirty();
            ++stats.textureUploads;
            Unbind();
        }
        return g.name;
    }

    // Uploads bind on the active unit; forget what it held.
    void Unbind() { bound = 0; }

    // Both sprite programs draw with this matrix.
    void SpriteMatrix(const Mat4& m) const {
        glUseProgram(plain);
        glUniformMatrix4fv(plainMatrix, 1, GL_FALSE, m.m);
        glUseProgram(sprite);
        glUniformMatrix4fv(spriteMatrix, 1, GL_FALSE, m.m);
    }

    void UploadSprites(const SpriteBatcher& batch, const DynamicBuffer& buffer, FrameStats& stats) {
        if (batch.indices().empty()) return;
        for (const SpriteBatcher::Batch& b : batch.batches()) EnsureTexture(b.texture, stats);
        buffer.Upload(batch.vertices(), batch.indices());
    }

    // Batches [from, to) of an uploaded batch. Blending is on when this is called and after;
    // opaque batches draw with it off.
    void DrawSprites(const SpriteBatcher& batch, const DynamicBuffer& buffer, size_t from, size_t to, FrameStats& stats) {
        if (batch.indices().empty() || from >= to) return;
        glBindVertexArray(buffer.vao);
        bool blending = true;
        GLuint program = 0;
        for (size_t i = from; i < to; ++i) {
            const SpriteBatcher::Batch& b = batch.batches()[i];
            if (b.indexCount == 0) continue;
            const GLuint wanted = b.texture ? sprite : plain;
            if (program != wanted) glUseProgram(program = wanted);
            if (b.texture) {
                const GLuint name = EnsureTexture(b.texture, stats);
                if (bound != name) {
                    glBindTexture(GL_TEXTURE_2D, name);
                    bound = name;
                }
            }
            if (b.opaque == blending) {
                blending = !b.opaque;
                blending ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
            }
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                           Offset(b.firstIndex * sizeof(uint32_t)));
        }
        if (!blending) glEnable(GL_BLEND);
    }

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
                if (bound == it->second.name) bound = 0;
                glDeleteTextures(1, &it->second.name);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }
};

std::unique_ptr<GlesRenderer> GlesRenderer::Create() {
    const GLubyte* version = glGetString(GL_VERSION);
    if (!version) {
        Log::Error("GlesRenderer - no current OpenGL ES context");
        return nullptr;
    }
    Log::Info(std::string("GlesRenderer - ") + reinterpret_cast<const char*>(version) + ", " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    auto gpu = std::make_unique<Gpu>();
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
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (glGetError() != GL_NO_ERROR) Log::Warning("GlesRenderer - a GL error was raised while setting up");
    return std::unique_ptr<GlesRenderer>(new GlesRenderer(std::move(gpu)));
}

GlesRenderer::GlesRenderer(std::unique_ptr<Gpu> gpu) : gpu_(std::move(gpu)) {}
GlesRenderer::~GlesRenderer() = default;

void GlesRenderer::Submit(const Frame& f, FrameStats& stats) {
    Gpu& g = *gpu_;
    g.lastWidth = f.width;
    g.lastHeight = f.height;
    glViewport(0, 0, f.width, f.height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(f.clearColor.r, f.clearColor.g, f.clearColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);

    // The 2D layer's first opaque draws (what lies under all the rest of it) go first, at the
    // nearest depth: the 3D scene behind them is then never shaded.
    size_t hoisted = 0;
    const auto& canvasBatches = f.canvas.batches();
    while (hoisted < canvasBatches.size() && canvasBatches[hoisted].opaque) ++hoisted;
    g.UploadSprites(f.canvas, g.canvas, stats);
    if (hoisted > 0) {
        g.SpriteMatrix(f.canvasProjection);
        glDepthRangef(0, 0);
        g.DrawSprites(f.canvas, g.canvas, 0, hoisted, stats);
        glDepthRangef(0, 1);
    }

    // The 3D scene only where the 2D layer's opaque bands leave it visible.
    if (f.sceneBottom > f.sceneTop) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, f.height - f.sceneBottom, f.width, f.sceneBottom - f.sceneTop);
        DrawScene(f, stats);
        glDisable(GL_SCISSOR_TEST);
    } else if (f.mergedChanged) {
        g.mergedUploaded = false;  // upload it when it is next drawn
    }

    // The rest of the 2D layer on top.
    glDisable(GL_DEPTH_TEST);
    g.SpriteMatrix(f.canvasProjection);
    g.DrawSprites(f.canvas, g.canvas, hoisted, canvasBatches.size(), stats);

    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    if (++g.frames % 60 == 0) g.Sweep();
    if (const GLenum error = glGetError(); error != GL_NO_ERROR && !g.reportedError) {
        g.reportedError = true;  // once: a broken driver would otherwise fill the log
        char code[16];
        std::snprintf(code, sizeof code, "0x%04x", error);
        Log::Error(std::string("GlesRenderer - GL error ") + code + " while drawing a frame");
    }
}

void GlesRenderer::DrawScene(const Frame& f, FrameStats& stats) {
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
        NormalMatrix(identity, normal);
        glUniformMatrix4fv(u.model, 1, GL_FALSE, identity.m);
        glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, normal);
        glUniform4f(u.tint, 1, 1, 1, 1);
        if (f.mergedChanged || !g.mergedUploaded) g.merged.Upload(f.merged.vertices(), f.merged.indices());
        g.mergedUploaded = true;
        glBindVertexArray(g.merged.vao);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(f.merged.indices().size()), GL_UNSIGNED_INT, nullptr);
    }
    const auto drawMeshes = [&](const std::vector<MeshDraw>& list) {
        for (const MeshDraw& d : list) {
            const Gpu::GpuMesh& m = g.Ensure(d.mesh, stats);
            NormalMatrix(d.model, normal);
            glUniformMatrix4fv(u.model, 1, GL_FALSE, d.model.m);
            glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, normal);
            glUniform4f(u.tint, d.tint.r, d.tint.g, d.tint.b, d.tint.a);
            glBindVertexArray(m.vao);
            glDrawElements(GL_TRIANGLES, m.indexCount, m.indexType, nullptr);
        }
    };
    drawMeshes(f.meshes);

    // Blended things: depth-tested against the opaque scene, not written.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawMeshes(f.transparent);

    glDisable(GL_CULL_FACE);
    g.SpriteMatrix(f.projection * f.view);
    g.UploadSprites(f.world, g.world, stats);
    g.DrawSprites(f.world, g.world, 0, f.world.batches().size(), stats);
}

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
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) bmp.At(x, y).a = 255;
    return bmp;
}

}  // namespace engine
