/*
 * Loads fonts through FreeType and turns code points into sprites the first time they are asked
 * for. Load takes a use of the shared library, opens the face and hands both to a Font, whose
 * destructor gives them back. GetGlyph, GetMetrics and Kerning clamp the pixel size, look in their
 * cache and go to FreeType only on a miss. A face has one current size at a time, so work that
 * depends on it goes through SelectSize first. Results are kept for the font's life, failed ones
 * too, so a bad glyph is not tried again each frame.
 */
#include "engine/render/Font.h"

#include <atomic>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/Log.h"

namespace engine {

namespace {

// One FreeType library for all fonts, alive while any font is.
FT_Library library = nullptr;
int libraryUsers = 0;

// The count rises only after a successful start, so a failure leaves it at 0 and the next load
// tries again. One ReleaseLibrary is owed for each true.
bool AcquireLibrary() {
    if (libraryUsers == 0 && FT_Init_FreeType(&library) != 0) {
        Log::Error("Font - FreeType could not start");
        return false;
    }
    ++libraryUsers;
    return true;
}

void ReleaseLibrary() {
    if (--libraryUsers == 0) {
        FT_Done_FreeType(library);
        library = nullptr;
    }
}

// Bits 0-20 hold the code point (at most 0x10FFFF), bits 21-30 the size and the bits from 31 the
// outline. The fields stay apart because GetGlyph clamps the size to 512 and the outline to 255
// first.
uint64_t GlyphKey(char32_t cp, int size, int outline) {
    return static_cast<uint64_t>(cp) | (static_cast<uint64_t>(size) << 21) | (static_cast<uint64_t>(outline) << 31);
}

// White pixels with the coverage as alpha, so the text colour is a plain tint.
Bitmap ToBitmap(const FT_Bitmap& src) {
    Bitmap bmp(static_cast<int>(src.width), static_cast<int>(src.rows));
    for (int y = 0; y < bmp.height(); ++y) {
        const unsigned char* row = src.buffer + static_cast<long>(y) * src.pitch;
        for (int x = 0; x < bmp.width(); ++x) {
            // A mono bitmap packs eight pixels a byte, leftmost in the highest bit: x = 10 reads
            // byte 1, bit 5. Other bitmaps are read as one byte of coverage per pixel.
            const uint8_t a = src.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255 : row[x];
            bmp.At(x, y) = {255, 255, 255, a};
        }
    }
    return bmp;
}

}  // namespace

std::unique_ptr<Font> Font::Load(const std::string& path) {
    if (!AcquireLibrary()) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0) {
        Log::Error("Font - cannot open font file " + path);
        ReleaseLibrary();
        return nullptr;
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    return std::unique_ptr<Font>(new Font(path, face));
}

// The first folder that holds the file wins. The error_code overload makes a folder that does not
// exist count as "no" instead of throwing; the last entry is relative to the working directory.
std::string Font::FindFile(std::string_view fileName) {
    static const char* const kFolders[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                                           "/usr/share/fonts/TTF", "/usr/share/fonts/truetype",
                                           "/usr/local/share/fonts", "fonts"};
    std::error_code ec;
    for (const char* folder : kFolders) {
        const std::filesystem::path p = std::filesystem::path(folder) / fileName;
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    std::string tried;
    for (const char* folder : kFolders) tried += std::string(tried.empty() ? "" : ", ") + folder;
    Log::Error("Font - " + std::string(fileName) + " not found in " + tried +
               "; install the Debian package fonts-dejavu-core");
    return {};
}

std::unique_ptr<Font> Font::LoadDefault(bool bold) {
    const std::string path = FindFile(bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    return path.empty() ? nullptr : Load(path);
}

namespace {
uint64_t NextSerial() {
    static std::atomic<uint64_t> next{1};
    return next++;
}
}  // namespace

// When the stroker cannot be made, stroker_ stays null and outlined glyphs come back without
// pixels but with their advance.
Font::Font(std::string path, FT_FaceRec_* face) : path_(std::move(path)), serial_(NextSerial()), face_(face) {
    hasKerning_ = FT_HAS_KERNING(face_);
    FT_Stroker_New(library, &stroker_);
}

// Stroker and face belong to the library, so they go before the release that may shut it down.
Font::~Font() {
    if (stroker_) FT_Stroker_Done(stroker_);
    FT_Done_Face(face_);
    ReleaseLibrary();
}

// On failure currentSize_ keeps its old value, so the next call for this size tries again.
bool Font::SelectSize(int pixelSize) {
    if (pixelSize == currentSize_) return true;
    if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    currentSize_ = pixelSize;
    return true;
}

// FreeType gives these in 1/64 pixel: 1184 becomes 18.5. If the size cannot be set, zeros are
// stored and returned.
Font::Metrics Font::GetMetrics(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    if (auto it = metrics_.find(pixelSize); it != metrics_.end()) return it->second;
    Metrics m;
    if (SelectSize(pixelSize)) {
        const FT_Size_Metrics& sm = face_->size->metrics;
        m.ascender = sm.ascender / 64.0f;
        m.descender = sm.descender / 64.0f;
        m.lineHeight = sm.height / 64.0f;
    }
    metrics_[pixelSize] = m;
    return m;
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) {
    if (!hasKerning_) return 0;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // Font units per pair, looked up once; scaled to the size (texts re-measure every frame).
    const uint64_t key = (static_cast<uint64_t>(left) << 32) | right;
    // The key holds the pair in order, so "AV" and "VA" are separate entries. An example of the
    // scaling: -150 units at 32 pixels with 2048 units per em is -2.34, rounded to -2 whole
    // pixels.
    auto it = kerning_.find(key);
    if (it == kerning_.end()) {
        FT_Vector delta{0, 0};
        if (FT_Get_Kerning(face_, FT_Get_Char_Index(face_, left), FT_Get_Char_Index(face_, right), FT_KERNING_UNSCALED,
                           &delta) != 0)
            delta.x = 0;
        it = kerning_.emplace(key, static_cast<float>(delta.x)).first;
    }
    return it->second == 0 ? 0.0f : std::round(it->second * pixelSize / static_cast<float>(face_->units_per_EM));
}

// The reference stays valid while the font lives: entries are never erased, and an unordered_map
// does not move its elements when it grows.
const Font::Glyph& Font::GetGlyph(char32_t cp, int pixelSize, int outline) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    outline = std::clamp(outline, 0, 255);
    const uint64_t key = GlyphKey(cp, pixelSize, outline);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    Glyph g;
    if (SelectSize(pixelSize) &&
        FT_Load_Glyph(face_, FT_Get_Char_Index(face_, cp), FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) == 0) {
        FT_GlyphSlot slot = face_->glyph;
        // Set before anything is rendered, so a space, which has no bitmap, still moves the pen.
        g.advance = slot->advance.x / 64.0f;
        if (outline == 0) {
            if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0 && slot->bitmap.width > 0 && slot->bitmap.rows > 0) {
                g.sprite = atlas_.Add(ToBitmap(slot->bitmap));
                g.left = static_cast<float>(slot->bitmap_left);
                g.top = static_cast<float>(slot->bitmap_top);
            }
        } else if (slot->format == FT_GLYPH_FORMAT_OUTLINE && stroker_) {
            FT_Glyph glyph = nullptr;
            if (FT_Get_Glyph(slot, &glyph) == 0) {
                // The radius is in 1/64 pixel, so an outline of 2 pixels is passed as 128.
                FT_Stroker_Set(stroker_, outline * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
                // `false` picks the outer border; `true` in both calls frees the glyph being
                // replaced. `glyph` then points at the newest one, so the single FT_Done_Glyph
                // below is enough whichever step failed.
                if (FT_Glyph_StrokeBorder(&glyph, stroker_, false, true) == 0 &&
                    FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, true) == 0) {
                    auto* bg = reinterpret_cast<FT_BitmapGlyph>(glyph);
                    if (bg->bitmap.width > 0 && bg->bitmap.rows > 0) {
                        g.sprite = atlas_.Add(ToBitmap(bg->bitmap));
                        g.left = static_cast<float>(bg->left);
                        g.top = static_cast<float>(bg->top);
                    }
                }
                FT_Done_Glyph(glyph);
            }
        }
        g.width = g.sprite.size.x;
        g.height = g.sprite.size.y;
    }
    return glyphs_.emplace(key, g).first->second;
}

}  // namespace engine
