#include "env.hpp"

#include <algorithm>
#include <cmath>

#include "feeds.hpp"
#include "json_writer.hpp"

namespace tolvane::gym {

// --- creation -------------------------------------------------------------------------------------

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

Environment::Environment(EnvSpec spec) : spec_(std::move(spec)), keys_(observation_keys(spec_)) {
    // The spec response never changes: write it once.
    JsonWriter w(spec_response_);
    w.raw("{\"observation_dim\":").integer(keys_.size()).raw(",\"observation_low\":[");
    for (std::size_t i = 0; i < keys_.size(); ++i) w.raw(i ? "," : "").real(-1e30);
    w.raw("],\"observation_high\":[");
    for (std::size_t i = 0; i < keys_.size(); ++i) w.raw(i ? "," : "").real(1e30);
    w.raw("],\"action_space\":");
    const ActionSpace& a = spec_.action_space;
    if (a.kind == ActionSpace::Kind::Discrete) {
        w.raw("{\"type\":\"discrete\",\"n\":").integer(a.n).raw("}");
    } else {
        w.raw("{\"type\":\"continuous\",\"low\":").real(a.low).raw(",\"high\":").real(a.high).raw("}");
    }
    w.raw(",\"feature_keys\":[");
    for (std::size_t i = 0; i < keys_.size(); ++i) w.raw(i ? "," : "").string(keys_[i]);
    w.raw("]}");
}

Expected<std::unique_ptr<Environment>> create_environment(std::string_view spec_text) {
    auto spec = read_valid_spec(spec_text);
    if (!spec) return spec.take_error();
    return std::unique_ptr<Environment>(new Environment(std::move(*spec)));
}

Expected<EnvSpec> read_valid_spec(std::string_view spec_text) {
    auto spec = read_env_spec(spec_text);
    if (!spec) return spec.take_error();
    if (spec->episode.max_steps == 0) return EnvError::spec("episode.max_steps must be > 0");
    const ActionSpace& a = spec->action_space;
    if (a.kind == ActionSpace::Kind::Continuous && !(a.high > a.low))
        return EnvError::spec("continuous action space needs low < high");
    if (a.kind == ActionSpace::Kind::Discrete && a.n == 0)
        return EnvError::spec("discrete action space needs n >= 1");
    // Prove that every indicator feature can be built; what is built is dropped at once.
    for (const Feature& f : spec->observation.features) {
        if (f.kind != Feature::Kind::Indicator) continue;
        if (!build_indicator(f)) return EnvError::indicator(f.name);
    }
    return spec;
}

// --- dispatch -------------------------------------------------------------------------------------

std::string_view handle_command(Environment& env, std::string_view text) {
    auto cmd = read_command(text);
    Expected<std::string_view> result = cmd ? env.run(*cmd) : Expected<std::string_view>(cmd.take_error());
    if (result) return *result;
    env.out_.clear();
    JsonWriter(env.out_).raw("{\"error\":").string(result.error().message()).raw(",\"ok\":false}");
    return env.out_;
}

Expected<std::string_view> Environment::run(const Command& cmd) {
    const std::string& name = cmd.cmd;
    if (name == "step") return cmd_step(cmd.action);
    if (name == "reset") return cmd_reset(cmd.seed);
    if (name == "load") return cmd_load(cmd.candles);
    if (name == "spec") return std::string_view(spec_response_);
    if (name == "version") {
        out_.assign("{\"version\":\"");
        out_.append(kVersion);
        out_.append("\"}");
        return std::string_view(out_);
    }
    return EnvError::spec("unknown cmd: " + name);
}

// --- load -----------------------------------------------------------------------------------------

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

double price_value(const Candle& c, PriceField f) {
    switch (f) {
        case PriceField::Open:
            return c.open;
        case PriceField::High:
            return c.high;
        case PriceField::Low:
            return c.low;
        case PriceField::Close:
            return c.close;
        case PriceField::Volume:
            return c.volume;
    }
    return 0.0;
}

double micro_value(const CandleBatch& b, const Candle& c, MicroField f, std::uint32_t level) {
    switch (f) {
        case MicroField::BidPx:
            return b.entry(c.bid_px, level);
        case MicroField::BidSz:
            return b.entry(c.bid_sz, level);
        case MicroField::AskPx:
            return b.entry(c.ask_px, level);
        case MicroField::AskSz:
            return b.entry(c.ask_sz, level);
        case MicroField::Spread:
            if (c.bid_px.count == 0 || c.ask_px.count == 0) return 0.0;
            return b.levels[c.ask_px.offset] - b.levels[c.bid_px.offset];
        case MicroField::Imbalance: {
            if (c.bid_sz.count == 0 || c.ask_sz.count == 0) return 0.0;
            double b0 = b.levels[c.bid_sz.offset];
            double a0 = b.levels[c.ask_sz.offset];
            double sum = b0 + a0;
            if (sum == 0.0 || std::isnan(sum)) return 0.0;
            return (b0 - a0) / sum;
        }
        case MicroField::Funding:
            return c.funding.value_or(0.0);
        case MicroField::Oi:
            return c.oi.value_or(0.0);
    }
    return 0.0;
}

}  // namespace

