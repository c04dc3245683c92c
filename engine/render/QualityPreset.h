#pragma once
// Quality levels 0 (lowest) to 3 (highest), as the app services' quality setting selects them.
namespace gw {

struct QualityPreset {
    int level = 1;
    int shadowMapSize = 0;          // 0 disables shadows
    int shadowFilterTaps = 1;       // PCF kernel width (1, 3 or 5)
    bool smoothShadows = true;      // each tap blends four depth comparisons instead of taking one
    int msaaSamples = 0;            // 0 disables multisampling
    float resolutionScale = 1;      // 3D scene resolution relative to the window
    float drawDistance = 300;       // caps every camera's far clip plane
    float shadowDistance = 60;      // how far from the camera shadows are drawn
    float smallestPixelRadius = 0;  // surfaces whose bounds cover less (in the 3D scene's pixels) are skipped
    bool dynamicResolution = false; // the scene may draw at fewer pixels to keep frames short

    // Levels outside 0..3 are clamped.
    static QualityPreset forLevel(int level);
};

} // namespace gw
