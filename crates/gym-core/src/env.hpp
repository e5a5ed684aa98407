// The environment behind one RawEnv: its spec, the loaded dataset and the episode state, driven by
// command texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "env_error.hpp"
#include "spec.hpp"
#include "tensor.hpp"

namespace tolvane::gym {

inline constexpr std::string_view kVersion = "0.1.6";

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

/// The values of an episode's `info` record, cleaned: bar, equity, position, the Sharpe value of the
/// rewards so far (meaningful for the "sharpe" reward only) and the step count.
struct InfoValues {
    double bar = 0.0;
    double equity = 0.0;
    double pos = 0.0;
    double sharpe = 0.0;
    double step = 0.0;
};

/// The column names of a spec's observation, in layout order.
std::vector<std::string> observation_keys(const EnvSpec& spec);

/// Reads a spec text and validates it as creating an environment does (episode length, action
/// space, every indicator feature buildable).
Expected<EnvSpec> read_valid_spec(std::string_view spec_text);

/// Everything a load computes from its bars: the feed checks, the indicator columns, the observation
/// matrix and the checks after the last bar. Nothing is kept on failure.
Expected<Dataset> build_dataset(const EnvSpec& spec, const std::vector<std::string>& keys,
                                const CandleBatch& batch);

/// Puts `episode` at bar `start` with nothing earned, as a reset does at the warm-up bar. The bar must
/// exist.
void start_episode(Episode& episode, std::size_t start, std::uint64_t seed);

/// One step of an active episode: the done check, the action's position, the reward over the next
/// bar, and the move to that bar. Nothing changes on failure.
Expected<StepOutcome> step_episode(const EnvSpec& spec, const Dataset& ds, Episode& episode, double action);

/// The step after those checks, for a caller that has made them itself: the reward of holding
/// `position` over the next bar, and the move to that bar. The episode must not be done.
StepOutcome advance_episode(const EnvSpec& spec, const Dataset& ds, Episode& episode, double position);

InfoValues info_values(const EnvSpec& spec, const Episode& episode);

class Environment {
  public:
    const EnvSpec& spec() const { return spec_; }
    std::size_t observation_dim() const { return keys_.size(); }
    const std::vector<std::string>& feature_keys() const { return keys_; }
    const std::optional<Dataset>& dataset() const { return dataset_; }
    const Episode& episode() const { return episode_; }

  private:
    friend Expected<std::unique_ptr<Environment>> create_environment(std::string_view);
    friend std::string_view handle_command(Environment&, std::string_view);

    explicit Environment(EnvSpec spec);

    Expected<std::string_view> run(const Command& cmd);
    Expected<std::string_view> cmd_load(const CandleBatch& batch);
    Expected<std::string_view> cmd_reset(std::optional<std::uint64_t> seed);
    Expected<std::string_view> cmd_step(std::optional<double> action);
    void write_info();

    EnvSpec spec_;
    std::vector<std::string> keys_;
    std::string spec_response_;  // fixed for the environment's life, written once
    std::optional<Dataset> dataset_;
    Episode episode_;
    std::string out_;  // the response buffer, reused by every command
};

/// Reads and validates a spec and makes an environment with no data.
Expected<std::unique_ptr<Environment>> create_environment(std::string_view spec_text);

/// Runs one command text and answers the response text (valid until the next command). Never
/// fails: every failure is written as the error response.
std::string_view handle_command(Environment& env, std::string_view text);

/// The Sharpe value of a list: mean over population standard deviation, 0.0 for no entries or no
/// variance; sums taken in list order.
double sharpe_value(std::span<const double> xs);

}  // namespace tolvane::gym