Expected<std::string_view> Environment::cmd_load(const CandleBatch& batch) {
    auto ds = build_dataset(spec_, keys_, batch);
    if (!ds) return ds.take_error();
    dataset_ = std::move(*ds);
    episode_ = Episode{};
    out_.assign("{\"ok\":true}");
    return std::string_view(out_);
}

Expected<Dataset> build_dataset(const EnvSpec& spec, const std::vector<std::string>& keys,
                                const CandleBatch& batch) {
    const std::vector<Candle>& bars = batch.candles;
    if (bars.empty()) return EnvError::no_data();

    FeedSupply supply = supply_of(batch);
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
    ds.bars = bars.size();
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
    StepBlocks blocks(with_books, with_derivatives);
    // One block of raw values per column, column after column.
    std::vector<double> block(sources.size() * kLoadBlock);

    for (std::size_t first = 0; first < bars.size(); first += kLoadBlock) {
        const std::size_t count = std::min(kLoadBlock, bars.size() - first);
        const Candle* candles = bars.data() + first;
        if (!indicators.empty()) {
            const tolvane::StepBatch& steps = blocks.fill(batch, first, count);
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
                for (std::size_t i = 0; i < count; ++i) values[i] = price_value(candles[i], s.price);
            } else if (s.kind == ColumnSource::Kind::Micro) {
                for (std::size_t i = 0; i < count; ++i)
                    values[i] = micro_value(batch, candles[i], s.micro, s.level);
            }
            clean_values(values, count);
        }
        // The block's rows, written in order.
        double* out = ds.matrix.get() + first * ds.cols;
        for (std::size_t i = 0; i < count; ++i)
            for (std::size_t col = 0; col < ds.cols; ++col) *out++ = block[col * kLoadBlock + i];
        for (std::size_t i = 0; i < count; ++i) ds.closes[first + i] = candles[i].close;
    }
    for (IndicatorColumn& col : indicators) col.finish();

    if (auto err = check_indicator_columns(indicators, spec.episode.warmup)) return *err;
    if (spec.reward == Reward::LogReturn && ds.bars > 1) {
        ds.log_returns.resize(ds.bars - 1);
        for (std::size_t t = 0; t + 1 < ds.bars; ++t)
            ds.log_returns[t] = std::log(ds.closes[t + 1] / ds.closes[t]);
    }
    return ds;
}

// --- episodes -------------------------------------------------------------------------------------

double sharpe_value(std::span<const double> xs) {
    if (xs.empty()) return 0.0;
    double sum = 0.0;
    for (double x : xs) sum += x;
    double k = static_cast<double>(xs.size());
    double m = sum / k;
    double sq = 0.0;
    for (double x : xs) sq += (x - m) * (x - m);
    double v = sq / k;
    return v > 0.0 ? m / std::sqrt(v) : 0.0;
}

