// Indicator features: the feed each indicator needs, the step record built from a bar, and the
// column that runs one indicator over the bars of a load.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

FeedSupply supply_of(const CandleBatch& batch);

/// The `Feed` error when the dataset cannot supply what the indicator reads.
std::optional<EnvError> check_feed(const std::string& indicator_name, const FeedSupply& supply);

/// Builds the indicator a feature names, or nothing when the registry refuses it.
std::optional<std::unique_ptr<tolvane::IndicatorHandle>> build_indicator(const Feature& f);

/// One indicator feature during a load.
struct IndicatorColumn {
    std::string key;
    std::optional<std::string> field;
    std::unique_ptr<tolvane::IndicatorHandle> handle;
    bool outputs_seen = false;
    bool field_matched = false;
    double value = 0.0;  // the raw value for the current bar

    /// Feeds the bar's step record and records the column's value for this bar.
    void advance(const tolvane::FeedContext& ctx);
};

/// The output-field check, then the warm-up check, after the last bar.
std::optional<EnvError> check_indicator_columns(const std::vector<IndicatorColumn>& columns,
                                                std::uint32_t warmup);

/// Builds the step record of each bar, reusing its storage from bar to bar.
class StepFeed {
  public:
    const tolvane::FeedContext& context_of(const CandleBatch& batch, const Candle& c);

  private:
    tolvane::Bar bar_;
    tolvane::OrderBook book_;
    tolvane::DerivativesTick tick_;
    tolvane::FeedContext ctx_;
};

}  // namespace tolvane::gym
