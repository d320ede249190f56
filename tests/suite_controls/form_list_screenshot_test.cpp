// One page of a list in the real font, compared with a stored image. Set
// CLINAXIS_UPDATE_GOLDEN=1 to store the current image instead.
#include <png.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/suite_controls/page_fixture.h"

namespace {

// CLINAXIS_SOURCE_DIR must be defined at build time; the stored images live in the source tree,
// not the build directory.
const std::string kGoldenDir = std::string(CLINAXIS_SOURCE_DIR) + "/tests/suite_controls/golden/";

// RGB pixels of a PNG file; empty when it cannot be read.
std::vector<unsigned char> ReadPng(const std::string& path, int* width, int* height) {
    // The zeroed png_image with its version set is what the simplified libpng read API requires
    // before begin_read.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    std::vector<unsigned char> pixels;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return pixels;
    }
    // Asking for PNG_FORMAT_RGB makes libpng convert any stored format to three bytes per pixel,
    // and PNG_IMAGE_SIZE sizes the buffer for that.
    image.format = PNG_FORMAT_RGB;
    pixels.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows; on failure the buffer is emptied and width and
    // height are left untouched.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        pixels.clear();
        return pixels;
    }
    *width = static_cast<int>(image.width);
    *height = static_cast<int>(image.height);
    return pixels;
}

// Pixels of the screen that differ from the image by more than a faint shade.
int CountDifferingPixels(const std::vector<unsigned char>& golden, int width, int height) {
    int differing = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF screen = ScreenPixel(x, y);
            const unsigned char* g = &golden[(static_cast<std::size_t>(y) * width + x) * 3];
            const int d =
                std::max({std::abs(GetRValue(screen) - g[0]), std::abs(GetGValue(screen) - g[1]),
                          std::abs(GetBValue(screen) - g[2])});
            differing += d > 64 ? 1 : 0;
        }
    }
    return differing;
}

using FormListScreenshot = PageTest;

TEST_F(FormListScreenshot, PageInTheRealFontMatchesTheStoredImage) {
    SetFixedWidthTextMetrics(false);
    OpenDialog();
    // Plain controls draw in the control's default font: measure with it.
    SelectObject(host.measurePlain, GetStockObject(SYSTEM_FONT));
    line = 0;
    FormListAddItem(
        &list,
        {.text = "Allergies:", .copyText = true, .line = line, .fontA = true, .x = 2, .contX = 2});
    Add(kFormCheckBox, "Penicillin", 1, 5, 22, 101);
    Add(kFormCheckBox, "Cephalosporins, including those given before surgery", 2, 5, 22, 102, 0,
        true);
    Add(kFormStaticText,
        "Doses are adjusted to the patient's weight and creatinine clearance; "
        "see the monograph for details.",
        4, 2, 2);
    FormItem* dropDown = Add(kFormDropDown, nullptr, 5, 5, 5);
    FormItemAddOption(dropDown, "Susceptible", 1, 1, true);
    FormItemAddOption(dropDown, "Resistant", 2, 3, true);
    Add(kFormTextBox, "Cefazolin", 6, 2, 2, 4242, 0, true, true);
    Add(kFormPushButton, " Select ", 6, -1, -1, 7);
    for (int i = 7; i < 11; ++i) {
        Add(kFormStaticText, "A further line of the list", i, 2, 2);
    }
    EXPECT_EQ(Show(), 1);
    ASSERT_EQ(list.totalLines, 15);
    // Pending messages are handled so the page is fully painted before any pixel is read or saved.
    PumpMessages();

    const std::string golden = kGoldenDir + "form_list_page.png";
    // Any value, even an empty one, makes getenv non-null; the fresh image is then written before
    // it is read back, so the comparison runs against itself.
    if (std::getenv("CLINAXIS_UPDATE_GOLDEN") != nullptr) {
        ASSERT_TRUE(SaveScreenshot(golden));
    }
    int width = 0;
    int height = 0;
    const std::vector<unsigned char> pixels = ReadPng(golden, &width, &height);
    ASSERT_FALSE(pixels.empty()) << "no stored image at " << golden;
    // CountDifferingPixels indexes the stored image by the given size while reading the screen, so
    // sizes must match first.
    ASSERT_EQ(width, ScreenWidthPixels());
    ASSERT_EQ(height, ScreenHeightPixels());
    const int differing = CountDifferingPixels(pixels, width, height);
    // The allowance is half a percent: on a 320×240 screen, 76800/200 allows 384 differing pixels;
    // only a failing run saves the actual image into the build directory.
    if (differing > width * height / 200) {
        SaveScreenshot(std::string(CLINAXIS_BINARY_DIR) + "/form_list_page_actual.png");
    }
    EXPECT_LE(differing, width * height / 200) << "pixels differ from " << golden;
}

} // namespace