InfoValues info_values(const EnvSpec& spec, const Episode& episode) {
    InfoValues v;
    v.bar = clean_value(static_cast<double>(episode.cursor));
    v.equity = clean_value(episode.equity);
    v.pos = clean_value(episode.position);
    if (spec.reward == Reward::Sharpe) v.sharpe = clean_value(sharpe_value(episode.pnl_history));
    v.step = clean_value(static_cast<double>(episode.steps));
    return v;
}

void Environment::write_info() {
    const InfoValues v = info_values(spec_, episode_);
    JsonWriter w(out_);
    w.raw("\"info\":{\"bar\":").real(v.bar);
    w.raw(",\"equity\":").real(v.equity);
    w.raw(",\"pos\":").real(v.pos);
    if (spec_.reward == Reward::Sharpe) w.raw(",\"sharpe\":").real(v.sharpe);
    w.raw(",\"step\":").real(v.step).raw("}}");
}

void start_episode(Episode& episode, std::size_t start, std::uint64_t seed) {
    episode = Episode{};
    episode.seed = seed;
    episode.cursor = start;
    episode.active = true;
}

Expected<std::string_view> Environment::cmd_reset(std::optional<std::uint64_t> seed) {
    if (!dataset_) return EnvError::no_data();
    std::uint64_t chosen = seed.value_or(spec_.seed.value_or(0));
    episode_ = Episode{};
    episode_.seed = chosen;
    if (spec_.episode.warmup >= dataset_->bars) return EnvError::data("warmup exceeds the loaded dataset");
    start_episode(episode_, spec_.episode.warmup, chosen);
    out_.clear();
    JsonWriter(out_).raw("{\"observation\":").reals(dataset_->row(episode_.cursor)).raw(",");
    write_info();
    return std::string_view(out_);
}

Expected<StepOutcome> step_episode(const EnvSpec& spec, const Dataset& ds, Episode& episode, double action) {
    if (episode.cursor + 1 >= ds.bars || episode.steps >= spec.episode.max_steps)
        return EnvError::episode_done();
    auto position = action_to_position(spec.action_space, action);
    if (!position) return position.take_error();
    return advance_episode(spec, ds, episode, *position);
}

StepOutcome advance_episode(const EnvSpec& spec, const Dataset& ds, Episode& episode, double p) {
    double c0 = ds.closes[episode.cursor];
    double c1 = ds.closes[episode.cursor + 1];
    double r = 0.0;
    switch (spec.reward) {
        case Reward::Pnl:
            r = p * (c1 - c0);
            break;
        case Reward::LogReturn:
            r = p * ds.log_returns[episode.cursor];  // log(c1 / c0), made at load
            break;
        case Reward::Sharpe: {
            double s0 = sharpe_value(episode.pnl_history);
            episode.pnl_history.push_back(p * (c1 - c0));
            r = sharpe_value(episode.pnl_history) - s0;
            break;
        }
    }
    episode.position = p;
    episode.equity += r;
    episode.cursor += 1;
    episode.steps += 1;
    return {clean_value(r), episode.cursor + 1 >= ds.bars, episode.steps >= spec.episode.max_steps};
}

Expected<std::string_view> Environment::cmd_step(std::optional<double> action) {
    if (!action) return EnvError::action("missing action");
    if (!dataset_) return EnvError::no_data();
    if (!episode_.active) return EnvError::not_reset();
    const Dataset& ds = *dataset_;
    auto outcome = step_episode(spec_, ds, episode_, *action);
    if (!outcome) return outcome.take_error();

    out_.clear();
    JsonWriter w(out_);
    w.raw("{\"observation\":").reals(ds.row(episode_.cursor));
    w.raw(",\"reward\":").real(outcome->reward);
    w.raw(",\"terminated\":").boolean(outcome->terminated);
    w.raw(",\"truncated\":").boolean(outcome->truncated).raw(",");
    write_info();
    return std::string_view(out_);
}

}  // namespace tolvane::gym
