#pragma once
// The per-level content tables: which props of a vehicle (fields of its content component) a level
// index switches on, in order. Every content component reads its own table the same way.
#include <array>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace gw {

template <class Owner, std::size_t N> struct LevelPropRow {
    int index;
    std::array<Ref<GameObject> Owner::*, N> props;
};

/// Shows the props of every row for `levelIndex`; empty slots and missing props are skipped.
template <class Owner, std::size_t N, std::size_t Rows>
void showLevelProps(Owner& owner, const LevelPropRow<Owner, N> (&rows)[Rows], int levelIndex) {
    for (const auto& row : rows) {
        if (row.index != levelIndex) continue;
        for (auto slot : row.props)
            if (slot && owner.*slot) (owner.*slot)->setActive(true);
    }
}

} // namespace gw
