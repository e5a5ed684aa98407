// Helpers shared by the family tests: build an indicator through the registry and step it with bars.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string>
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

/// The values of `output_values()`, in order.
inline std::vector<double> values_of(const IndicatorHandle& h) {
    std::vector<double> out;
    for (const NamedOutput& o : h.output_values()) out.push_back(o.value);
    return out;
}

/// "Name(p1, p2)": a member and its parameters, for failure messages.
inline std::string label(std::string_view name, const std::vector<double>& params) {
    std::ostringstream os;
    os << name << '(';
    for (std::size_t i = 0; i < params.size(); ++i) os << (i ? ", " : "") << params[i];
    os << ')';
    return os.str();
}

/// One constructor rule: a name and parameters, and the display text of the error they give.
struct CtorCase {
    const char* name;
    std::vector<double> params;
    const char* message;  // nullptr: builds
};
using ConstructorCase = CtorCase;

/// The texts of the rules most constructors share.
inline constexpr const char* kPeriodZeroText = "period must be greater than zero";
inline constexpr const char* kMaxPeriodText =
    "invalid period: period exceeds the maximum supported window length (see MAX_PERIOD)";
inline constexpr const char* kMultiplierText = "multiplier must be greater than zero";

/// Each case builds, or fails with exactly its text.
inline void expect_constructor_cases(std::span<const CtorCase> cases) {
    for (const CtorCase& c : cases) {
        SCOPED_TRACE(label(c.name, c.params));
        auto made = create_indicator(c.name, c.params);
        if (c.message == nullptr) {
            EXPECT_TRUE(made.has_value()) << (made ? "" : made.error().message);
        } else if (made.has_value()) {
            ADD_FAILURE() << "builds; expected: " << c.message;  // and the other cases still run
        } else {
            EXPECT_EQ(made.error().message, c.message);
        }
    }
}

/// A valid bar whose prices all equal `close`: all that a close-fed indicator reads.
inline Bar flat_bar(double close) {
    Bar b;
    b.open = b.high = b.low = b.close = close;
    b.volume = 1.0;
    return b;
}

/// A valid bar of the given prices and volume.
inline Bar bar(double open, double high, double low, double close, double volume = 1.0) {
    Bar b;
    b.open = open;
    b.high = high;
    b.low = low;
    b.close = close;
    b.volume = volume;
    return b;
}

/// Flat bars, one per close.
inline std::vector<Bar> closes(const std::vector<double>& xs) {
    std::vector<Bar> bars;
    for (double x : xs) bars.push_back(flat_bar(x));
    return bars;
}

/// What the handle answers to each bar in turn.
inline std::vector<std::optional<double>> run(IndicatorHandle& h, const std::vector<Bar>& bars) {
    std::vector<std::optional<double>> out;
    for (const Bar& b : bars) out.push_back(step(h, b));
    return out;
}

/// "No value" in an expected sequence.
inline constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

/// Each answer against the expected one: no value where `want` holds kNone, else a value within a
/// relative 1e-12.
inline void expect_sequence(const std::string& label, const std::vector<std::optional<double>>& got,
                            const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size()) << label;
    for (std::size_t i = 0; i < want.size(); ++i) {
        if (std::isnan(want[i])) {
            EXPECT_FALSE(got[i].has_value()) << label << " step " << i << " gave " << got[i].value_or(0);
            continue;
        }
        ASSERT_TRUE(got[i].has_value()) << label << " step " << i;
        EXPECT_NEAR(*got[i], want[i], 1e-12 * std::max(1.0, std::fabs(want[i]))) << label << " step " << i;
    }
}

/// A member at some parameters, the bars it is fed and what it must answer to each (kNone: nothing).
struct SequenceCase {
    const char* name;
    std::vector<double> params;
    std::vector<Bar> inputs;
    std::vector<double> want;
};

inline void expect_sequences(std::span<const SequenceCase> cases) {
    for (const SequenceCase& c : cases) {
        auto h = make_handle(c.name, c.params);
        ASSERT_TRUE(h) << c.name;
        expect_sequence(label(c.name, c.params), run(*h, c.inputs), c.want);
    }
}

}  // namespace tolvane::test
