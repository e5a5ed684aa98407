// One episode over a loaded dataset: where it stands, what a step pays, when it is over, and its
// info record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "spec.hpp"
#include "tensor.hpp"

namespace tolvane::gym {

/// The episode state: where the episode stands and what it has earned.
struct Episode {
    std::size_t cursor = 0;
    double position = 0.0;
    double equity = 0.0;
    std::uint32_t steps = 0;
    std::vector<double> pnl_history;  // kept for the "sharpe" reward only
    bool active = false;
    std::uint64_t seed = 0;  // the seed of the last reset; nothing drawn from it reaches a response
};

/// What one step of an episode produced (the reward cleaned as every response value is).
struct StepOutcome {
    double reward = 0.0;
    bool terminated = false;
    bool truncated = false;
};

/// The info record of one episode: the bar it stands on, its equity (net of trading costs), its
/// position, the Sharpe value of its rewards so far (for the "sharpe" reward; 0 otherwise), its step
/// count, and the trading cost charged at its last step. Every value is cleaned but the two that
/// carry a cost, which are the cleaned value less the raw charges.
struct Info {
    double bar = 0.0;
    double equity = 0.0;
    double pos = 0.0;
    double sharpe = 0.0;
    double step = 0.0;
    double cost = 0.0;

    static constexpr std::size_t kFields = 6;  // in this order, as a row of reals

    void write(double* row) const {
        row[0] = bar;
        row[1] = equity;
        row[2] = pos;
        row[3] = sharpe;
        row[4] = step;
        row[5] = cost;
    }
};

/// Puts `episode` at bar `start` with nothing earned. The bar must exist.
void start_episode(Episode& episode, std::size_t start, std::uint64_t seed);

/// Whether the episode can take no further step: it stands on the last bar, or has taken
/// `max_steps` steps. A step that leaves it so is the one that ends it (terminated, truncated).
inline bool episode_over(const EnvSpec& spec, const Dataset& ds, const Episode& e) {
    return e.cursor + 1 >= ds.bars || e.steps >= spec.episode.max_steps;
}

/// The step of an episode that is not over: the reward of holding `position` over the next bar, and
/// the move to that bar.
StepOutcome advance_episode(const EnvSpec& spec, const Dataset& ds, Episode& episode, double position);

/// The info record of an episode without trading costs.
Info info_of(const EnvSpec& spec, const Episode& episode);

/// The Sharpe value of a list: mean over population standard deviation, 0.0 for no entries or no
/// variance; sums taken in list order.
double sharpe_value(std::span<const double> xs);

}  // namespace tolvane::gym
