#pragma once
// The crane panel's height readout: how high the hook (or the load hanging from it) is over the
// ground or roof straight below, in metres, so the player knows when to slow the hoist.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class CraneController;

class HookHeightText : public Component {
public:
    /// The readout, e.g. "HOOK 7.4 m" or "LOAD 1.2 m"; "HOOK --" with nothing solid below.
    static std::string readout(CraneController& crane);

    void update() override;
    static void reflect(TypeBuilder<HookHeightText>& t);
};

} // namespace gw
