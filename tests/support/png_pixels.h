// The pixels of a PNG file, for tests that look at what a program showed:
// its screenshots, or a stored image.
#pragma once

#include <png.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

struct PngPixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb; // row by row, three bytes a pixel

    bool Empty() const { return rgb.empty(); }
    // The red, green or blue value of a pixel (channel 0, 1, 2); 0 outside.
    int At(int x, int y, int channel) const {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return 0;
        return rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)) *
                       3 +
                   static_cast<std::size_t>(channel)];
    }
    bool Is(int x, int y, int r, int g, int b) const {
        return At(x, y, 0) == r && At(x, y, 1) == g && At(x, y, 2) == b;
    }
};

// Empty when the file cannot be read as a PNG image.
inline PngPixels ReadPngPixels(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    PngPixels pixels;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return pixels;
    image.format = PNG_FORMAT_RGB;
    pixels.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        pixels.rgb.clear();
        return pixels;
    }
    pixels.width = static_cast<int>(image.width);
    pixels.height = static_cast<int>(image.height);
    return pixels;
}

// The row that dark text within [left, right) x [top, bottom) stands on: the
// lowest row of ink that most of its columns reach, so that descenders and
// round letters do not move it, and an underline (ink across most columns)
// left out. -1 when the area holds no ink.
inline int TextBaselineRow(const PngPixels& shot, int left, int top, int right, int bottom) {
    auto ink = [&](int x, int y) { return shot.At(x, y, 1) < 100; };
    std::vector<int> columns;
    for (int x = left; x < right; ++x) {
        for (int y = top; y < bottom; ++y) {
            if (ink(x, y)) {
                columns.push_back(x);
                break;
            }
        }
    }
    auto underline = [&](int y) {
        const auto across =
            std::count_if(columns.begin(), columns.end(), [&](int x) { return ink(x, y); });
        return across * 4 >= static_cast<long>(columns.size()) * 3;
    };
    std::map<int, int> lowest; // row -> columns whose ink ends there
    for (int x : columns) {
        for (int y = bottom - 1; y >= top; --y) {
            if (ink(x, y) && !underline(y)) {
                ++lowest[y];
                break;
            }
        }
    }
    int row = -1;
    int most = 0;
    for (const auto& [y, count] : lowest) {
        if (count > most) {
            row = y;
            most = count;
        }
    }
    return row;
}
