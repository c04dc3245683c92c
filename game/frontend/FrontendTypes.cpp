/*
 * Enters the frontend's component types in the TypeRegistry through a single function, so that
 * data can create them.
 */
#include "game/frontend/FrontendTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/frontend/ControlsGroup.h"
#include "game/frontend/ControlsScreen.h"
#include "game/frontend/FrameRate.h"
#include "game/frontend/FrameRateToggle.h"
#include "game/frontend/FreeDriveMenu.h"
#include "game/frontend/InputWording.h"
#include "game/frontend/KeyBindingRow.h"
#include "game/frontend/KeyCaption.h"
#include "game/frontend/LinkNotice.h"
#include "game/frontend/LoadingBar.h"
#include "game/frontend/MainMenu_Manger.h"
#include "game/frontend/OnDisableEnable.h"
#include "game/frontend/PlayAnimationSound.h"
#include "game/frontend/PlayClickSound.h"
#include "game/frontend/Splash.h"
#include "game/frontend/ToggleSwitch.h"
#include "game/play/MirroredControlsSetting.h"
#include "game/play/PreferenceSwitch.h"
#include "game/play/UITextTypeWritter.h"
#include "game/play/VolumeSetting.h"

namespace gw {

// A new frontend component needs its header included above and a line here.
void registerFrontendTypes(TypeRegistry& registry) {
    registry.add<Splash>();
    registry.add<MainMenu_Manger>();
    registry.add<ToggleSwitch>();
    registry.add<PlayClickSound>();
    registry.add<PlayAnimationSound>();
    registry.add<OnDisableEnable>();
    // This type, MirroredControlsSetting, PreferenceSwitch and VolumeSetting have their headers in
    // game/play, yet are registered here along with the frontend's own.
    registry.add<UITextTypeWritter>();
    registry.add<FrameRate>();
    registry.add<FrameRateToggle>();
    registry.add<MirroredControlsSetting>();
    registry.add<InputWording>();
    registry.add<LinkNotice>();
    registry.add<LoadingBar>();
    registry.add<PreferenceSwitch>();
    registry.add<VolumeSetting>();
    // The controls screen needs this type and the next two together: the screen refers to its
    // groups and to the rows in them, so data that describes it uses all three.
    registry.add<ControlsScreen>();
    registry.add<ControlsGroup>();
    registry.add<KeyBindingRow>();
    registry.add<KeyCaption>();
    registry.add<FreeDriveMenu>();
}

} // namespace gw
