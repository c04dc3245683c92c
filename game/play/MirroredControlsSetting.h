#pragma once
// The mirrored-controls switch of the settings panel: pedals on the left, steering on the right for
// the players who hold the device the other way round. A press flips it, shows the new state on its
// label and box and stores it at once ("MirroredControls", 1 mirrored, 0 as designed); the stored choice is
// applied when the panel starts, and the gameplay scene applies it again for itself.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace gw {

class Text;
class UiImage;
template <class T> class TypeBuilder;

class MirroredControlsSetting : public Component {
public:
    static void reflect(TypeBuilder<MirroredControlsSetting>& t);
    static constexpr const char* kKey = "MirroredControls";

    /// Reads the stored choice into the world's driving controls (what a scene does on start).
    static bool applyStored(World& world);

    Ref<Text> label;
    std::string onText = "ON";
    std::string offText = "OFF";
    /// The switch's background, marked like the chosen option of the other settings while on.
    Ref<UiImage> box;
    std::string selectedBox;
    std::string unselectedBox;

    void start() override;
    void ToggleMirroredControls();
    /// 1 mirrored, 0 not; any other value is taken as 0.
    void SetMirrored(int on);

private:
    void showState(bool on);
};

} // namespace gw
