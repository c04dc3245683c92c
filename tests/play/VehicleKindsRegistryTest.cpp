// The kind registry: the design's kinds keep their values, a kind added since takes the first free
// value after them, a name is registered once and a value never twice.
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/play/VehicleKinds.h"
#include "game/vehicles/KindRows.h"

namespace gw {
namespace {

TEST(VehicleKindsRegistry, AKindAddedSinceTakesTheFirstFreeValueAfterTheDesigns) {
    addShippedKinds();
    // The registry is shared by the whole test program, so sizes are compared with this count and
    // the test removes the rows it adds.
    const std::size_t shipped = VehicleKinds::all().size();
    EXPECT_EQ(VehicleKinds::find("pathPainter")->type, PlayerType::pathPainter);
    // This shipped kind already holds the first value after the design's own, so the two extras
    // below get + 1 and + 2.
    EXPECT_EQ(static_cast<int>(VehicleKinds::find("drillExcavator")->type), kFirstRegisteredPlayerType);

    const VehicleKind& first = VehicleKinds::add({.dataName = "firstExtra"});
    const VehicleKind& second = VehicleKinds::add({.dataName = "secondExtra"});
    EXPECT_EQ(static_cast<int>(first.type), kFirstRegisteredPlayerType + 1);
    EXPECT_EQ(static_cast<int>(second.type), kFirstRegisteredPlayerType + 2);
    EXPECT_EQ(VehicleKinds::find(second.type), &second);
    // Adding a known name again returns the row already there. Comparing addresses also shows that
    // `first` stayed valid while a second row was added.
    EXPECT_EQ(&VehicleKinds::add({.dataName = "firstExtra"}), &first) << "a name is registered once";
    EXPECT_EQ(VehicleKinds::all().size(), shipped + 2);
    EXPECT_NE(VehicleKinds::names().find("secondExtra"), std::string::npos);

    VehicleKinds::remove("secondExtra");
    EXPECT_EQ(VehicleKinds::find("secondExtra"), nullptr);
    // Only + 2 was given back; + 1 still belongs to firstExtra, so the search for a free value
    // must land on + 2.
    EXPECT_EQ(static_cast<int>(VehicleKinds::add({.dataName = "thirdExtra"}).type),
              kFirstRegisteredPlayerType + 2)
        << "a value given back is free again";
    VehicleKinds::remove("thirdExtra");
    VehicleKinds::remove("firstExtra");
    // Removing an unknown name is harmless and leaves the size as it was.
    VehicleKinds::remove("noSuchKind");
    EXPECT_EQ(VehicleKinds::all().size(), shipped);
}

TEST(VehicleKindsRegistry, ARowWithoutANameOrWithATakenValueIsRefused) {
    addShippedKinds();
    const std::size_t shipped = VehicleKinds::all().size();
    EXPECT_THROW(VehicleKinds::add({.dataName = ""}), std::invalid_argument);
    try {
        VehicleKinds::add({.type = PlayerType::truck, .dataName = "secondTruck"});
        // Reached only if add() did not throw. The message is checked too, because it has to name
        // the kind that holds the value.
        ADD_FAILURE() << "a second kind with the truck's value was added";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("'truck'"), std::string::npos) << e.what();
    }
    // A refused row must leave nothing behind, neither in the count nor under its name.
    EXPECT_EQ(VehicleKinds::all().size(), shipped);
    EXPECT_EQ(VehicleKinds::find("secondTruck"), nullptr);
}

} // namespace
} // namespace gw
