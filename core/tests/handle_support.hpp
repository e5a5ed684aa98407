// Helpers shared by the family tests: build an indicator through the registry and step it with bars.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "registry.hpp"

namespace tolvane::test {

/// The handle the registry builds for `name`, or null (with a test failure) when it refuses.
inline std::unique_ptr<IndicatorHandle> make_handle(std::string_view name,
                                                    const std::vector<double>& params) {
    auto made = create_indicator(name, params);
    EXPECT_TRUE(made.has_value()) << name << ": " << (made ? "" : made.error().message);
    if (!made) return nullptr;
    return std::move(*made);
}

/// One constructor rule as the registry applies it: a name and its parameters, and the display text
/// of the error they meet, or null when they build.
struct ConstructorCase {
    const char* name;
    std::vector<double> params;
    const char* message;
};

/// Builds every case through the registry and checks that it builds or fails with its text.
inline void expect_constructor_cases(std::span<const ConstructorCase> cases) {
    for (const ConstructorCase& c : cases) {
        auto made = create_indicator(c.name, c.params);
        if (c.message == nullptr) {
            EXPECT_TRUE(made.has_value()) << c.name << ": " << (made ? "" : made.error().message);
        } else if (made.has_value()) {
            ADD_FAILURE() << c.name << " builds; expected: " << c.message;
        } else {
            EXPECT_EQ(made.error().message, c.message) << c.name;
        }
    }
}

/// One update with `b` as the step's bar and nothing else in the context.
inline std::optional<double> step(IndicatorHandle& h, const Bar& b) {
    FeedContext ctx;
    ctx.candle = &b;
    return h.update(ctx);
}

/// A valid bar whose prices all equal `close`: all that a close-fed indicator reads.
inline Bar flat_bar(double close) {
    Bar b;
    b.open = b.high = b.low = b.close = close;
    b.volume = 1.0;
    return b;
}

}  // namespace tolvane::test
