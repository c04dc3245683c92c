/*
 * Compares the pictures that TextureBaker hands out with those ProceduralTextures makes directly,
 * with and without worker threads. A baker is given a size, started with a number of threads and
 * then asked for pictures by kind. The last test destroys bakers soon after starting them.
 */
#include <gtest/gtest.h>

#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderEnums.h"
#include "engine/render/TextureBaker.h"

using namespace gw;

namespace {

bool samePicture(const Image& a, const Image& b) {
    return a.width == b.width && a.height == b.height && a.rgba == b.rgba;
}

// Whether a picture comes from a worker, from the caller or a second time, it is the one the
// generator makes.
TEST(TextureBaker, HandsOutTheGeneratorsPicturesHoweverTheyWereMade) {
    const int size = 32;
    struct Case {
        const char* what;
        int threads;
    };
    for (Case c : {Case{"no workers: all made by the caller", 0}, Case{"two workers", 2}}) {
        TextureBaker baker(size);
        baker.start(c.threads);
        for (int k = static_cast<int>(TextureKind::Asphalt); k <= static_cast<int>(TextureBaker::kKinds);
             ++k) {
            auto kind = static_cast<TextureKind>(k);
            Image expected = ProceduralTextures::make(textureName(kind), size);
            ASSERT_FALSE(expected.empty()) << textureName(kind);
            EXPECT_TRUE(samePicture(baker.take(kind), expected)) << c.what << ": " << textureName(kind);
            // Taking a picture must not use it up: a second request gets the same one.
            EXPECT_TRUE(samePicture(baker.take(kind), expected))
                << c.what << ", again: " << textureName(kind);
        }
        // The particle picture is 64 pixels wide whatever size the baker was given, 32 here.
        EXPECT_TRUE(samePicture(baker.takeParticle(), ProceduralTextures::softParticle(64))) << c.what;
        EXPECT_TRUE(baker.take(TextureKind::None).empty());
    }
}

TEST(TextureBaker, GoesAwayWhileItsWorkersAreBusy) {
    for (int i = 0; i < 3; ++i) {
        TextureBaker baker(128);
        baker.start(2);
        // One pass takes a picture before the baker is destroyed at the end of the loop body; the
        // others destroy it straight after the start.
        if (i == 1) {
            EXPECT_FALSE(baker.take(TextureKind::Grass).empty());
        }
    }
}

} // namespace
