// Market-breadth indicators: hand-computed values on small panels, the empty and the missing panel,
// the constructor rules, and every member against a second, plainly written computation on long runs
// of large panels that change membership and carry invalid entries. What every member must satisfy is
// checked by the property suite.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "handle_support.hpp"
#include "inputs.hpp"
#include "registry.hpp"

namespace tolvane {
namespace {

using test::kNone;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kTiny = 1e-300;  // a count the registry reads as 0, reaching the constructor's zero rule

const char* const kMembers[] = {"AbsoluteBreadthIndex",
                                "AdVolumeLine",
                                "AdvanceDecline",
                                "AdvanceDeclineRatio",
                                "BreadthThrust",
                                "BullishPercentIndex",
                                "CumulativeVolumeIndex",
                                "HighLowIndex",
                                "McClellanOscillator",
                                "McClellanSummationIndex",
                                "NewHighsNewLows",
                                "PercentAboveMa",
                                "TickIndex",
                                "Trin",
                                "UpDownVolumeRatio"};

std::vector<double> params_of(const std::string& name, double period) {
    if (name == "BreadthThrust" || name == "HighLowIndex") return {period};
    return {};
}

/// One update with `panel` (or none) as the step's cross-section, beside a flat bar.
std::optional<double> step(IndicatorHandle& h, const CrossSection* panel) {
    const Bar bar = test::flat_bar(100.0);
    FeedContext ctx;
    ctx.candle = &bar;
    ctx.cross_section = panel;
    return h.update(ctx);
}

BreadthEntry entry(double change, double volume, bool new_high = false, bool new_low = false,
                   bool above_ma = false, bool bullish = false) {
    return BreadthEntry{change, volume, new_high, new_low, above_ma, bullish};
}

// ---------------------------------------------------------------------------------------------
// Hand-computed values

/// A member, its parameters, the panels it is fed (nullopt: a step without a panel) and its answers.
struct PanelCase {
    const char* name;
    std::vector<double> params;
    std::vector<std::optional<CrossSection>> panels;
    std::vector<double> want;
};

// Changes +1, -2, 0, +0.5 with volumes 100, 50, 10, 40: A = 2, D = 1, UV = 140, DV = 50, TV = 200.
const CrossSection kMixed{{entry(1, 100), entry(-2, 50), entry(0, 10), entry(0.5, 40)}};
// Nothing declines: A = 2, UV = 0.5.
const CrossSection kRising{{entry(1, 0.25), entry(3, 0.25), entry(0, 7)}};
// A NaN change is neither advancing nor declining; its volume still counts in TV (100 + 50 + 50).
const CrossSection kNaNChange{{entry(1, 100), entry(kNaN, 50), entry(-1, 50)}};
const CrossSection kEmpty{};
// Flags: NH = 3, NL = 1, MA = 2 and B = 1 of 4 entries.
const CrossSection kFlags{{entry(1, 1, true, false, true, false), entry(1, 1, true, true, false, false),
                           entry(-1, 1, true, false, true, true), entry(0, 1)}};
// r = 1000 (all advancing) and then r = 0 (as many up as down).
const CrossSection kAllUp{{entry(1, 1), entry(2, 1)}};
const CrossSection kBalanced{{entry(1, 1), entry(-1, 1)}};

std::vector<PanelCase> panel_cases() {
    return {
        {"TickIndex", {}, {kMixed, kRising, kEmpty}, {1, 2, 0}},
        {"AbsoluteBreadthIndex", {}, {kMixed, CrossSection{{entry(-1, 1), entry(-1, 1)}}}, {1, 2}},
        {"AdvanceDeclineRatio", {}, {kMixed, kRising, kEmpty}, {2, 2, 0}},
        {"NewHighsNewLows", {}, {kFlags, kMixed}, {2, 0}},
        {"PercentAboveMa", {}, {kFlags, kMixed}, {50, 0}},
        {"BullishPercentIndex", {}, {kFlags, kMixed}, {25, 0}},
        {"UpDownVolumeRatio", {}, {kMixed, kRising, kNaNChange}, {2.8, 0.5, 2}},
        // Without a declining entry: A / 1 over max(0.5, 1) / max(DV, 1) = 2 / (1 / 1).
        {"Trin", {}, {kMixed, kRising, kEmpty}, {2.0 / 2.8, 2, 0}},
        {"AdvanceDecline", {}, {kMixed, kRising, std::nullopt, kMixed}, {1, 3, kNone, 4}},
        {"AdVolumeLine", {}, {kMixed, kNaNChange, std::nullopt, kEmpty}, {90, 140, kNone, 140}},
        // 90 / 200, then 50 / 200; a panel without volume adds 0.
        {"CumulativeVolumeIndex",
         {},
         {kMixed, kNaNChange, CrossSection{{entry(1, 0), entry(-1, 0)}}},
         {0.45, 0.7, 0.7}},
        // The fraction of movers that advance: 2/3, 1, 1/2, 0 for an empty panel.
        {"BreadthThrust", {2}, {kMixed, kRising, kNaNChange, kEmpty}, {kNone, 5.0 / 6, 0.75, 0.25}},
        // NH * 100 / (NH + NL): 75, then 0 when no member made either.
        {"HighLowIndex", {2}, {kFlags, kMixed, std::nullopt, kFlags}, {kNone, 37.5, kNone, 37.5}},
        // fast 1000 - 100 = 900, slow 1000 - 50 = 950; then 810 and 902.5.
        {"McClellanOscillator", {}, {kAllUp, kBalanced}, {0, -50}},
        {"McClellanSummationIndex",
         {},
         {kAllUp, kBalanced, std::nullopt, kBalanced},
         {0, -50, kNone, -50 - 92.5}},
    };
}

TEST(BreadthMembers, HandComputedPanels) {
    for (const PanelCase& c : panel_cases()) {
        auto h = test::make_handle(c.name, c.params);
        ASSERT_TRUE(h) << c.name;
        std::vector<std::optional<double>> got;
        for (const auto& panel : c.panels) got.push_back(step(*h, panel ? &*panel : nullptr));
        test::expect_sequence(test::label(c.name, c.params), got, c.want);
    }
}

// An empty panel is a valid panel: every member answers (the averaged ones once their Sma is full).
// The two percentages of no members answer 0 rather than the NaN of 0 / 0, like the other ratios'
// fallbacks; the up/down volume ratio passes on the -0.0 of an empty sum.
TEST(BreadthMembers, EmptyPanelGivesAValueFromEveryMember) {
    for (const std::string name : kMembers) {
        auto h = test::make_handle(name, params_of(name, 1));
        ASSERT_TRUE(h) << name;
        const auto v = step(*h, &kEmpty);
        ASSERT_TRUE(v.has_value()) << name;
        EXPECT_EQ(*v, 0.0) << name;
        EXPECT_EQ(std::signbit(*v), name == "UpDownVolumeRatio") << name;
    }
    // Up volume over no advancing entry is the same -0.0, whatever else the panel holds.
    auto ratio = test::make_handle("UpDownVolumeRatio", {});
    ASSERT_TRUE(ratio);
    const CrossSection only_down{{entry(-1, 5), entry(0, 3)}};
    const auto v = step(*ratio, &only_down);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, 0.0);
    EXPECT_TRUE(std::signbit(*v));
}

// A volume that is not finite would make a running line NaN or infinite for good: that panel gives
// no value from the line, which keeps its total, while the stateless ratios report what they compute.
TEST(BreadthMembers, NonFiniteVolumeLeavesTheRunningLinesAsTheyWere) {
    const CrossSection nan_up{{entry(1, kNaN), entry(-1, 10)}};
    const CrossSection inf_up{{entry(1, kInf), entry(-1, 10)}};       // inf - 10 over inf is NaN
    const CrossSection huge{{entry(1, 1.5e308), entry(2, 1.5e308)}};  // UV overflows
    for (const char* name : {"AdVolumeLine", "CumulativeVolumeIndex"}) {
        auto h = test::make_handle(name, {});
        ASSERT_TRUE(h);
        const auto first = step(*h, &kMixed);
        ASSERT_TRUE(first.has_value());
        for (const CrossSection* bad : {&nan_up, &inf_up}) EXPECT_FALSE(step(*h, bad).has_value()) << name;
        EXPECT_EQ(step(*h, &kMixed), *first * 2) << name;
    }
    auto line = test::make_handle("AdVolumeLine", {});
    ASSERT_TRUE(line);
    EXPECT_FALSE(step(*line, &huge).has_value());
    EXPECT_EQ(step(*line, &kMixed), 90.0);
    auto ratio = test::make_handle("UpDownVolumeRatio", {});
    ASSERT_TRUE(ratio);
    const auto v = step(*ratio, &nan_up);
    ASSERT_TRUE(v.has_value());
    EXPECT_TRUE(std::isnan(*v));
}

// ---------------------------------------------------------------------------------------------
// Constructor rules

const char* const kZero = test::kPeriodZeroText;
const char* const kMax = test::kMaxPeriodText;

const test::ConstructorCase kCtorCases[] = {
    {"BreadthThrust", {kTiny}, kZero},    {"BreadthThrust", {16777217}, kMax},
    {"BreadthThrust", {1}, nullptr},      {"HighLowIndex", {kTiny}, kZero},
    {"HighLowIndex", {16777217}, kMax},   {"HighLowIndex", {1}, nullptr},
    {"McClellanOscillator", {}, nullptr}, {"Trin", {5, 6}, nullptr},  // parameters beyond the row are ignored
};

TEST(BreadthConstructors, ChecksWithTheirTexts) {
    test::expect_constructor_cases(kCtorCases);
}

TEST(BreadthConstructors, EveryMemberReadsTheCrossSection) {
    for (const char* name : kMembers) EXPECT_EQ(feed_class_of(name), 5) << name;
}

// ---------------------------------------------------------------------------------------------
// A second computation of every member, in plain loops over the panel

/// All fifteen members, computed again from their definitions with one loop per figure.
class BreadthModel {
  public:
    explicit BreadthModel(std::size_t period) : period_(period) {}

