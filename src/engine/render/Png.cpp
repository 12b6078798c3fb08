/*
 * Moves 8-bit RGBA pixels between a Bitmap and a PNG file through a png_image that each call sets
 * up afresh. A libpng failure is logged with its own message and reported through the return
 * value.
 */
#include "engine/render/Png.h"

#include <png.h>

#include <cstring>

#include "engine/Log.h"

namespace engine {

bool Png::Write(const std::string& path, const Bitmap& bitmap) {
    if (bitmap.empty()) {
        Log::Error("Png - nothing to write to " + path);
        return false;
    }
    png_image image;
    // libpng expects the struct zeroed and its version set before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(bitmap.width());
    image.height = static_cast<png_uint_32>(bitmap.height());
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, bitmap.Bytes(), 0, nullptr)) {
        Log::Error("Png - cannot write " + path + ": " + image.message);
        png_image_free(&image);
        return false;
    }
    return true;
}

std::optional<Bitmap> Png::Read(const std::string& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        Log::Error("Png - cannot read " + path + ": " + image.message);
        return std::nullopt;
    }
    // Set after the header is read and before the pixels are decoded, so libpng converts whatever
    // the file holds to four bytes a pixel.
    image.format = PNG_FORMAT_RGBA;
    Bitmap bitmap(static_cast<int>(image.width), static_cast<int>(image.height));
    // A row stride of 0 means tightly packed rows, so the bitmap must have no padding.
    if (!png_image_finish_read(&image, nullptr, bitmap.Data(), 0, nullptr)) {
        Log::Error("Png - cannot decode " + path + ": " + image.message);
        png_image_free(&image);
        return std::nullopt;
    }
    return bitmap;
}

}  // namespace engine
