// The resolution factor's answer to runs of frame times.
#include "engine/render/DynamicResolution.h"

#include <gtest/gtest.h>
#include <vector>

using namespace gw;

namespace {

// Both bounds are inclusive, so equal bounds demand that exact factor.
struct Case {
    const char* name;
    std::vector<float> frames; // milliseconds, in order
    float lowest, highest;     // where the factor must end up
};

class DynamicResolutionCases : public ::testing::TestWithParam<Case> {};

} // namespace

TEST_P(DynamicResolutionCases, SettlesWhereTheFramesSay) {
    const Case& c = GetParam();
    DynamicResolution r;
    float f = 1.0f;
    for (float ms : c.frames)
        f = r.update(ms);
    EXPECT_GE(f, c.lowest);
    EXPECT_LE(f, c.highest);
    // The value update returns and the one factor reports must agree after the last frame.
    EXPECT_FLOAT_EQ(f, r.factor());
}

std::vector<float> repeat(float ms, int n) {
    return std::vector<float>(std::size_t(n), ms);
}

// The first run is taken by value, so appending leaves the caller's vector alone.
std::vector<float> concat(std::vector<float> a, const std::vector<float>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, DynamicResolutionCases,
    ::testing::Values(
        Case{"quick frames keep the full resolution", repeat(12.0f, 200), 1.0f, 1.0f},
        Case{"one long frame shrinks it by a bounded step", {40.0f}, 0.8f, 0.95f},
        Case{"long frames go down to the floor and no further", repeat(60.0f, 100), 0.65f, 0.65f},
        Case{"frames inside the budget hold it", concat({40.0f}, repeat(22.0f, 300)), 0.8f, 0.95f},
        Case{"a long run of quick frames brings it back", concat(repeat(60.0f, 20), repeat(12.0f, 400)), 1.0f,
             1.0f},
        Case{"quick frames broken up by middling ones do not grow it",
             [] {
                 // After one long frame come 50 rounds of 19 quick frames and one of 22 ms. That
                 // is 950 quick frames, more than the 400 that restore full size in an earlier
                 // case, but never 20 in a row. Growth therefore depends on an unbroken run, not
                 // on a total.
                 std::vector<float> v{40.0f};
                 for (int i = 0; i < 50; ++i) {
                     auto run = repeat(12.0f, 19);
                     v.insert(v.end(), run.begin(), run.end());
                     v.push_back(22.0f);
                 }
                 return v;
             }(),
             0.8f, 0.95f},
        Case{"no measurement changes nothing", {0.0f, -5.0f}, 1.0f, 1.0f}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a case name. The cast matters
        // because isalnum is undefined for negative char values.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(DynamicResolution, ResetGoesBackToFull) {
    DynamicResolution r;
    r.update(80.0f);
    // Without a factor below 1 first, the check after reset would prove nothing.
    ASSERT_LT(r.factor(), 1.0f);
    r.reset();
    EXPECT_EQ(r.factor(), 1.0f);
}
