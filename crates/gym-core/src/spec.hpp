// The environment spec (observation columns, action space, reward, episode) and the command record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "env_error.hpp"

namespace tolvane::gym {

enum class Reward : std::uint8_t { Pnl, Sharpe, LogReturn };

enum class PriceField : std::uint8_t { Open, High, Low, Close, Volume };

/// Book fields (bid_px .. ask_sz) read the feature's level; the other four ignore it.
enum class MicroField : std::uint8_t { BidPx, BidSz, AskPx, AskSz, Spread, Imbalance, Funding, Oi };

inline constexpr std::string_view kPriceFieldNames[] = {"open", "high", "low", "close", "volume"};
inline constexpr std::string_view kMicroFieldNames[] = {"bid_px", "bid_sz",    "ask_px",  "ask_sz",
                                                        "spread", "imbalance", "funding", "oi"};

/// One observation column.
struct Feature {
    enum class Kind : std::uint8_t { Indicator, Price, Microstructure };
    Kind kind = Kind::Price;
    // Indicator.
    std::string name;
    std::vector<double> params;
    std::optional<std::string> field;
    // Price.
    PriceField price_field = PriceField::Close;
    // Microstructure.
    MicroField micro_field = MicroField::BidPx;
    std::optional<std::uint32_t> level;
};

struct ObsSpec {
    std::vector<Feature> features;
    std::uint32_t include_book_levels = 0;
    bool include_funding_oi = false;
};

struct EpisodeSpec {
    std::uint32_t max_steps = 0;
    std::uint32_t warmup = 0;
};

struct ActionSpace {
    enum class Kind : std::uint8_t { Discrete, Continuous };
    Kind kind = Kind::Discrete;
    std::uint32_t n = 0;
    double low = 0.0;
    double high = 0.0;
};

struct EnvSpec {
    std::string dataset_ref;
    std::string symbol;
    ObsSpec observation;
    ActionSpace action_space;
    Reward reward = Reward::Pnl;
    EpisodeSpec episode;
    std::optional<std::uint64_t> seed;
};

/// The positions of one bar's level list inside the batch's shared pool of level values.
struct LevelList {
    std::size_t offset = 0;
    std::uint32_t count = 0;
};

/// One bar. Level lists live in the batch's pool so that a load of millions of bars does not make
/// millions of small allocations.
struct Candle {
    std::int64_t ts = 0;
    double open = 0.0;
    double high = 0.0;
    double low = 0.0;
    double close = 0.0;
    double volume = 0.0;
    LevelList bid_px;
    LevelList bid_sz;
    LevelList ask_px;
    LevelList ask_sz;
    std::optional<double> funding;
    std::optional<double> oi;
};

struct CandleBatch {
    std::vector<Candle> candles;
    std::vector<double> levels;

    /// Entry i of a level list, or 0.0 when the list is shorter.
    double entry(LevelList list, std::size_t i) const {
        return i < list.count ? levels[list.offset + i] : 0.0;
    }
};

struct Command {
    std::string cmd;
    CandleBatch candles;
    std::optional<std::uint64_t> seed;
    std::optional<double> action;
};

/// Reads a command text. Failures are `Parse` errors carrying the reader's message and position.
Expected<Command> read_command(std::string_view text);

/// Reads a spec text (no validation beyond reading).
Expected<EnvSpec> read_env_spec(std::string_view text);

/// The column name of a feature: price.close, micro.bid_px.0, micro.spread, Sma(14),
/// BollingerBands(20,2).upper.
std::string feature_key(const Feature& f);

/// A parameter as written in a key: an integer when finite, below 1e15 in magnitude and integral,
/// otherwise the shortest positional real.
void append_param(std::string& out, double v);

}  // namespace tolvane::gym
