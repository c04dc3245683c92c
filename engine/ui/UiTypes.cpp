/*
 * Makes the UI components known to a TypeRegistry by handing it each concrete class, one add call
 * per type. The registry is the caller's and is only filled here; a new UI component that data
 * should be able to name needs its own line.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragArea.h"
#include "engine/ui/FocusHint.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace gw {

void registerUiTypes(TypeRegistry& registry) {
    registry.add<Canvas>();
    registry.add<RectTransform>();
    registry.add<UiImage>();
    registry.add<Text>();
    registry.add<Button>();
    registry.add<Slider>();
    registry.add<InputField>();
    registry.add<ScrollView>();
    registry.add<GridLayout>();
    registry.add<DragArea>();
    registry.add<PointerEvents>();
    registry.add<FocusHint>();
}

} // namespace gw
