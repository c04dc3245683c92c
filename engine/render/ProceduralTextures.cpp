/*
 * Paints RGBA images pixel by pixel from integer hashes and simple shape tests, so the same name
 * and size give the same pixels. make picks a painter by name; the painter works out each colour
 * and stores it through put, which clamps it to bytes. Noise runs from fractal through valueNoise
 * and random01 down to hash, with lattices that wrap at the tile's edge. Some painters build on
 * others: roadMarking and zebra paint over asphalt, while route and arrowRight rework arrow.
 */
#include "engine/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace gw {

namespace {

// Unsigned arithmetic wraps on overflow by definition, so results match on every platform. The
// shifts fold high bits into the low ones, which are the bits random01 keeps.
std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float random01(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    return float(hash(x, y, seed) & 0xffffu) / 65535.0f;
}

// Value noise whose lattice wraps every `period` cells, so the texture tiles.
float valueNoise(float x, float y, int period, std::uint32_t seed) {
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - float(x0), fy = y - float(y0);
    // The remainder is taken twice because % keeps the sign in C++: with period 8, -1 becomes 7.
    // Cell 8 becomes 0, so the last cell blends into the first.
    auto wrap = [period](int v) { return std::uint32_t(((v % period) + period) % period); };
    float a = random01(wrap(x0), wrap(y0), seed);
    float b = random01(wrap(x0 + 1), wrap(y0), seed);
    float c = random01(wrap(x0), wrap(y0 + 1), seed);
    float d = random01(wrap(x0 + 1), wrap(y0 + 1), seed);
    // Smoothed weights have zero slope at the lattice points, which hides the cell borders; 0.25
    // becomes about 0.156.
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    return (a * (1 - sx) + b * sx) * (1 - sy) + (c * (1 - sx) + d * sx) * sy;
}

// Fractal noise in [0, 1] over a tile of `size` pixels.
float fractal(int px, int py, int size, int baseCells, int octaves, std::uint32_t seed) {
    float sum = 0, amplitude = 1, total = 0;
    int cells = baseCells;
    for (int o = 0; o < octaves; ++o) {
        // With 16 cells on 256 pixels s is 0.0625, so a cell spans 16 pixels and pixel 256 would
        // land on cell 16, which wraps to 0.
        float s = float(cells) / float(size);
        sum += amplitude * valueNoise(float(px) * s, float(py) * s, cells, seed + std::uint32_t(o) * 17u);
        total += amplitude;
        amplitude *= 0.5f;
        // Doubling keeps the cell count whole, so every octave tiles as the first does.
        cells *= 2;
    }
    // Dividing by the summed amplitudes (1.875 for four octaves) keeps the result within [0, 1].
    return sum / total;
}

std::uint8_t toByte(float v) {
    // Clamping first keeps the conversion in range, and adding 0.5 rounds to the nearest byte: 0.5
    // becomes 128.
    return std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void put(Image& img, int x, int y, float r, float g, float b, float a = 1.0f) {
    auto* p = img.pixel(x, y);
    p[0] = toByte(r);
    p[1] = toByte(g);
    p[2] = toByte(b);
    p[3] = toByte(a);
}

int sanitize(int size) {
    return std::clamp(size, 8, 2048);
}

} // namespace

const std::vector<std::string>& ProceduralTextures::names() {
    static const std::vector<std::string> list{"asphalt", "roadMarking", "dirt",       "grass", "concrete",
                                               "tracks",  "arrow",       "arrowRight", "white", "facade",
                                               "zebra",   "leaves",      "route"};
    return list;
}

// Each entry of names() has a branch here, so a new texture must be added to both. softParticle
// has no name and is reached only by a direct call.
Image ProceduralTextures::make(const std::string& name, int size) {
    if (name == "asphalt") return asphalt(size);
    if (name == "roadMarking") return roadMarking(size);
    if (name == "dirt") return dirt(size);
    if (name == "grass") return grass(size);
    if (name == "concrete") return concrete(size);
    if (name == "tracks") return tracks(size);
    if (name == "arrow") return arrow(size);
    if (name == "arrowRight") return arrowRight(size);
    if (name == "white") return white(size);
    if (name == "facade") return facade(size);
    if (name == "zebra") return zebra(size);
    if (name == "leaves") return leaves(size);
    if (name == "route") return route(size);
    return {};
}

Image ProceduralTextures::asphalt(int size) {
    size = sanitize(size);
    Image img(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float n = fractal(x, y, size, 16, 4, 11);
            // About three pixels in a hundred get a bright speck.
            float speck = random01(std::uint32_t(x), std::uint32_t(y), 5) > 0.97f ? 0.12f : 0.0f;
            float v = 0.20f + 0.10f * n + speck;
            put(img, x, y, v, v, v * 1.03f);
        }
    }
    return img;
}