    /// The answers of every member to one step, by name (absent: no value).
    std::map<std::string, std::optional<double>> step(const CrossSection* panel) {
        std::map<std::string, std::optional<double>> out;
        for (const char* name : kMembers) out[name] = std::nullopt;
        if (panel == nullptr) return out;
        const auto& es = panel->entries;

        double a = 0, d = 0, nh = 0, nl = 0, ma = 0, b = 0;
        for (const BreadthEntry& e : es) {
            if (e.change > 0) a += 1;
            if (e.change < 0) d += 1;
            if (e.new_high) nh += 1;
            if (e.new_low) nl += 1;
            if (e.above_ma) ma += 1;
            if (e.bullish) b += 1;
        }
        double uv = -0.0;
        for (const BreadthEntry& e : es)
            if (e.change > 0) uv += e.volume;
        double dv = -0.0;
        for (const BreadthEntry& e : es)
            if (e.change < 0) dv += e.volume;
        double tv = -0.0;
        for (const BreadthEntry& e : es) tv += e.volume;
        const double n = static_cast<double>(es.size());
        const auto at_least_one = [](double v) { return std::isnan(v) || v < 1.0 ? 1.0 : v; };

        out["TickIndex"] = a - d;
        out["AbsoluteBreadthIndex"] = std::fabs(a - d);
        out["AdvanceDeclineRatio"] = a / (d == 0 ? 1.0 : d);
        out["NewHighsNewLows"] = nh - nl;
        out["PercentAboveMa"] = es.empty() ? 0.0 : ma * 100 / n;
        out["BullishPercentIndex"] = es.empty() ? 0.0 : b * 100 / n;
        out["UpDownVolumeRatio"] = uv / at_least_one(dv);
        out["Trin"] = (a / (d == 0 ? 1.0 : d)) / (at_least_one(uv) / at_least_one(dv));

        ad_line_ += a - d;
        out["AdvanceDecline"] = ad_line_;
        if (std::isfinite(volume_line_ + (uv - dv))) {
            volume_line_ += uv - dv;
            out["AdVolumeLine"] = volume_line_;
        }
        const double smallest_normal = std::numeric_limits<double>::min();
        const double cvi_term = (uv - dv) / (std::isnan(tv) || tv < smallest_normal ? smallest_normal : tv);
        if (std::isfinite(cvi_line_ + cvi_term)) {
            cvi_line_ += cvi_term;
            out["CumulativeVolumeIndex"] = cvi_line_;
        }

        thrust_.push_back(a + d == 0 ? 0.0 : a / (a + d));
        highs_.push_back(nh + nl == 0 ? 0.0 : nh * 100 / (nh + nl));
        if (thrust_.size() > period_) thrust_.pop_front();
        if (highs_.size() > period_) highs_.pop_front();
        if (thrust_.size() == period_) out["BreadthThrust"] = mean(thrust_);
        if (highs_.size() == period_) out["HighLowIndex"] = mean(highs_);

        const double r = a + d == 0 ? 0.0 : (a - d) / (a + d) * 1000;
        if (!mcclellan_started_) {
            fast_ = slow_ = r;
            mcclellan_started_ = true;
        } else {
            fast_ = fast_ + 0.1 * (r - fast_);
            slow_ = slow_ + 0.05 * (r - slow_);
        }
        summation_ += fast_ - slow_;
        out["McClellanOscillator"] = fast_ - slow_;
        out["McClellanSummationIndex"] = summation_;
        return out;
    }

