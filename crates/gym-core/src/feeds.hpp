// Indicator features: the feed each indicator needs, the step record built from a bar, and the
// column that runs one indicator over the bars of a load.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "columns.hpp"
#include "env_error.hpp"
#include "indicator.hpp"
#include "inputs.hpp"
#include "spec.hpp"

namespace tolvane::gym {

/// The feed an indicator needs, as the environment judges it.
enum class FeedClass : std::uint8_t {
    Bars,
    Reference,
    FundingOpenInterest,
    OrderBook,
    Trades,
    TradesAndOrderBook,
    CrossSection,
    Unclassified,
};

FeedClass required_feed(std::string_view indicator_name);

/// The two dataset-wide properties a load derives from its bars.
struct FeedSupply {
    bool book_on_every_bar = true;
    bool funding_or_oi_on_every_bar = true;
};

/// What the bars of a load supply on every bar: book levels on both sides, funding or open interest.
FeedSupply supply_of(const BarColumns& bars);

/// The `Feed` error when the dataset cannot supply what the indicator reads.
std::optional<EnvError> check_feed(const std::string& indicator_name, const FeedSupply& supply);

/// Builds the indicator a feature names, or nothing when the registry refuses it.
std::optional<std::unique_ptr<tolvane::IndicatorHandle>> build_indicator(const Feature& f);

/// One indicator feature during a load. The column's field is resolved to an output index once,
/// when it is made; the flags are read off the handle after the last bar.
struct IndicatorColumn {
    std::string key;
    std::optional<std::string> field;
    std::unique_ptr<tolvane::IndicatorHandle> handle;
    bool outputs_seen = false;
    bool field_matched = false;
    std::size_t output = tolvane::kPrimaryValue;  // the output the column reads

    IndicatorColumn() = default;
    IndicatorColumn(std::string key, std::optional<std::string> field,
                    std::unique_ptr<tolvane::IndicatorHandle> handle);

    /// Feeds a run of steps and writes the column's raw value for step i to values[i * stride]: the
    /// value `update` answers or 0.0 without a field; with one, that output of the last outputs, or
    /// 0.0 while there are none or when the indicator has no output of that name.
    void run(const tolvane::StepBatch& steps, double* values, std::size_t stride = 1);

    /// Sets `outputs_seen` and `field_matched` from what the handle holds after the last step.
    void finish();
};

/// The output-field check, then the warm-up check, after the last bar.
std::optional<EnvError> check_indicator_columns(const std::vector<IndicatorColumn>& columns,
                                                std::uint32_t warmup);

}  // namespace tolvane::gym
