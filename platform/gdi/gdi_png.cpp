// PNG images in and out (libpng's simplified interface): resource bitmaps
// and icons, and screenshots.
#include <png.h>

#include "platform/gdi/gdi_internal.h"
#include "platform/gdi/screen_capture.h"

namespace winsys {

std::shared_ptr<Surface> DecodePng(std::span<const unsigned char> png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png.empty() || !png_image_begin_read_from_memory(&image, png.data(), png.size()))
        return nullptr;
    // Setting the format after the header is read makes the finish step convert any stored layout
    // to four bytes per pixel: red, green, blue, alpha.
    image.format = PNG_FORMAT_RGBA;
    // Zero sizes and sides above 4096 pixels give null; the image read so far is freed before
    // returning.
    if (image.width == 0 || image.height == 0 || image.width > 4096 || image.height > 4096) {
        png_image_free(&image);
        return nullptr;
    }
    // With RGBA set this is width * height * 4 bytes, e.g. 16 by 16 gives 1024.
    std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed with no padding, matching the index arithmetic below.
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return nullptr;
    }
    const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
    auto s = std::make_shared<Surface>(w, h, 0);
    s->alpha.resize(s->pixels.size());
    for (std::size_t i = 0; i < s->pixels.size(); ++i) {
        // Bytes 255, 0, 0, 128 give the pixel RGB(255, 0, 0) with alpha 128.
        s->pixels[i] = RGB(rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2]);
        s->alpha[i] = rgba[i * 4 + 3];
    }
    return s;
}

// Alpha is dropped: each pixel becomes three packed bytes.
bool WritePng(const Surface& surface, const char* path) {
    std::vector<unsigned char> rgb(surface.pixels.size() * 3);
    for (std::size_t i = 0; i < surface.pixels.size(); ++i) {
        rgb[i * 3] = GetRValue(surface.pixels[i]);
        rgb[i * 3 + 1] = GetGValue(surface.pixels[i]);
        rgb[i * 3 + 2] = GetBValue(surface.pixels[i]);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(surface.width);
    image.height = static_cast<png_uint_32>(surface.height);
    image.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&image, path, 0, rgb.data(), 0, nullptr) != 0;
}

} // namespace winsys

bool SaveScreenshot(const std::string& path) {
    return winsys::WritePng(winsys::ScreenSurface(), path.c_str());
}

COLORREF ScreenPixel(int x, int y) {
    auto& s = winsys::ScreenSurface();
    // Points off the screen give CLR_INVALID rather than reading outside the pixels.
    if (x < 0 || y < 0 || x >= s.width || y >= s.height)
        return CLR_INVALID;
    return s.pixels[static_cast<std::size_t>(y) * s.width + x];
}

int ScreenWidthPixels() {
    return winsys::ScreenWidth();
}
int ScreenHeightPixels() {
    return winsys::ScreenHeight();
}