  private:
    static double mean(const std::deque<double>& xs) {
        double s = 0;
        for (double x : xs) s += x;
        return s / static_cast<double>(xs.size());
    }
    std::size_t period_;
    double ad_line_ = 0, volume_line_ = 0, cvi_line_ = 0;
    std::deque<double> thrust_, highs_;
    double fast_ = 0, slow_ = 0, summation_ = 0;
    bool mcclellan_started_ = false;
};

/// Panels of 250 to 400 members whose composition changes at every step (members leave and join),
/// with unchanged, NaN-change, zero-volume and negative-volume entries; now and then a NaN or an
/// infinite volume, an empty panel, or a step without any panel.
std::vector<std::optional<CrossSection>> changing_panels(std::size_t steps, unsigned seed) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::normal_distribution<double> change(0.0, 1.0);
    std::vector<std::optional<CrossSection>> out;
    for (std::size_t t = 0; t < steps; ++t) {
        if (t % 37 == 36) {
            out.emplace_back(std::nullopt);
            continue;
        }
        CrossSection panel;
        if (t % 53 != 52) {
            const std::size_t n = 250 + static_cast<std::size_t>(unit(rng) * 150);
            // A member's change leans with a slow market swing so that the counts wander.
            const double lean = std::sin(static_cast<double>(t) / 9.0);
            for (std::size_t i = 0; i < n; ++i) {
                const double u = unit(rng);
                BreadthEntry e;
                e.change = u < 0.05 ? 0.0 : u < 0.07 ? kNaN : change(rng) + lean;
                e.volume = u > 0.97 ? -unit(rng) * 10 : u > 0.94 ? 0.0 : std::round(unit(rng) * 1e5) / 4;
                e.new_high = unit(rng) < 0.1 + 0.05 * lean;
                e.new_low = unit(rng) < 0.1 - 0.05 * lean;
                e.above_ma = unit(rng) < 0.5 + 0.3 * lean;
                e.bullish = unit(rng) < 0.4;
                panel.entries.push_back(e);
            }
            if (t % 41 == 40) panel.entries[n / 2].volume = kNaN;
            if (t % 67 == 66) panel.entries[n / 3].volume = kInf;
        }
        out.emplace_back(std::move(panel));
    }
    return out;
}

