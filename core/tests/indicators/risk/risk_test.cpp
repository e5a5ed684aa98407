// Performance and risk ratios: every built member's constructor rules, hand-computed values on short
// series, and the guards of windows without spread, losses or gains. What every member must satisfy
// is checked by the property suite.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

#include "handle_support.hpp"
#include "registry.hpp"

namespace tolvane {
namespace {

using test::flat_bar;
using test::make_handle;
using test::step;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kTiny = 1e-300;  // a count the registry reads as 0
constexpr double kTol = 1e-12;

std::optional<double> feed(const char* name, const std::vector<double>& params,
                           const std::vector<double>& closes) {
    auto h = make_handle(name, params);
    std::optional<double> last;
    for (double c : closes) last = step(*h, flat_bar(c));
    return last;
}

// ---------------------------------------------------------------------------------------------
// Constructor rules, in their documented order

const char* const kZero = test::kPeriodZeroText;
const char* const kMax = test::kMaxPeriodText;
const char* const kM2Params =
    "invalid parameter: risk_free must be finite and benchmark_stddev finite and non-negative";

const char* const kConfidence = "invalid period: confidence must lie strictly between 0 and 1";

const test::ConstructorCase kCtorCases[] = {
    {"SharpeRatio", {1, 0}, "invalid period: sharpe ratio needs period >= 2"},
    {"SharpeRatio", {kTiny, 0}, "invalid period: sharpe ratio needs period >= 2"},
    {"SharpeRatio", {16777217, 0}, kMax},
    {"SharpeRatio", {16777216, 0}, nullptr},
    {"M2Measure", {1, 0, -1}, "invalid period: m2 measure needs period >= 2"},  // period first
    {"M2Measure", {16777217, 0, -1}, kMax},                                     // bounded next
    {"M2Measure", {20, 0, -0.01}, kM2Params},
    {"M2Measure", {20, 0, 0}, nullptr},
    {"MaxDrawdown", {kTiny}, kZero},
    {"MaxDrawdown", {16777217}, kMax},
    {"MaxDrawdown", {1}, nullptr},
    {"ProfitFactor", {kTiny}, kZero},
    {"ProfitFactor", {16777217}, kMax},
    {"WinRate", {kTiny}, kZero},
    {"WinRate", {16777217}, kMax},
    {"WinRate", {16777216}, nullptr},
    {"PainIndex", {kTiny}, kZero},
    {"PainIndex", {16777217}, kMax},
    {"OmegaRatio", {kTiny, 0}, kZero},
    {"OmegaRatio", {16777217, 0}, kMax},
    {"OmegaRatio", {1, -1e300}, nullptr},
    {"GainLossRatio", {kTiny}, kZero},
    {"GainLossRatio", {16777217}, kMax},
    {"KellyCriterion", {kTiny}, kZero},
    {"KellyCriterion", {16777217}, kMax},
    {"TailRatio", {1}, "invalid period: tail ratio needs period >= 2"},
    {"TailRatio", {16777217}, kMax},
    {"CommonSenseRatio", {kTiny}, "invalid period: common sense ratio needs period >= 2"},
    {"CommonSenseRatio", {16777217}, kMax},
    {"ValueAtRisk", {1, 2}, "invalid period: value-at-risk needs period >= 2"},  // period first
    {"ValueAtRisk", {16777217, 2}, kMax},                                        // bounded next
    {"ValueAtRisk", {20, 1}, kConfidence},
    {"ValueAtRisk", {20, 0}, kConfidence},
    {"ValueAtRisk", {20, -0.5}, kConfidence},
    {"ValueAtRisk", {2, 0.999}, nullptr},
    {"ConditionalValueAtRisk", {1, 0.5}, "invalid period: conditional value-at-risk needs period >= 2"},
    {"ConditionalValueAtRisk", {16777217, 1.5}, kMax},
    {"ConditionalValueAtRisk", {20, 1}, kConfidence},
    {"ConditionalValueAtRisk", {20, 1e-300}, nullptr},
    {"SortinoRatio", {1, 0}, "invalid period: sortino ratio needs period >= 2"},
    {"SortinoRatio", {16777217, 0}, kMax},
    {"UpsidePotentialRatio", {1, 0}, "invalid period: upside potential ratio needs period >= 2"},
    {"UpsidePotentialRatio", {16777217, 0}, kMax},
    {"KRatio", {2}, "invalid period: k-ratio needs period >= 3"},
    {"KRatio", {16777217}, kMax},
    {"KRatio", {3}, nullptr},
    {"CalmarRatio", {1}, "invalid period: calmar ratio needs period >= 2"},
    {"CalmarRatio", {16777217}, kMax},
    {"SterlingRatio", {kTiny}, "invalid period: sterling ratio needs period >= 2"},
    {"SterlingRatio", {16777217}, kMax},
    {"BurkeRatio", {1}, "invalid period: burke ratio needs period >= 2"},
    {"BurkeRatio", {16777217}, kMax},
    {"MartinRatio", {1}, "invalid period: martin ratio needs period >= 2"},
    {"MartinRatio", {16777217}, kMax},
    {"AverageDrawdown", {kTiny}, kZero},
    {"AverageDrawdown", {16777217}, kMax},
    {"RecoveryFactor", {}, nullptr},
    {"GainToPainRatio", {kTiny}, kZero},
    {"GainToPainRatio", {16777217}, kMax},
    {"Expectancy", {kTiny}, kZero},
    {"Expectancy", {16777217}, kMax},
};

TEST(RiskConstructors, RulesAndTextsInOrder) {
    test::expect_constructor_cases(kCtorCases);
}

// ---------------------------------------------------------------------------------------------
// Hand-computed values of the last step

struct ValueCase {
    const char* name;
    std::vector<double> params;
    std::vector<double> closes;
    double expected;
};

const ValueCase kValueCases[] = {
    // Returns 0.01, 0.03, -0.01, 0.05: mean 0.02, sample variance 0.002/3.
    {"SharpeRatio", {4, 0.0}, {0.01, 0.03, -0.01, 0.05}, 0.02 / std::sqrt(0.002 / 3.0)},
    {"SharpeRatio", {4, 0.01}, {0.01, 0.03, -0.01, 0.05}, 0.01 / std::sqrt(0.002 / 3.0)},
    // Only the last two returns are in the window: 0.02, 0.04: mean 0.03, deviation sqrt(0.0002).
    {"SharpeRatio", {2, 0.0}, {-0.5, 0.02, 0.04}, 0.03 / std::sqrt(0.0002)},
    // Identical returns: no spread, so 0.
    {"SharpeRatio", {3, 0.0}, {0.01, 0.01, 0.01}, 0.0},
    {"M2Measure", {4, 0.01, 0.02}, {0.01, 0.03, -0.01, 0.05}, 0.01 / std::sqrt(0.002 / 3.0) * 0.02 + 0.01},
    {"M2Measure", {3, 0.01, 0.02}, {0.03, 0.03, 0.03}, 0.0},
    {"MaxDrawdown", {4}, {100, 80, 120, 90}, 0.25},
    {"MaxDrawdown", {4}, {1, 2, 3, 4}, 0.0},
    {"MaxDrawdown", {3}, {100, 50, 120, 90}, 0.25},  // the fall to 50 has left the window
    // Peaks not above 0 give no drawdown: -5 then -10 under a peak of -5, then 2 under a peak of 2.
    {"MaxDrawdown", {4}, {-5, -10, 2, 1}, 0.5},
    {"ProfitFactor", {4}, {0.02, -0.01, 0.04, -0.02}, 2.0},
    {"ProfitFactor", {3}, {0.02, 0.0, 0.01}, kInf},
    {"ProfitFactor", {3}, {0.0, 0.0, 0.0}, 1.0},
    {"ProfitFactor", {2}, {-0.01, -0.02}, 0.0},
    {"WinRate", {4}, {1, -1, 0, 2}, 0.5},
    {"WinRate", {2}, {1, 1, -1, -2}, 0.0},
    // Drawdowns 0, 0.2, 0, 0.25 below the peaks 100, 100, 120, 120.
    {"PainIndex", {4}, {100, 80, 120, 90}, 0.45 / 4},
    {"PainIndex", {3}, {-2, -4, 1}, 0.0},  // peaks not above 0 give no drawdown
    // Around 0.01: excess 0.02 + 0 (the value at the threshold), shortfall 0.02 + 0.01.
    {"OmegaRatio", {4, 0.01}, {0.03, 0.01, -0.01, 0.0}, 0.02 / 0.03},
    {"OmegaRatio", {2, 0.01}, {0.01, 0.01}, 1.0},
    {"OmegaRatio", {2, 0.01}, {0.01, 0.02}, kInf},
    // Average gain 0.03, average loss 0.015 (a zero is neither).
    {"GainLossRatio", {5}, {0.02, -0.01, 0.04, -0.02, 0.0}, 2.0},
    {"GainLossRatio", {2}, {-0.01, -0.03}, 0.0},
    {"GainLossRatio", {2}, {0.01, 0.0}, kInf},
    {"GainLossRatio", {2}, {0.0, 0.0}, 1.0},
    // W = 0.4, R = 2: 0.4 - 0.6/2.
    {"KellyCriterion", {5}, {0.02, -0.01, 0.04, -0.02, 0.0}, 0.1},
    {"KellyCriterion", {3}, {-0.01, -0.02, -0.03}, -1.0},
    {"KellyCriterion", {3}, {0.01, 0.02, 0.03}, 1.0},
    {"KellyCriterion", {4}, {0.01, 0.0, 0.03, 0.0}, 0.5},
    // Sorted -2, -1, 0, 1, 5: q95 at 3.8 = 1 + 4 * 0.8 = 4.2, q05 at 0.2 = -2 + 0.2 = -1.8.
    {"TailRatio", {5}, {5, -2, 0, 1, -1}, 4.2 / 1.8},
    {"TailRatio", {3}, {1, 0, 0}, 0.0},
    // The tail ratio above times the profit factor 6/3.
    {"CommonSenseRatio", {5}, {5, -2, 0, 1, -1}, 4.2 / 1.8 * 2.0},
    {"CommonSenseRatio", {3}, {1, 2, 3}, 0.0},  // no losses
    // Sorted -0.05, -0.03, 0.01, 0.02: quantile 0.1 at 0.3 = -0.05 + 0.02 * 0.3.
    {"ValueAtRisk", {4, 0.9}, {0.01, -0.05, 0.02, -0.03}, 0.044},
    {"ValueAtRisk", {3, 0.95}, {0.01, 0.02, 0.03}, 0.0},
    // n = 10, confidence 0.95: floor(0.5) raised to 1, the smallest value alone.
    {"ConditionalValueAtRisk", {10, 0.95}, {0.01, -0.05, 0.02, -0.03, 0, 0, 0, 0, 0, 0.01}, 0.05},
    // n = 4, confidence 0.5: the two smallest.
    {"ConditionalValueAtRisk", {4, 0.5}, {0.01, -0.05, 0.02, -0.03}, 0.04},
    {"ConditionalValueAtRisk", {2, 0.5}, {0.01, 0.02}, 0.0},
    // Mean 0.01; below 0: squares 0.0004 + 0.0001 over n = 4 give a downside deviation of sqrt(0.000125).
    {"SortinoRatio", {4, 0.0}, {0.02, -0.02, 0.05, -0.01}, 0.01 / std::sqrt(0.000125)},
    {"SortinoRatio", {3, 0.0}, {0.01, 0.0, 0.02}, 0.0},  // nothing below the target
    // Around 0.01: excess 0.01 + 0.04 over 4, shortfall squares 0.0009 + 0.0004 over 4.
    {"UpsidePotentialRatio", {4, 0.01}, {0.02, -0.02, 0.05, -0.01}, 0.0125 / std::sqrt(0.000325)},
    {"UpsidePotentialRatio", {2, 0.0}, {0.01, 0.02}, 0.0},
    // Running totals 1, 3, 4, 7 on 1 ... 4: slope 1.9, residuals 0.1, 0.2, -0.7, 0.4, SSR 0.7.
    {"KRatio", {4}, {1, 2, 1, 3}, 1.9 / std::sqrt(0.7 / 2.0 / 5.0)},
    {"KRatio", {3}, {1, 1, 1}, 0.0},  // a straight line: no residual
    // Identical returns whose fit rounds: the residue left in SSR must not publish a huge ratio.
    {"KRatio", {14}, std::vector<double>(14, 101.103777), 0.0},
    // Only the oldest return differs: the running total is still a straight line.
    {"KRatio",
     {14},
     {99.969211, 101.103777, 101.103777, 101.103777, 101.103777, 101.103777, 101.103777, 101.103777,
      101.103777, 101.103777, 101.103777, 101.103777, 101.103777, 101.103777},
     0.0},
    // Equity 1.1, 0.88, 0.968, 1.0164 under the peak 1.1: drawdowns 0, 0.2, 0.12, 0.076; mean 0.0125.
    {"CalmarRatio", {4}, {0.1, -0.2, 0.1, 0.05}, 0.0125 / 0.2},
    {"SterlingRatio", {4}, {0.1, -0.2, 0.1, 0.05}, 0.0125 / (0.396 / 4)},
    {"BurkeRatio", {4}, {0.1, -0.2, 0.1, 0.05}, 0.0125 / std::sqrt(0.04 + 0.0144 + 0.005776)},
    {"MartinRatio", {4}, {0.1, -0.2, 0.1, 0.05}, 0.0125 / std::sqrt((400.0 + 144.0 + 57.76) / 4)},
    {"CalmarRatio", {3}, {0.01, 0.02, 0.0}, 0.0},  // no drawdown
    {"SterlingRatio", {3}, {0.01, 0.02, 0.0}, 0.0},
    {"BurkeRatio", {3}, {0.01, 0.02, 0.0}, 0.0},
    {"MartinRatio", {3}, {0.01, 0.02, 0.0}, 0.0},
    // Episodes under 100 (low 80, ends at 120) and under 120 (low 90, still open): depths 0.2, 0.25.
    {"AverageDrawdown", {5}, {100, 80, 120, 90, 95}, 0.225},
    {"AverageDrawdown", {3}, {1, 2, 3}, 0.0},
    {"AverageDrawdown", {4}, {-1, -3, -2, 5}, 0.0},  // an episode under a peak not above 0 is not counted
    // Start 100, drawdown 0.2 from 100 to 80, then 110: (1.1 - 1)/0.2.
    {"RecoveryFactor", {}, {100, 80, 110}, 0.5},
    {"RecoveryFactor", {}, {100, 110, 120}, 0.0},  // no drawdown yet
    // Sum 0.04 over losses 0.03.
    {"GainToPainRatio", {4}, {0.02, -0.02, 0.05, -0.01}, 0.04 / 0.03},
    {"GainToPainRatio", {2}, {0.01, 0.02}, 0.0},
    // Mean 0.01 over the average loss 0.015.
    {"Expectancy", {4}, {0.02, -0.02, 0.05, -0.01}, 0.01 / 0.015},
    {"Expectancy", {2}, {0.01, 0.0}, 0.0},
};

TEST(RiskValues, RecoveryFactorNeverAnswersFromAZeroStart) {
    auto h = make_handle("RecoveryFactor", {});
    for (double c : {0.0, 1.0, 0.5, 2.0}) EXPECT_FALSE(step(*h, flat_bar(c)).has_value());
}

TEST(RiskValues, HandComputed) {
    for (const ValueCase& c : kValueCases) {
        SCOPED_TRACE(c.name);
        const auto v = feed(c.name, c.params, c.closes);
        ASSERT_TRUE(v.has_value());
        if (std::isinf(c.expected)) {
            EXPECT_EQ(*v, c.expected);
        } else {
            EXPECT_NEAR(*v, c.expected, kTol * std::max(1.0, std::abs(c.expected)));
        }
    }
}

TEST(RiskValues, RejectedClosesLeaveTheWindowAlone) {
    // A NaN between the levels is ignored: the drawdown is that of 100, 80, 120, 90.
    auto h = make_handle("MaxDrawdown", {4});
    std::optional<double> last;
    for (double c : {100.0, 80.0, kNaN, 120.0, 90.0}) last = step(*h, flat_bar(c));
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(*last, 0.25);
}

}  // namespace
}  // namespace tolvane
