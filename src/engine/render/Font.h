#pragma once
// A TrueType font through FreeType. Glyphs are rendered on demand, per pixel size (and outline
// width), into the font's own atlas; the 2D layer and 3D labels draw them from there.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Sprite.h"
#include "engine/render/TextureAtlas.h"

struct FT_FaceRec_;
struct FT_StrokerRec_;

namespace engine {

class Font {
public:
    struct Glyph {
        Sprite sprite;            // no texture when the glyph has no pixels (a space)
        float left = 0, top = 0;  // bitmap's top-left corner from the pen on the baseline; top is up
        float width = 0, height = 0;
        float advance = 0;
        bool HasPixels() const { return sprite.texture != nullptr; }
    };
    struct Metrics {
        float ascender = 0, descender = 0, lineHeight = 0;  // pixels; the descender is negative
    };

    // Nothing (and a log line) when the file is missing or is not a font.
    static std::unique_ptr<Font> Load(const std::string& path);
    // Full path of a font file in the usual system font folders; empty, with a log line naming the
    // package to install, when it is nowhere.
    static std::string FindFile(std::string_view fileName);
    // DejaVu Sans (Debian package fonts-dejavu-core), regular or bold.
    static std::unique_ptr<Font> LoadDefault(bool bold = false);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    static constexpr int kMaxPixelSize = 512;
    // pixelSize is clamped to 1..kMaxPixelSize; outline (pixels) > 0 gives the glyph's stroked rim.
    const Glyph& GetGlyph(char32_t codePoint, int pixelSize, int outline = 0);
    Metrics GetMetrics(int pixelSize);
    float Kerning(char32_t left, char32_t right, int pixelSize);

    const TextureAtlas& atlas() const { return atlas_; }
    const std::string& path() const { return path_; }
    size_t cachedGlyphCount() const { return glyphs_.size(); }
    // Unique for the process's life, unlike the address (caches key on it).
    uint64_t serial() const { return serial_; }

private:
    Font(std::string path, FT_FaceRec_* face);
    bool SelectSize(int pixelSize);

    std::string path_;
    uint64_t serial_;
    FT_FaceRec_* face_;
    FT_StrokerRec_* stroker_ = nullptr;
    int currentSize_ = 0;
    bool hasKerning_ = false;
    TextureAtlas atlas_{512, true};  // pages open as sizes are used; small pages keep memory low
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::unordered_map<int, Metrics> metrics_;
    std::unordered_map<uint64_t, float> kerning_;  // font units per pair of code points
};

}  // namespace engine
