/*
 * Spot-checks the registry in one test: the total row count, three feed classes, one i32 parameter
 * message, and building a handle from a row made out of the small test type Doubler with a count
 * of 3.
 */
#include <gtest/gtest.h>

#include "registry_table.hpp"

namespace tolvane {
namespace {

struct Doubler {
    static Expected<Doubler> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Doubler{};
    }
    std::optional<double> update(double close) { return close * 2; }
    std::uint64_t warmup_period() const { return 1; }
};

// Being constexpr, the row is made at compile time; its one Count parameter is read from
// v[0].count below.
constexpr RegistryRow kRow = entry<Doubler>("Doubler", {Param::Count});

TEST(RegistrySmoke, Counts) {
    EXPECT_EQ(all_rows().size(), 497u);
    EXPECT_EQ(feed_class_of("Vpin"), 1);
    EXPECT_EQ(feed_class_of("Macd"), 255);
    EXPECT_EQ(feed_class_of("MacdIndicator"), 0);
    ParamValue v[9];
    EXPECT_EQ(*extract_parameters(*find_row("TurnOfMonth"), std::vector<double>{1, 2, 2147483648.0}, v),
              "parameter #2 must be an i32, got 2147483648");
    v[0].count = 3;
    auto h = kRow.build(v);
    ASSERT_TRUE(h.has_value());
}

}  // namespace
}  // namespace tolvane