TEST(BreadthMembers, EveryMemberMatchesAPlainComputationStepByStep) {
    for (const std::size_t period : {1, 10}) {
        const auto panels = changing_panels(400, 7 + static_cast<unsigned>(period));
        BreadthModel model(period);
        std::map<std::string, std::unique_ptr<IndicatorHandle>> handles;
        for (const std::string name : kMembers) {
            handles[name] = test::make_handle(name, params_of(name, static_cast<double>(period)));
            ASSERT_TRUE(handles[name]) << name;
        }
        for (std::size_t t = 0; t < panels.size(); ++t) {
            const CrossSection* panel = panels[t] ? &*panels[t] : nullptr;
            const auto want = model.step(panel);
            for (const auto& [name, h] : handles) {
                const auto got = step(*h, panel);
                const auto& w = want.at(name);
                ASSERT_EQ(got.has_value(), w.has_value()) << name << " step " << t;
                if (!w) continue;
                if (!std::isfinite(*w)) {  // a ratio of a NaN or infinite volume, reported as computed
                    EXPECT_TRUE(std::isnan(*w) ? std::isnan(*got) : *got == *w) << name << " step " << t;
                    continue;
                }
                EXPECT_NEAR(*got, *w, 1e-12 * std::max(1.0, std::fabs(*w))) << name << " step " << t;
            }
        }
    }
}

}  // namespace
}  // namespace tolvane
