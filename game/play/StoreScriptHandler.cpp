#include "game/play/StoreScriptHandler.h"

#include <limits>

#include "engine/core/World.h"
#include "engine/prefs/PrefsStore.h"
#include "game/play/LevelCatalogue.h"

namespace gw {

namespace {
constexpr const char* kCoinsKey = "TotalCoinsEarned";

// A balance near the integer limit must not wrap into a negative one.
int saturatingAdd(int a, int b) {
    // The sum is formed in a wider type because signed int overflow is undefined; with a 32-bit
    // int, 2147483647 plus 5 gives 2147483647.
    long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}
} // namespace

void StoreScriptHandler::InitialCoins(World& world, int amount) {
    auto* prefs = world.service<PrefsStore>();
    // The test is for the key, not the amount, so a player who has spent down to 0 gets no second
    // grant.
    if (!prefs || prefs->hasKey(kCoinsKey)) return;
    prefs->setInt(kCoinsKey, amount);
    totalEarnedCoins = amount;
}

void StoreScriptHandler::AddCoins(World& world, int amount) {
    auto* prefs = world.service<PrefsStore>();
    if (!prefs) return;
    prefs->setInt(kCoinsKey, saturatingAdd(prefs->getInt(kCoinsKey), amount));
    // The write may have merged in coins another copy of the game earned meanwhile.
    totalEarnedCoins = prefs->getInt(kCoinsKey);
}

void StoreScriptHandler::keepProgress(PrefsStore& prefs) {
    // Coins another copy earned add up; an unlocked level or mode stays unlocked.
    prefs.setMergeRule(kCoinsKey, PrefsStore::Merge::Sum);
    for (const LevelCatalogue::Mode& mode : LevelCatalogue::modes())
        prefs.setMergeRule(mode.unlockKey, PrefsStore::Merge::Larger);
    for (const char* flag : {"IsOffRoadModeUnlocked", "PrivacyPolicy", "CraneTutorial"})
        prefs.setMergeRule(flag, PrefsStore::Merge::Larger);
}

void StoreScriptHandler::DeductCoins(World& world, int amount) {
    auto* prefs = world.service<PrefsStore>();
    if (!prefs) return;
    totalEarnedCoins = prefs->getInt(kCoinsKey);
    // A negative "deduction" would be a hidden gift; it is refused like one the balance cannot cover.
    if (amount >= 0 && totalEarnedCoins >= amount) totalEarnedCoins -= amount;
    // A refused deduction also writes, but stores the balance just read: 50 with 80 asked stays
    // 50.
    prefs->setInt(kCoinsKey, totalEarnedCoins);
}

int StoreScriptHandler::GetTotalEarnedCoins(World& world) {
    auto* prefs = world.service<PrefsStore>();
    totalEarnedCoins = prefs ? prefs->getInt(kCoinsKey) : 0;
    return totalEarnedCoins;
}

void StoreScriptHandler::reflect(TypeBuilder<StoreScriptHandler>& t) {
    t.name("StoreScriptHandler");
    t.op("InitialCoins", &StoreScriptHandler::initialCoinsOp);
    t.op("AddCoins", &StoreScriptHandler::addCoinsOp);
    t.op("DeductCoins", &StoreScriptHandler::deductCoinsOp);
    t.op("GetTotalEarnedCoins", &StoreScriptHandler::getTotalEarnedCoinsOp);
}

} // namespace gw
