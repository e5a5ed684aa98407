// Smoothers fed one into the next (an Ema of an Ema, ...).
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

namespace tolvane {

/// N stages of one smoother, each fed only the values the stage before produced, so with lengths
/// n1, ..., nN the chain's first value comes after n1 + ... + nN - (N - 1) inputs (N(n - 1) + 1 for
/// one length n).
///
/// A stage producing a NaN or infinite value stops the update there and the chain gives no value:
/// the stages before it (and that stage) have advanced, the later ones are not fed. This is the rule
/// the chained members state (`Dema`, `Tema`, `T3`, `GeneralizedDema`, the Ema pair of `MassIndex`),
/// and it keeps a non-finite value out of every later stage's state, as every primitive requires.
/// With the Ema and Wilder stages a non-finite average never becomes finite again, so from then on
/// the chain gives no value.
///
/// When the last stage produces, every stage produced at this input: the result holds all N values,
/// innermost first.
template <typename Stage, std::size_t N>
class Chain {
  public:
    /// Every stage of length `n`.
    explicit Chain(std::uint64_t n) : stages_(make_stages(n, std::make_index_sequence<N>{})) {}
    /// Stage i of length `lengths[i]`, innermost first.
    explicit Chain(const std::array<std::uint64_t, N>& lengths)
        : stages_(make_stages(lengths, std::make_index_sequence<N>{})) {}

    std::optional<std::array<double, N>> update(double x) {
        std::array<double, N> values{};
        double v = x;
        for (std::size_t i = 0; i < N; ++i) {
            auto out = stages_[i].update(v);
            if (!out || !std::isfinite(*out)) return std::nullopt;
            values[i] = v = *out;
        }
        return values;
    }

    /// Stage i, innermost first.
    const Stage& stage(std::size_t i) const { return stages_[i]; }

  private:
    template <std::size_t... I>
    static std::array<Stage, N> make_stages(std::uint64_t n, std::index_sequence<I...>) {
        return {((void)I, Stage(n))...};
    }
    template <std::size_t... I>
    static std::array<Stage, N> make_stages(const std::array<std::uint64_t, N>& lengths,
                                            std::index_sequence<I...>) {
        return {Stage(lengths[I])...};
    }
    std::array<Stage, N> stages_;
};

}  // namespace tolvane
