#pragma once
// Where a smoke effect is registered; nothing in the game reads it yet, level events may.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class EnableSmoke : public Component {
public:
    static inline Ref<EnableSmoke> instance;
    Ref<GameObject> smoke;

    void awake() override { instance = ref<EnableSmoke>(); }
    static void reflect(TypeBuilder<EnableSmoke>& t) {
        t.name("EnableSmoke");
        t.field("smoke", &EnableSmoke::smoke);
    }
};

} // namespace gw
