#pragma once
// Holds the frame time under a budget by drawing the 3D scene at fewer pixels when frames run long,
// and at more again once there is room: on a machine that draws in software the scene's pixels are
// most of a frame, and how fast it is varies with what else the machine runs. The UI and the
// window stay at full resolution; only the offscreen scene shrinks.
namespace gw {

class DynamicResolution {
public:
    struct Settings {
        float budgetMs = 26.0f; // frames longer than this shrink the scene at once
        float roomyMs = 19.0f;  // frames shorter than this, run after run, let it grow again
        int roomyFrames = 20;   // how long a run of roomy frames must be
        float smallest = 0.65f; // the least fraction of the preset's resolution (per side)
        float growStep = 1.04f; // per side, each time it grows
    };

    DynamicResolution() = default;
    explicit DynamicResolution(Settings settings) : settings_(settings) {}

    // Takes the last frame's duration; returns the fraction of the preset's resolution (per side) to
    // draw the next frame at, from settings.smallest to 1.
    float update(float frameMs);
    float factor() const { return factor_; }
    // Back to full resolution, e.g. when the quality or the scene changes.
    void reset();

private:
    Settings settings_;
    float factor_ = 1.0f;
    int roomy_ = 0;
};

} // namespace gw
