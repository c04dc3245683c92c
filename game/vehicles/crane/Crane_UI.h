#pragma once
// A hold-to-act button of the crane-style panels (the tower crane, the bulldozer's blade, the drill).
// Its object's tag says what it does: pressing sets the shared flag of that tag and `pressing`, any
// release clears them all. The state is class-wide because the vehicles poll it and it outlives scene
// loads; re-tagging a button (a stop volume sets "Untagged") changes what pressing it does.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/PointerHandlers.h"

namespace gw {

class Crane_UI : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    static inline bool pressing = false;
    static inline bool isRotateleft = false, isRotateRight = false;
    static inline bool isShifterForward = false, isShifterBackward = false;
    static inline bool isRopeUp = false, isRopeDown = false;
    static inline bool isArmUp = false, isArmDown = false;
    static inline bool isDrillUp = false, isDrillDown = false;
    static inline std::string buttonTag;
    static inline Ref<GameObject> obj;

    void onPointerDown(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData& e) override;
    void onDisable() override;
    void onApplicationPause(bool paused) override;

    /// Clears `pressing` and the ten flags (what every release does); `buttonTag` and `obj` stay.
    static void clearFlags();

    static void reflect(TypeBuilder<Crane_UI>& t);

private:
    void release();
};

} // namespace gw
