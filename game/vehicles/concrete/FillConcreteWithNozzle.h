#pragma once
// A pit the mixer fills from its nozzle: a timed fill raises the concrete and drives the level's
// progress bar, the first pit over the bar's first half and the last pit over the second. The last
// one completes the level, once every pit of the level is full: a level is never finished with a pit
// left empty.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class FillConcreteWithNozzle : public Component {
public:
    /// The pit the mixer fills next: every pit takes the job when it is created, the last one wins.
    static inline Ref<FillConcreteWithNozzle> instance;

    bool isLast = false;
    /// The side the mixer slider is offered on after this pit (the other side of the level's first).
    bool isLeft = false;
    /// The local y of the full pit, and the fill's length in seconds.
    float targetY = 0.0f;
    float moveSpeed = 1.0f;
    float initialY = 0.0f;
    float newY = 0.0f;
    /// The progress bar's value of the current step.
    float temp = 0.0f;

    /// A fill is running; the pit has been filled to the top at least once.
    bool filling() const { return filling_; }
    bool full() const { return full_; }

    void FillPit();
    Routine FillPitWithConcrete();

    void awake() override;
    void start() override;
    static void reflect(TypeBuilder<FillConcreteWithNozzle>& t);

private:
    bool everyPitFull() const;

    bool filling_ = false;
    bool full_ = false;
};

} // namespace gw
