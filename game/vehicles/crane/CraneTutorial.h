#pragma once
// The first crane lesson: the four movement buttons, then the hook's two, are taught one at a time
// (only the taught one shown, with its pointing hint as its first child), each locked once learnt,
// until SetValue ends the lesson and stores "CraneTutorial". The level's clock waits for the lesson:
// it starts when SetValue ends it. With the key present nothing here does anything. The panel's
// events step through the lesson; this component sits on the overlay, whose first child is its panel.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class CraneTutorial : public Component {
public:
    Ref<GameObject> right, left, forward, backward;
    /// The hoist buttons, taught last (optional).
    Ref<GameObject> down, up;

    void EnableButton(GameObject* obj);
    void DisableButton(GameObject* obj);
    void SetValue();

    void start() override;
    static void reflect(TypeBuilder<CraneTutorial>& t);

private:
    bool done() const;
    void holdClock(bool held);
};

} // namespace gw