Image ProceduralTextures::roadMarking(int size) {
    size = sanitize(size);
    Image img = asphalt(size);
    // At 256 pixels the line is 7.68 wide, and the left edge line covers columns 10 to 17.
    float lineWidth = float(size) * 0.03f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float fx = float(x) + 0.5f;
            bool edge = (fx > float(size) * 0.04f && fx < float(size) * 0.04f + lineWidth) ||
                        (fx < float(size) * 0.96f && fx > float(size) * 0.96f - lineWidth);
            // Painting only the upper half of the rows leaves a gap below, so repeated tiles show
            // dashes.
            bool centre = std::abs(fx - float(size) * 0.5f) < lineWidth * 0.5f && y < size / 2;
            if (edge || centre) {
                float wear = 0.85f + 0.15f * fractal(x, y, size, 32, 2, 23);
                put(img, x, y, 0.92f * wear, 0.92f * wear, 0.88f * wear);
            }
        }
    }
    return img;
}

Image ProceduralTextures::dirt(int size) {
    size = sanitize(size);
    Image img(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float n = fractal(x, y, size, 8, 5, 31);
            // Dividing by 3 gives each 3 x 3 block one hash value, so a pebble covers a whole
            // block and not a single pixel.
            float pebble = random01(std::uint32_t(x / 3), std::uint32_t(y / 3), 7) > 0.985f ? 0.15f : 0.0f;
            float v = 0.75f + 0.5f * n + pebble;
            put(img, x, y, 0.45f * v, 0.33f * v, 0.22f * v);
        }
    }
    return img;
}

Image ProceduralTextures::grass(int size) {
    size = sanitize(size);
    Image img(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float n = fractal(x, y, size, 8, 4, 41);
            // Four rows share a value, which draws streaks one pixel wide and four tall; they
            // shift the brightness by at most 0.075 either way.
            float blade = random01(std::uint32_t(x), std::uint32_t(y / 4), 9);
            float v = 0.7f + 0.35f * n + 0.15f * (blade - 0.5f);
            put(img, x, y, 0.22f * v, 0.48f * v, 0.15f * v);
        }
    }
    return img;
}

// The joint darkens only the first two columns and rows. Repeated tiles put these against the
// plain far edge, so the seam is two pixels wide, not four.
Image ProceduralTextures::concrete(int size) {
    size = sanitize(size);
    Image img(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float n = fractal(x, y, size, 16, 4, 51);
            float grain = random01(std::uint32_t(x), std::uint32_t(y), 13) * 0.05f;
            float v = 0.62f + 0.12f * n + grain;
            // Expansion joints along the tile's border.
            if (x < 2 || y < 2) v *= 0.7f;
            put(img, x, y, v, v * 0.99f, v * 0.95f);
        }
    }
    return img;
}

Image ProceduralTextures::tracks(int size) {
    size = sanitize(size);
    Image img(size, size);
    int links = 8;
    float linkLength = float(size) / float(links);
    for (int y = 0; y < size; ++y) {
        // Position within the link, from 0 up to 1. A tile holds eight whole links, so the pattern
        // meets itself when v repeats.
        float inLink = std::fmod(float(y), linkLength) / linkLength;
        for (int x = 0; x < size; ++x) {
            float fx = float(x) / float(size);
            float v = 0.18f;
            bool grouser = inLink > 0.15f && inLink < 0.40f;
            // The pin straddles the boundary between links, hence the test at both ends of the
            // range.
            bool pin = std::abs(fx - 0.5f) < 0.06f && (inLink < 0.1f || inLink > 0.9f);
            if (grouser) v = 0.32f;
            if (pin) v = 0.42f;
            if (fx < 0.05f || fx > 0.95f) v *= 0.6f;
            v += 0.05f * fractal(x, y, size, 16, 2, 61);
            put(img, x, y, v, v, v);
        }
    }
    return img;
}

Image ProceduralTextures::arrow(int size) {
    size = sanitize(size);
    Image img(size, size);
    for (int y = 0; y < size; ++y) {
        // v grows with y in texture space; image rows are stored from the top, so flip.
        float v = 1.0f - (float(y) + 0.5f) / float(size);
        for (int x = 0; x < size; ++x) {
            float u = (float(x) + 0.5f) / float(size) - 0.5f;
            bool shaft = v > 0.1f && v < 0.55f && std::abs(u) < 0.12f;
            // The head's half-width shrinks from about 0.33 at v = 0.55 to nothing at the tip, v =
            // 0.9.
            bool head = v >= 0.55f && v < 0.9f && std::abs(u) < (0.9f - v) * 0.95f;
            float a = (shaft || head) ? 1.0f : 0.0f;
            // Colour stays white even where alpha is 0, so filtering across the outline mixes in
            // no darker colour.
            put(img, x, y, 1, 1, 1, a);
        }
    }
    return img;
}

