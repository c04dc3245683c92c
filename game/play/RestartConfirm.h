#pragma once
// The restart key of a level ("Restart" in the key map) and the question it asks first. Restarting
// throws the run away, so the key (and the pause panel's RESTART) opens a small panel over the
// level, which stands still meanwhile; RESTART there restarts, KEEP PLAYING (or the back key) goes
// back to where the player was: the running level, or the pause panel.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace gw {

template <class T> class TypeBuilder;

class RestartConfirm : public Component {
public:
    static void reflect(TypeBuilder<RestartConfirm>& t);

    /// The key-map action that asks.
    static constexpr const char* kAction = "Restart";

    /// The question's panel (hidden until asked).
    Ref<GameObject> panel;

    void update() override;
    /// Opens the question, holding the level if it runs. Refused while the level is completing or
    /// the time-up offer stands, as the pause is.
    void AskRestart();
    /// Closes the question and lets the level go again if asking held it.
    void CancelRestart();
    /// Whether the question is on the screen.
    bool asking() const;

private:
    bool heldByQuestion_ = false;
};

} // namespace gw
