/*
 * start_episode clears an episode onto a bar. advance_episode pays the chosen reward for holding a
 * position over one bar and then moves the cursor. info_of reports the cleaned state of the
 * episode.
 */
#include "episode.hpp"

#include <cmath>

namespace tolvane::gym {

double sharpe_value(std::span<const double> xs) {
    if (xs.empty()) return 0.0;
    double sum = 0.0;
    for (double x : xs) sum += x;
    double k = static_cast<double>(xs.size());
    double m = sum / k;
    double sq = 0.0;
    for (double x : xs) sq += (x - m) * (x - m);
    double v = sq / k;
    // The variance is divided by k (population variance). A constant list such as {2,2} has
    // variance 0 and gives 0 instead of dividing by zero.
    return v > 0.0 ? m / std::sqrt(v) : 0.0;
}

Info info_of(const EnvSpec& spec, const Episode& episode) {
    Info v;
    v.bar = clean_value(static_cast<double>(episode.cursor));
    v.equity = clean_value(episode.equity);
    v.pos = clean_value(episode.position);
    if (spec.reward == Reward::Sharpe) v.sharpe = clean_value(sharpe_value(episode.pnl_history));
    v.step = clean_value(static_cast<double>(episode.steps));
    return v;
}

void start_episode(Episode& episode, std::size_t start, std::uint64_t seed) {
    episode = Episode{};
    episode.seed = seed;
    episode.cursor = start;
    episode.active = true;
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
            // The reward is the change in the Sharpe value. For example, with history {1} (value
            // 0) and a new pnl of 3, the history {1,3} has mean 2 and deviation 1, so the reward
            // is 2.
            r = sharpe_value(episode.pnl_history) - s0;
            break;
        }
    }
    episode.position = p;
    episode.equity += r;
    episode.cursor += 1;
    episode.steps += 1;
    // The step is terminated when the new cursor is the last bar and truncated when max_steps is
    // reached; both can be true at once.
    return {clean_value(r), episode.cursor + 1 >= ds.bars, episode.steps >= spec.episode.max_steps};
}

}  // namespace tolvane::gym
