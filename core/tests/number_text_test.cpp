// Plain decimal text of reals, the form of parameter values in messages and feature keys.
#include "number_text.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

namespace tolvane {
namespace {

TEST(NumberText, PlainFormsAreShortestAndPositional) {
    const std::pair<double, const char*> cases[] = {
        {3.0, "3"},
        {2.5, "2.5"},
        {-1.0, "-1"},
        {-3.0, "-3"},
        {0.1, "0.1"},
        {14.5, "14.5"},
        {1e-7, "0.0000001"},
        {1.5e-10, "0.00000000015"},
        {1e21, "1000000000000000000000"},
        {2147483648.0, "2147483648"},
        {18446744073709551616.0, "18446744073709552000"},
        {0.30000000000000004, "0.30000000000000004"},
        {-0.0, "-0"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::nan(""), "NaN"},
    };
    for (auto [v, text] : cases) EXPECT_EQ(plain_text(v), text) << v;
}

}  // namespace
}  // namespace tolvane
