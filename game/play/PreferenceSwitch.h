#pragma once
// An on/off switch of the settings panel kept in one preferences key (1 on, 0 off; absent reads as
// `defaultOn`). A press flips it, stores it at once and shows the new state on its label and box;
// whatever the switch governs reads the key where it is used (the task strip: "ShowTaskStrip").
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace gw {

class Text;
class UiImage;
template <class T> class TypeBuilder;

class PreferenceSwitch : public Component {
public:
    static void reflect(TypeBuilder<PreferenceSwitch>& t);

    std::string key;
    bool defaultOn = true;
    Ref<Text> label;
    std::string onText = "ON";
    std::string offText = "OFF";
    /// The switch's background, marked like the chosen option of the other settings while on.
    Ref<UiImage> box;
    std::string selectedBox;
    std::string unselectedBox;

    /// The stored state of `key`: 1 on, 0 off, anything else (or nothing) `defaultOn`.
    static bool isOn(World& world, const std::string& key, bool defaultOn);

    void start() override;
    void Toggle();

private:
    void showState(bool on);
};

} // namespace gw
