// The load: a spec read and proved, the observation keys, and the bars of a load turned into the
// observation matrix, a block of bars at a time.
#include "load.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>

#include "feeds.hpp"
#include "plan.hpp"

namespace tolvane::gym {

std::vector<std::string> observation_keys(const EnvSpec& spec) {
    std::vector<std::string> keys;
    const ObsSpec& obs = spec.observation;
    for (const Feature& f : obs.features) keys.push_back(feature_key(f));
    for (std::uint32_t l = 0; l < obs.include_book_levels; ++l) {
        for (const char* side : {"micro.bid_px.", "micro.bid_sz.", "micro.ask_px.", "micro.ask_sz."})
            keys.push_back(side + std::to_string(l));
    }
    if (obs.include_funding_oi) {
        keys.emplace_back("micro.funding");
        keys.emplace_back("micro.oi");
    }
    return keys;
}

std::optional<EnvError> check_spec(const EnvSpec& spec) {
    if (spec.episode.max_steps == 0) return EnvError::spec("episode.max_steps must be > 0");
    const ActionSpace& a = spec.action_space;
    if (a.kind == ActionSpace::Kind::Continuous && !(a.high > a.low))
        return EnvError::spec("continuous action space needs low < high");
    if (a.kind == ActionSpace::Kind::Discrete && a.n == 0)
        return EnvError::spec("discrete action space needs n >= 1");
    return std::nullopt;
}

Expected<EnvSpec> read_valid_spec(std::string_view spec_text) {
    auto spec = read_env_spec(spec_text);
    if (!spec) return spec.take_error();
    if (auto err = check_spec(*spec)) return std::move(*err);
    // Its plan proves that every indicator feature can be built; what is built is dropped at once.
    if (auto made = plan_of(*spec); !made)
        return EnvError::indicator(spec->observation.features[made.error().feature].name);
    return spec;
}

namespace {

/// Bars per block of a load: the block's raw values (8 bytes per bar and column) stay in cache
/// while its rows are laid out.
constexpr std::size_t kLoadBlock = 1024;

/// Where one column's raw value comes from.
struct ColumnSource {
    enum class Kind : std::uint8_t { Price, Micro, Indicator };
    Kind kind;
    PriceField price = PriceField::Close;
    MicroField micro = MicroField::BidPx;
    std::uint32_t level = 0;
    std::size_t indicator = 0;  // index into the indicator columns
};

/// Bars [first, first + count) of a price field's column into `out`; the volume as a load reads it
/// (0.0 where the column is absent or NaN).
void price_values(const BarColumns& b, PriceField f, std::size_t first, std::size_t count, double* out) {
    std::span<const double> column;
    switch (f) {
        case PriceField::Open:
            column = b.open;
            break;
        case PriceField::High:
            column = b.high;
            break;
        case PriceField::Low:
            column = b.low;
            break;
        case PriceField::Close:
            column = b.close;
            break;
        case PriceField::Volume:
            for (std::size_t i = 0; i < count; ++i) out[i] = b.volume_at(first + i);
            return;
    }
    std::memcpy(out, column.data() + first, count * sizeof(double));
}

double micro_value(const BarColumns& b, std::size_t t, MicroField f, std::uint32_t level) {
    switch (f) {
        case MicroField::BidPx:
            return b.level_at(b.bid_px, t, level);
        case MicroField::BidSz:
            return b.level_at(b.bid_sz, t, level);
        case MicroField::AskPx:
            return b.level_at(b.ask_px, t, level);
        case MicroField::AskSz:
            return b.level_at(b.ask_sz, t, level);
        case MicroField::Spread:
            if (b.list_length(b.bid_px, t) == 0 || b.list_length(b.ask_px, t) == 0) return 0.0;
            return b.ask_px[t * b.levels] - b.bid_px[t * b.levels];
        case MicroField::Imbalance: {
            if (b.list_length(b.bid_sz, t) == 0 || b.list_length(b.ask_sz, t) == 0) return 0.0;
            double b0 = b.bid_sz[t * b.levels];
            double a0 = b.ask_sz[t * b.levels];
            double sum = b0 + a0;
            if (sum == 0.0 || std::isnan(sum)) return 0.0;
            return (b0 - a0) / sum;
        }
        case MicroField::Funding:
            return b.funding_at(t).value_or(0.0);
        case MicroField::Oi:
            return b.oi_at(t).value_or(0.0);
    }
    return 0.0;
}

}  // namespace

Expected<Dataset> build_dataset(const EnvSpec& spec, const std::vector<std::string>& keys,
                                const BarColumns& bars) {
    const std::size_t n = bars.bars();
    if (n == 0) return EnvError::no_data();

    FeedSupply supply = supply_of(bars);
    for (const Feature& f : spec.observation.features) {
        if (f.kind != Feature::Kind::Indicator) continue;
        if (auto err = check_feed(f.name, supply)) return *err;
    }

    // Build fresh indicators and lay out where every column's value comes from.
    std::vector<IndicatorColumn> indicators;
    std::vector<ColumnSource> sources;
    for (std::size_t i = 0; i < spec.observation.features.size(); ++i) {
        const Feature& f = spec.observation.features[i];
        ColumnSource s{};
        switch (f.kind) {
            case Feature::Kind::Price:
                s.kind = ColumnSource::Kind::Price;
                s.price = f.price_field;
                break;
            case Feature::Kind::Microstructure:
                s.kind = ColumnSource::Kind::Micro;
                s.micro = f.micro_field;
                s.level = f.level.value_or(0);
                break;
            case Feature::Kind::Indicator: {
                auto handle = build_indicator(f);
                if (!handle) return EnvError::indicator(f.name);
                s.kind = ColumnSource::Kind::Indicator;
                s.indicator = indicators.size();
                indicators.emplace_back(keys[i], f.field, std::move(*handle));
                break;
            }
        }
        sources.push_back(s);
    }
    const ObsSpec& obs = spec.observation;
    for (std::uint32_t l = 0; l < obs.include_book_levels; ++l) {
        for (MicroField m : {MicroField::BidPx, MicroField::BidSz, MicroField::AskPx, MicroField::AskSz})
            sources.push_back(ColumnSource{ColumnSource::Kind::Micro, PriceField::Close, m, l, 0});
    }
    if (obs.include_funding_oi) {
        sources.push_back(
            ColumnSource{ColumnSource::Kind::Micro, PriceField::Close, MicroField::Funding, 0, 0});
        sources.push_back(ColumnSource{ColumnSource::Kind::Micro, PriceField::Close, MicroField::Oi, 0, 0});
    }

    Dataset ds;
    ds.bars = n;
    ds.cols = sources.size();
    // Left uninitialised: the block loop below writes every value, and zero-filling first would
    // cost one more pass over memory that is not in cache.
    ds.matrix = allocate_matrix(ds.bars * ds.cols);
    ds.closes.resize(ds.bars);

    // Bars are taken a block at a time: each block's step records are built once, then every
    // indicator column runs over the whole block (one batch call, the typed update inlined) into a
    // column buffer small enough to stay in cache, from which the block's rows are laid out.
    bool with_books = false;
    bool with_derivatives = false;
    for (const IndicatorColumn& col : indicators) {
        const tolvane::InputKind k = tolvane::batch_of(*col.handle).input_kind();
        with_books |= k == tolvane::InputKind::OrderBook || k == tolvane::InputKind::TradesAndBook;
        with_derivatives |= k == tolvane::InputKind::Derivatives;
    }
    tolvane::ColumnSteps blocks(with_books, with_derivatives);
    // One block of raw values per column, column after column.
    std::vector<double> block(sources.size() * kLoadBlock);

    for (std::size_t first = 0; first < n; first += kLoadBlock) {
        const std::size_t count = std::min(kLoadBlock, n - first);
        if (!indicators.empty()) {
            const tolvane::StepBatch& steps = blocks.fill(bars, first, count);
            for (std::size_t col = 0; col < sources.size(); ++col) {
                if (sources[col].kind == ColumnSource::Kind::Indicator)
                    indicators[sources[col].indicator].run(steps, block.data() + col * kLoadBlock);
            }
        }
        // The other columns, a column at a time; then every column is cleaned in one pass.
        for (std::size_t col = 0; col < sources.size(); ++col) {
            const ColumnSource& s = sources[col];
            double* values = block.data() + col * kLoadBlock;
            if (s.kind == ColumnSource::Kind::Price) {
                price_values(bars, s.price, first, count, values);
            } else if (s.kind == ColumnSource::Kind::Micro) {
                for (std::size_t i = 0; i < count; ++i)
                    values[i] = micro_value(bars, first + i, s.micro, s.level);
            }
            clean_values(values, count);
        }
        // The block's rows, written in order.
        double* out = ds.matrix.get() + first * ds.cols;
        for (std::size_t i = 0; i < count; ++i)
            for (std::size_t col = 0; col < ds.cols; ++col) *out++ = block[col * kLoadBlock + i];
    }
    std::memcpy(ds.closes.data(), bars.close.data(), n * sizeof(double));
    for (IndicatorColumn& col : indicators) col.finish();

    if (auto err = check_indicator_columns(indicators, spec.episode.warmup)) return *err;
    if (spec.reward == Reward::LogReturn && ds.bars > 1) {
        ds.log_returns.resize(ds.bars - 1);
        for (std::size_t t = 0; t + 1 < ds.bars; ++t)
            ds.log_returns[t] = std::log(ds.closes[t + 1] / ds.closes[t]);
    }
    return ds;
}

}  // namespace tolvane::gym
