/*
 * Exercises the coin balance that StoreScriptHandler keeps in two places: the "TotalCoinsEarned"
 * entry of a PrefsStore and the static totalEarnedCoins. The fixture registers a new, empty
 * PrefsStore with the world before each test, but the static outlives a test, so the stored entry
 * has to win whenever the two differ. Tests seed the entry directly, call the handler, then read
 * the entry and often the static as well.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "engine/prefs/PrefsStore.h"
#include "game/play/StoreScriptHandler.h"
#include "tests/support/GameFixture.h"

namespace gw::test {
namespace {

class StoreScriptHandlerTest : public GameFixture {
protected:
    std::shared_ptr<PrefsStore> prefs = std::make_shared<PrefsStore>();
    void SetUp() override {
        GameFixture::SetUp();
        world.setService(prefs);
    }
};

TEST_F(StoreScriptHandlerTest, FreshInstallHasNoCoinsAndAddingStoresTheSum) {
    EXPECT_EQ(StoreScriptHandler::GetTotalEarnedCoins(world), 0);
    StoreScriptHandler::AddCoins(world, 420);
    StoreScriptHandler::AddCoins(world, 76);
    EXPECT_EQ(prefs->getInt("TotalCoinsEarned"), 496);
    EXPECT_EQ(StoreScriptHandler::totalEarnedCoins, 496);
}

TEST_F(StoreScriptHandlerTest, DeductionsTable) {
    struct Case {
        int balance;
        int amount;
        int expected;
    };
    // A deduction is made whole or not at all: 300 - 500 leaves 300 instead of stopping at 0,
    // while 500 - 500 is allowed and reaches 0. A negative amount must not work as a gift, so 300
    // with -100 stays 300, not 400.
    for (const Case& c :
         {Case{300, 500, 300}, Case{500, 500, 0}, Case{800, 500, 300}, Case{300, -100, 300}}) {
        prefs->setInt("TotalCoinsEarned", c.balance);
        StoreScriptHandler::DeductCoins(world, c.amount);
        EXPECT_EQ(prefs->getInt("TotalCoinsEarned"), c.expected) << c.balance << " - " << c.amount;
        EXPECT_EQ(StoreScriptHandler::totalEarnedCoins, c.expected);
    }
}

TEST_F(StoreScriptHandlerTest, InitialCoinsOnlyWhenNoBalanceWasEverStored) {
    StoreScriptHandler::InitialCoins(world, 1000);
    EXPECT_EQ(prefs->getInt("TotalCoinsEarned"), 1000);
    StoreScriptHandler::InitialCoins(world, 5);
    EXPECT_EQ(prefs->getInt("TotalCoinsEarned"), 1000);

    // With the entry gone the balance counts as never stored, but AddCoins creates it again.
    // InitialCoins must then leave the 20 alone.
    prefs->deleteKey("TotalCoinsEarned");
    StoreScriptHandler::AddCoins(world, 20);
    StoreScriptHandler::InitialCoins(world, 1000);
    EXPECT_EQ(prefs->getInt("TotalCoinsEarned"), 20);
}

TEST_F(StoreScriptHandlerTest, TheStoredEntryIsTheAuthorityOverTheStaticCopy) {
    StoreScriptHandler::totalEarnedCoins = 9999;
    prefs->setInt("TotalCoinsEarned", 10);
    // The sum starts from the stored 10, not from the static: 10 + 5 = 15, where the static would
    // have given 10004.
    StoreScriptHandler::AddCoins(world, 5);
    EXPECT_EQ(prefs->getInt("TotalCoinsEarned"), 15);
    prefs->setInt("TotalCoinsEarned", 7);
    EXPECT_EQ(StoreScriptHandler::GetTotalEarnedCoins(world), 7);
    EXPECT_EQ(StoreScriptHandler::totalEarnedCoins, 7);
}

TEST_F(StoreScriptHandlerTest, AHugeBalanceDoesNotWrapNegative) {
    prefs->setInt("TotalCoinsEarned", INT_MAX - 10);
    // The true sum lies 490 above INT_MAX. Signed overflow is undefined in C++, so the balance has
    // to stop at the limit.
    StoreScriptHandler::AddCoins(world, 500);
    EXPECT_EQ(prefs->getInt("TotalCoinsEarned"), INT_MAX);
}

} // namespace
} // namespace gw::test
