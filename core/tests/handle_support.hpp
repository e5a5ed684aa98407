// Helpers shared by the family tests: build an indicator through the registry and step it with bars.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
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
