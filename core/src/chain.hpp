// Smoothers fed one into the next (an Ema of an Ema, ...).
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

namespace tolvane {

/// N stages of the same smoother and length, each fed only the values the stage before produced, so
/// with length n the chain's first value comes after N(n - 1) + 1 inputs. A stage producing a NaN or
/// infinite value stops the update there (earlier stages have advanced) and the chain gives no value.
/// When the last stage produces, every stage produced at this input: the result holds all N values,
/// innermost first.
template <typename Stage, std::size_t N>
class Chain {
  public:
    explicit Chain(std::uint64_t n) : stages_(make_stages(n, std::make_index_sequence<N>{})) {}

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

  private:
    template <std::size_t... I>
    static std::array<Stage, N> make_stages(std::uint64_t n, std::index_sequence<I...>) {
        return {((void)I, Stage(n))...};
    }
    std::array<Stage, N> stages_;
};

}  // namespace tolvane
