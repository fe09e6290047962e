#include "base/Fatal.h"
#include "base/Place.h"
#include "base/PlaceExplanations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <string_view>

namespace ballistics {
namespace {

struct PlaceEntry {
    std::string_view name;
    int number;
};

constexpr PlaceEntry placeEntries[] = {
#define BALLISTICS_PLACE_ENTRY(name, number) {#name, number},
    BALLISTICS_PLACES(BALLISTICS_PLACE_ENTRY)
#undef BALLISTICS_PLACE_ENTRY
};

// A number shown in a fatal error report must lead back to one place only.
TEST(PlaceTable, EveryNumberNamesOnePlace) {
    std::map<int, std::string_view> placeOfNumber;
    for (const PlaceEntry& entry : placeEntries) {
        const auto [it, isNew] = placeOfNumber.emplace(entry.number, entry.name);
        EXPECT_TRUE(isNew) << entry.name << " repeats " << entry.number << " of " << it->second;
    }
}

// The report prints the number after "pgm-ctr: "; the groups keep it to three digits.
TEST(PlaceTable, NumbersStayWithinTheGroups) {
    for (const PlaceEntry& entry : placeEntries) {
        EXPECT_GE(entry.number, 100) << entry.name;
        EXPECT_LE(entry.number, 699) << entry.name;
    }
}

// An error number stands for one kind of fault; two names for one number would hide which.
TEST(ErrorTable, EveryNumberNamesOneError) {
    std::set<int> seen;
    for (ErrorCode code : errorCodes) EXPECT_TRUE(seen.insert(code).second) << code;
    EXPECT_TRUE(isErrorCode(errReadPastEnd));
    EXPECT_FALSE(isErrorCode(0));
    EXPECT_FALSE(isErrorCode(7));
}

// The line after the report says what failed at the place; a place without one would leave the
// user with the number alone.
TEST(PlaceTable, EveryPlaceHasOneExplanation) {
    for (const Place place : allPlaces) {
        const auto count = std::count_if(
            std::begin(placeExplanations), std::end(placeExplanations),
            [&](const PlaceExplanation& entry) { return entry.place == place; });
        EXPECT_EQ(count, 1) << "place " << placeNumber(place);
        EXPECT_FALSE(placeExplanation(placeNumber(place)).empty()) << placeNumber(place);
    }
}

TEST(PlaceTable, EveryErrorNumberHasItsWords) {
    for (const ErrorCode code : errorCodes) EXPECT_NE(errorWords(code), "error") << code;
}

}  // namespace
}  // namespace ballistics
