// Many episodes over one read-only dataset, stepped together: the environment core that every front
// door drives (the command interface holds one slot, the vector environment N). Starts, autoreset,
// trading costs and the info record live here, in typed C++ that needs no Python.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "columns.hpp"
#include "env_error.hpp"
#include "episode.hpp"
#include "spec.hpp"
#include "tensor.hpp"

namespace tolvane::gym {

/// Where a reset puts an episode: the warm-up bar, or a bar drawn uniformly from the warm-up bar to
/// the last bar that still leaves room for `max_steps` steps.
enum class Start : std::uint8_t { Warmup, Random };

/// One slot's stream of random starts: splitmix64 over a counter, seeded from the seed and the slot.
class StartStream {
  public:
    void seed(std::uint64_t seed, std::size_t slot) { state_ = seed ^ (0xD1B54A32D192ED03ull * (slot + 1)); }

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    /// Uniform over [0, span) without bias (span at least 1).
    std::uint64_t below(std::uint64_t span) {
        const std::uint64_t limit = ~std::uint64_t{0} - (~std::uint64_t{0} % span);
        std::uint64_t x = next();
        while (x >= limit) x = next();
        return x % span;
    }

  private:
    std::uint64_t state_ = 0;
};

/// Where `reset` and `step` write, slot after slot. Every pointer may be null (nothing of that kind
/// is written); the observation goes to `obs32` (float32) or `obs64` (float64), a row of `cols`
/// values per slot, and the info record to `info`, `Info::kFields` values per slot.
struct StepOut {
    float* obs32 = nullptr;
    double* obs64 = nullptr;
    double* reward = nullptr;
    bool* terminated = nullptr;
    bool* truncated = nullptr;
    double* info = nullptr;
};

/// Why a call was refused: the environment's error and, when one slot's state or action is at fault,
/// that slot. Nothing changed.
struct SlotError {
    EnvError error;
    std::optional<std::size_t> slot;
};

class BatchEnv {
  public:
    /// `slots` episodes (at least 1) of `spec` (already validated), charging `cost` (finite, not
    /// below 0) per unit of position change at each step.
    BatchEnv(EnvSpec spec, std::size_t slots, double cost = 0.0);

    const EnvSpec& spec() const { return spec_; }
    const std::vector<std::string>& keys() const { return keys_; }
    std::size_t slots() const { return slots_.size(); }
    std::size_t cols() const { return keys_.size(); }
    double cost() const { return cost_; }
    const std::optional<Dataset>& dataset() const { return dataset_; }
    const Episode& episode(std::size_t slot) const { return slots_[slot].episode; }
    /// Slot `slot`'s info record as the last reset or step left it.
    Info info(std::size_t slot) const;

    /// Replaces the dataset with one computed from `bars`; every episode ends. Nothing changes on
    /// failure.
    std::optional<EnvError> load(const CandleBatch& bars);
    std::optional<EnvError> load(const BarColumns& bars);

    /// Starts an episode in every slot, or in the slots where `mask` is non-zero (`mask` empty: all),
    /// by the start rule `start`, which later autoresets follow too. A seed reseeds every slot's
    /// stream of random starts first. Writes each started slot's observation and info record.
    std::optional<SlotError> reset(std::span<const std::uint8_t> mask, Start start,
                                   std::optional<std::uint64_t> seed, const StepOut& out);

    /// Steps every slot with its action (one per slot). With `autoreset`, a slot whose last step
    /// ended its episode starts the next one instead: its action is not read, its reward is 0 and
    /// both flags are false. Every action is checked before any slot moves, so a refused call changes
    /// nothing. Writes every slot's observation, reward, flags and info record.
    std::optional<SlotError> step(std::span<const double> actions, bool autoreset, const StepOut& out);

  private:
    struct Slot {
        Episode episode;
        StartStream stream;
        bool ended = false;    // the last step ended the episode (an autoreset is pending)
        double charged = 0.0;  // the costs charged since the episode started
        double charge = 0.0;   // the cost charged at the last step
    };

    std::size_t start_bar(Slot& slot);
    void start(std::size_t i, std::uint64_t seed);
    void write(std::size_t i, const StepOut& out) const;

    EnvSpec spec_;
    std::vector<std::string> keys_;
    double cost_;
    std::optional<Dataset> dataset_;
    std::vector<Slot> slots_;
    Start start_ = Start::Warmup;
    std::vector<double> positions_;  // the positions of a step's actions, checked before any slot moves
};

}  // namespace tolvane::gym