Image ProceduralTextures::route(int size) {
    // arrow clamps the size, so the loops below use the image's own dimensions and not the
    // argument.
    Image img = arrow(size);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            float u = (float(x) + 0.5f) / float(img.width) - 0.5f;
            float band = std::abs(u) < 0.42f ? 0.6f : 0.0f;
            const auto* p = img.pixel(x, y);
            // Taking the larger alpha keeps the arrow opaque on top of the 0.6 band.
            put(img, x, y, 1, 1, 1, std::max(p[3] / 255.0f, band));
        }
    return img;
}

Image ProceduralTextures::arrowRight(int size) {
    Image up = arrow(size);
    Image img(up.width, up.height);
    // Turned a quarter clockwise: the arrow's +v becomes +u. Rows are stored from the top (v = 1).
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // Reads from a separate copy, since turning in place would overwrite pixels still
            // needed. At 256 pixels the right-edge pixel (255, 128) comes from (127, 0), in the
            // arrow's top row.
            const auto* p = up.pixel(img.height - 1 - y, img.width - 1 - x);
            put(img, x, y, p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
        }
    return img;
}

Image ProceduralTextures::white(int size) {
    size = sanitize(size);
    Image img(size, size);
    std::fill(img.rgba.begin(), img.rgba.end(), std::uint8_t(255));
    return img;
}

Image ProceduralTextures::softParticle(int size) {
    size = sanitize(size);
    Image img(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = (float(x) + 0.5f) / float(size) * 2 - 1, dy = (float(y) + 0.5f) / float(size) * 2 - 1;
            float r = std::sqrt(dx * dx + dy * dy);
            // Beyond the inscribed circle r exceeds 1, and the clamp makes the corners fully
            // transparent.
            float a = std::clamp(1.0f - r, 0.0f, 1.0f);
            put(img, x, y, 1, 1, 1, a * a * (3 - 2 * a));
        }
    return img;
}

Image ProceduralTextures::facade(int size) {
    size = sanitize(size);
    Image img(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float fx = float(x) / float(size), fy = float(y) / float(size);
            float n = fractal(x, y, size, 16, 3, 71);
            float v = 0.86f + 0.08f * n; // rendered wall, tinted by the material
            float r = v, g = v, b = v;
            const bool window = fx > 0.2f && fx < 0.8f && fy > 0.25f && fy < 0.8f;
            const bool frame = fx > 0.17f && fx < 0.83f && fy > 0.22f && fy < 0.83f;
            const bool sill = fx > 0.15f && fx < 0.85f && fy > 0.8f && fy < 0.86f;
            // The layers are painted in order and later ones win: the glass covers the inside of
            // the frame, the sill covers the frame's lower edge, and the floor line comes last.
            if (frame) r = g = b = 0.95f;
            if (window) {
                // Glass: dark blue, lighter towards the top where it catches the sky; a mullion.
                const float sky = 0.18f + 0.25f * (0.8f - fy);
                // fy grows downwards, so blue runs from about 0.58 at the top of the glass to 0.44
                // at its foot.
                r = 0.10f + sky * 0.5f;
                g = 0.16f + sky * 0.7f;
                b = 0.26f + sky;
                if (std::abs(fx - 0.5f) < 0.02f) r = g = b = 0.9f;
            }
            if (sill) r = g = b = 0.7f;
            if (fy < 0.03f) r = g = b = v * 0.75f; // floor line
            put(img, x, y, r, g, b);
        }
    }
    return img;
}

Image ProceduralTextures::zebra(int size) {
    size = sanitize(size);
    Image img = asphalt(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Stripes run along v, one bar and one gap per half of the tile across u.
            const float fx = std::fmod(float(x) / float(size) * 4.0f, 1.0f);
            // At 256 pixels fx restarts every 64 columns: columns 0 to 32 are painted, and 33 to
            // 63 keep the asphalt.
            if (fx > 0.5f) continue;
            const float wear = random01(std::uint32_t(x), std::uint32_t(y), 29) * 0.08f;
            const float v = 0.9f - wear;
            put(img, x, y, v, v, v);
        }
    }
    return img;
}

Image ProceduralTextures::leaves(int size) {
    size = sanitize(size);
    Image img(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float n = fractal(x, y, size, 8, 4, 83);
            float speck = random01(std::uint32_t(x), std::uint32_t(y), 31);
            // A speck on bright noise can reach 1.1; put clamps it.
            float v = 0.55f + 0.4f * n + (speck > 0.9f ? 0.15f : 0.0f);
            put(img, x, y, v * 0.9f, v, v * 0.8f);
        }
    }
    return img;
}

} // namespace gw
