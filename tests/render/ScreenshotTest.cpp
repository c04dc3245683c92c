/*
 * Writes a small image as a PNG, decodes it with stb_image and compares the bytes with the source.
 * The failure cases check that writePng returns false and explains why through its error string.
 */
#include "engine/render/Screenshot.h"
#include <unistd.h>

#include <filesystem>
#include <gtest/gtest.h>
#include <stb_image.h>

using namespace gw;

TEST(Screenshot, WritesAPngThatReadsBackPixelForPixel) {
    Image img(5, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            auto* p = img.pixel(x, y);
            // Steps of 50 and 100 stay within a byte (at most 200) and give each pixel its own
            // colour, so flipped or swapped rows and columns would show.
            p[0] = std::uint8_t(x * 50);
            p[1] = std::uint8_t(y * 100);
            p[2] = 7;
            p[3] = 255;
        }
    // The process id keeps test runs at the same time from sharing a file.
    auto path = std::filesystem::temp_directory_path() /
                ("gw_render_screenshot_test_" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(Screenshot::writePng(img, path.string(), &error)) << error;
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 3);
    EXPECT_EQ(std::vector<std::uint8_t>(data, data + 5 * 3 * 4), img.rgba);
    stbi_image_free(data);
    std::filesystem::remove(path);
}

TEST(Screenshot, AnUnwritablePathIsReportedByName) {
    Image img(2, 2);
    std::string error;
    EXPECT_FALSE(Screenshot::writePng(img, "/nonexistent-dir/shot.png", &error));
    EXPECT_NE(error.find("/nonexistent-dir/shot.png"), std::string::npos) << error;
    EXPECT_FALSE(Screenshot::writePng(Image(), "/tmp/empty.png", &error));
    EXPECT_NE(error.find("empty"), std::string::npos) << error;
}
