#include "feeds.hpp"

#include <algorithm>
#include <cmath>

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

constexpr const char* kNoPrints = "a bar carries aggregate volume, not the individual prints";

}  // namespace

FeedClass required_feed(std::string_view name) {
    switch (tolvane::feed_class_of(name)) {
        case 0:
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
        default:
            return FeedClass::Unclassified;
    }
}

FeedSupply supply_of(const CandleBatch& batch) {
    FeedSupply s;
    for (const Candle& c : batch.candles) {
        if (c.bid_px.count == 0 || c.ask_px.count == 0) s.book_on_every_bar = false;
        if (!c.funding && !c.oi) s.funding_or_oi_on_every_bar = false;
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
    if (!built) return std::nullopt;
    return std::move(*built);
}

void IndicatorColumn::advance(const tolvane::FeedContext& ctx) {
    std::optional<double> v = handle->update(ctx);
    if (!field) {
        value = v.value_or(0.0);
        return;
    }
    // A column with a field reads the named output, whatever `update` answered.
    value = 0.0;
    std::vector<tolvane::NamedOutput> outputs = handle->output_values();
    if (outputs.empty()) return;
    outputs_seen = true;
    for (const tolvane::NamedOutput& o : outputs) {
        if (*field == o.name) {
            value = o.value;
            field_matched = true;
            return;
        }
    }
}

std::optional<EnvError> check_indicator_columns(const std::vector<IndicatorColumn>& columns,
                                                std::uint32_t warmup) {
    for (const IndicatorColumn& c : columns) {
        if (c.field && c.outputs_seen && !c.field_matched)
            return EnvError::spec("indicator '" + c.key + "' has no output field '" + *c.field + "'");
    }
    std::uint64_t need = 0;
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

const tolvane::FeedContext& StepFeed::context_of(const CandleBatch& batch, const Candle& c) {
    bar_ = tolvane::Bar{c.ts, c.open, c.high, c.low, c.close, c.volume};
    ctx_ = tolvane::FeedContext{};
    ctx_.candle = &bar_;

    // The book, when the bar's levels form a valid one.
    if (c.bid_px.count > 0 && c.ask_px.count > 0) {
        book_.bids.clear();
        book_.asks.clear();
        for (std::uint32_t i = 0; i < c.bid_px.count; ++i)
            book_.bids.push_back({batch.levels[c.bid_px.offset + i], batch.entry(c.bid_sz, i)});
        for (std::uint32_t i = 0; i < c.ask_px.count; ++i)
            book_.asks.push_back({batch.levels[c.ask_px.offset + i], batch.entry(c.ask_sz, i)});
        auto sound = [](const tolvane::BookLevel& l) {
            return std::isfinite(l.price) && l.price > 0.0 && std::isfinite(l.size) && l.size >= 0.0;
        };
        bool valid = std::all_of(book_.bids.begin(), book_.bids.end(), sound) &&
                     std::all_of(book_.asks.begin(), book_.asks.end(), sound) &&
                     book_.bids.front().price < book_.asks.front().price;
        for (std::size_t i = 1; valid && i < book_.bids.size(); ++i)
            valid = book_.bids[i].price < book_.bids[i - 1].price;
        for (std::size_t i = 1; valid && i < book_.asks.size(); ++i)
            valid = book_.asks[i].price > book_.asks[i - 1].price;
        if (valid) ctx_.order_book = &book_;
    }

    // The derivatives reading, when the bar has funding or open interest and both are usable.
    if (c.funding || c.oi) {
        double funding = c.funding.value_or(0.0);
        double oi = c.oi.value_or(0.0);
        if (std::isfinite(funding) && std::isfinite(c.close) && c.close > 0.0 && std::isfinite(oi) &&
            oi >= 0.0) {
            tick_ = tolvane::DerivativesTick{};
            tick_.funding_rate = funding;
            tick_.mark_price = c.close;
            tick_.index_price = c.close;
            tick_.futures_price = c.close;
            tick_.open_interest = oi;
            tick_.timestamp = c.ts;
            ctx_.derivatives = &tick_;
        }
    }
    return ctx_;
}

}  // namespace tolvane::gym
