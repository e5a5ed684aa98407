/*
 * Checks whether each indicator can run on one symbol's bars and turns indicators into observation
 * columns. required_feed maps the library's feed class, setting the pair indicators apart.
 * supply_of scans the bars for what every bar carries, and check_feed refuses any feed that is
 * missing or that bars cannot supply. IndicatorColumn resolves an output field to an index and
 * runs batches into a column. After a run, check_indicator_columns rejects an unmatched field or a
 * warmup shorter than any indicator needs.
 */
#include "feeds.hpp"

#include <algorithm>
#include <cmath>

#include "bar_columns.hpp"
#include "registry.hpp"

namespace tolvane::gym {

namespace {

// Indicators that read a second (reference) series; the library files them under bar input.
constexpr std::string_view kPairNames[] = {
    "Alpha",
    "Beta",
    "KendallTau",
    "OuHalfLife",
    "DistanceSsd",
    "SpreadHurst",
    "PairwiseBeta",
    "TreynorRatio",
    "Cointegration",
    "VarianceRatio",
    "GrangerCausality",
    "InformationRatio",
    "KalmanHedgeRatio",
    "PairSpreadZScore",
    "BetaNeutralSpread",
    "RollingCovariance",
    "PearsonCorrelation",
    "RelativeStrengthAB",
    "RollingCorrelation",
    "SpearmanCorrelation",
    "SpreadAr1Coefficient",
    "SpreadBollingerBands",
    "LeadLagCrossCorrelation",
    "HasbrouckInformationShare",
};

// Shared by both classes that need trades, since a bar can supply neither.
constexpr const char* kNoPrints = "a bar carries aggregate volume, not the individual prints";

}  // namespace

FeedClass required_feed(std::string_view name) {
    switch (tolvane::feed_class_of(name)) {
        case 0:
            // The library files these pair names under class 0, but they need a second series, so
            // they are split out here.
            for (std::string_view pair : kPairNames)
                if (pair == name) return FeedClass::Reference;
            return FeedClass::Bars;
        case 1:
            return FeedClass::Trades;
        case 2:
            return FeedClass::OrderBook;
        case 3:
            return FeedClass::TradesAndOrderBook;
        case 4:
            return FeedClass::FundingOpenInterest;
        case 5:
            return FeedClass::CrossSection;
        // Any other class is Unclassified, which check_feed lets pass just like plain bars.
        default:
            return FeedClass::Unclassified;
    }
}

FeedSupply supply_of(const BarColumns& bars) {
    FeedSupply s;
    for (std::size_t t = 0; t < bars.bars(); ++t) {
        // A bar lacks the book when its bid or its ask price list is empty. The flags only ever go
        // false here, so a single such bar clears the flag for the whole dataset.
        if (bars.list_length(bars.bid_px, t) == 0 || bars.list_length(bars.ask_px, t) == 0)
            s.book_on_every_bar = false;
        if (!bars.funding_at(t) && !bars.oi_at(t)) s.funding_or_oi_on_every_bar = false;
        if (!s.book_on_every_bar && !s.funding_or_oi_on_every_bar) break;  // nothing left to learn
    }
    return s;
}

std::optional<EnvError> check_feed(const std::string& name, const FeedSupply& supply) {
    switch (required_feed(name)) {
        case FeedClass::Bars:
        case FeedClass::Unclassified:
            return std::nullopt;
        case FeedClass::Reference:
            return EnvError::feed(name, "reference",
                                  "an environment steps one symbol, so there is no second series to read");
        case FeedClass::FundingOpenInterest:
            // Passes only when supply_of found funding or open interest on every bar.
            if (supply.funding_or_oi_on_every_bar) return std::nullopt;
            return EnvError::feed(name, "funding/open-interest",
                                  "no bar in this dataset carries funding or open interest");
        case FeedClass::OrderBook:
            if (supply.book_on_every_bar) return std::nullopt;
            return EnvError::feed(name, "orderbook", "no bar in this dataset carries order-book levels");
        case FeedClass::Trades:
            return EnvError::feed(name, "trades", kNoPrints);
        case FeedClass::TradesAndOrderBook:
            return EnvError::feed(name, "trades and orderbook", kNoPrints);
        case FeedClass::CrossSection:
            return EnvError::feed(name, "cross-section",
                                  "an environment steps one symbol, so there is no market panel");
    }
    return std::nullopt;
}

std::optional<std::unique_ptr<tolvane::IndicatorHandle>> build_indicator(const Feature& f) {
    auto built = tolvane::create_indicator(f.name, f.params);
    // A failed creation drops the library's error, so the caller sees only that no indicator was
    // built.
    if (!built) return std::nullopt;
    return std::move(*built);
}

IndicatorColumn::IndicatorColumn(std::string k, std::optional<std::string> f,
                                 std::unique_ptr<tolvane::IndicatorHandle> h)
    : key(std::move(k)), field(std::move(f)), handle(std::move(h)) {
    if (!field) return;
    // A name the indicator does not have reads past its last output: 0.0 at every bar.
    std::span<const char* const> names = tolvane::batch_of(*handle).output_names();
    // With output names {"upper","lower"} and field "lower", output becomes 1; the field "mid"
    // leaves it at 2.
    output = names.size();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (*field == names[i]) {
            output = i;
            break;
        }
    }
}

void IndicatorColumn::run(const tolvane::StepBatch& steps, double* values, std::size_t stride) {
    // Results go to values with the given stride, and 0.0 is written where the chosen output has
    // nothing.
    tolvane::batch_of(*handle).update_batch(steps, tolvane::ColumnTarget{output, 0.0, values, stride});
}

void IndicatorColumn::finish() {
    // Only a column with a field reads the output list. The last outputs, once produced, are kept:
    // a non-empty list now means one was seen at some bar.
    if (!field) return;
    outputs_seen = !handle->output_values().empty();
    // A field counts as unmatched only after outputs were seen, so an indicator that never
    // produced anything is not refused for its field.
    field_matched = outputs_seen && output < tolvane::batch_of(*handle).output_names().size();
}

std::optional<EnvError> check_indicator_columns(const std::vector<IndicatorColumn>& columns,
                                                std::uint32_t warmup) {
    for (const IndicatorColumn& c : columns) {
        // Field errors are checked before warmup, and the first bad column in order is the one
        // reported.
        if (c.field && c.outputs_seen && !c.field_matched)
            return EnvError::spec("indicator '" + c.key + "' has no output field '" + *c.field + "'");
    }
    std::uint64_t need = 0;
    // need is the largest warmup_period of any column; with periods 14 and 26 and a warmup of 20,
    // the spec is refused.
    for (const IndicatorColumn& c : columns) need = std::max(need, c.handle->warmup_period());
    if (warmup < need) {
        return EnvError::spec(
            "episode.warmup is " + std::to_string(warmup) + " but the observation needs " +
            std::to_string(need) +
            ": below that an indicator column is 0.0 because nothing has been produced yet, "
            "which an agent cannot tell from a market reading of zero");
    }
    return std::nullopt;
}

}  // namespace tolvane::gym
