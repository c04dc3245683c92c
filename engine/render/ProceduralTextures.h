#pragma once
// Textures made in code, so that levels need no image files. All of them tile seamlessly.
#include "engine/render/Image.h"
#include <string>
#include <vector>

namespace gw {

class ProceduralTextures {
public:
    // The names materials use: "asphalt", "roadMarking", "dirt", "grass", "concrete", "tracks", "arrow",
    // "arrowRight", "white" (a plain texture, useful for tinting), "facade", "zebra", "leaves" and "route".
    static const std::vector<std::string>& names();
    // Returns an empty image for an unknown name.
    static Image make(const std::string& name, int size = 256);

    static Image asphalt(int size);
    // Asphalt with white edge lines and a dashed centre line running along v.
    static Image roadMarking(int size);
    static Image dirt(int size);
    static Image grass(int size);
    static Image concrete(int size);
    // Crawler track links running along v; scrolled by the game as the tracks turn.
    static Image tracks(int size);
    // A white arrow pointing along +v on a transparent background.
    static Image arrow(int size);
    // The arrow on a half-clear band across most of the width: a route line that still reads as a
    // line from afar, where the arrows alone thin out to nothing.
    static Image route(int size);
    // The same arrow pointing along +u, for lines whose length runs along u.
    static Image arrowRight(int size);
    static Image white(int size);
    // A wall with one window (frame, glass, sill) per tile: one floor by one bay; tint it per building.
    static Image facade(int size);
    // Crossing stripes on asphalt, two bars per tile across u.
    static Image zebra(int size);
    // Mottled foliage for tree crowns and hedges.
    static Image leaves(int size);
    // A soft round white dot fading to transparent at its rim, for particles.
    static Image softParticle(int size);
};

} // namespace gw
