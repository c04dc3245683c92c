#pragma once
// The coin balance. The stored entry "TotalCoinsEarned" is the authority; `totalEarnedCoins` is a
// copy of the last balance read or written and is always refreshed before it is used.
#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace gw {

class PrefsStore;

class StoreScriptHandler : public Component {
public:
    static inline int totalEarnedCoins = 0;

    /// Stores `amount` as the balance only when no balance has ever been stored.
    static void InitialCoins(World& world, int amount);
    static void AddCoins(World& world, int amount);
    /// Subtracts `amount` when the balance covers it; a smaller balance is left as it is.
    static void DeductCoins(World& world, int amount);
    static int GetTotalEarnedCoins(World& world);
    /// Tells `prefs` which keys are progress, so that a second copy of the game on the same data
    /// folder can never take them back.
    static void keepProgress(PrefsStore& prefs);

    static void reflect(TypeBuilder<StoreScriptHandler>& t);

private:
    // Data and UI events reach the static operations through the world of the component they name.
    void initialCoinsOp(int amount) { InitialCoins(world(), amount); }
    void addCoinsOp(int amount) { AddCoins(world(), amount); }
    void deductCoinsOp(int amount) { DeductCoins(world(), amount); }
    void getTotalEarnedCoinsOp() { GetTotalEarnedCoins(world()); }
};

} // namespace gw
