// The environment behind one RawEnv: a one-slot batched environment behind the JSON command codec.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch_env.hpp"
#include "env_error.hpp"
#include "episode.hpp"
#include "load.hpp"
#include "spec.hpp"
#include "tensor.hpp"

namespace tolvane::gym {

inline constexpr std::string_view kVersion = "0.1.6";

class Environment {
  public:
    const EnvSpec& spec() const { return env_.spec(); }
    std::size_t observation_dim() const { return env_.cols(); }
    const std::vector<std::string>& feature_keys() const { return env_.keys(); }
    const std::optional<Dataset>& dataset() const { return env_.dataset(); }
    const Episode& episode() const { return env_.episode(0); }

  private:
    friend Expected<std::unique_ptr<Environment>> create_environment(std::string_view);
    friend std::string_view handle_command(Environment&, std::string_view);

    explicit Environment(EnvSpec spec);

    Expected<std::string_view> run(const Command& cmd);
    Expected<std::string_view> cmd_load(const CandleBatch& batch);
    Expected<std::string_view> cmd_reset(std::optional<std::uint64_t> seed);
    Expected<std::string_view> cmd_step(std::optional<double> action);
    void write_info();

    BatchEnv env_;
    std::string spec_response_;  // fixed for the environment's life, written once
    std::string out_;            // the response buffer, reused by every command
};

/// Reads and validates a spec and makes an environment with no data.
Expected<std::unique_ptr<Environment>> create_environment(std::string_view spec_text);

/// Runs one command text and answers the response text (valid until the next command). Never
/// fails: every failure is written as the error response.
std::string_view handle_command(Environment& env, std::string_view text);

}  // namespace tolvane::gym
