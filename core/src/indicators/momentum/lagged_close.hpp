// The close a fixed number of accepted closes back, and the oscillators that compare the close with it.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

/// A window of lag + 1 closes, the current one included: once full, its oldest value is the close
/// `lag` accepted closes back. `lag` must be a valid window length.
class LaggedClose {
  public:
    explicit LaggedClose(std::uint64_t lag) : closes_(Window<double>::reserved(lag + 1)) {}

    /// Takes x; answers the close `lag` closes before it once that many came before, else nothing.
    std::optional<double> push(double x) {
        closes_.push(x);
        if (!closes_.full()) return std::nullopt;
        return closes_.oldest();
    }

    /// lag + 1: the number of closes after which `push` first answers.
    std::uint64_t span() const { return closes_.capacity(); }

  private:
    Window<double> closes_;
};

/// An oscillator of the close x and the close o that came n accepted closes before it:
/// `Rule::of(x, o)`, from the (n + 1)-th close on.
template <typename Rule>
class LaggedCloseOscillator {
  public:
    static Expected<LaggedCloseOscillator> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return LaggedCloseOscillator(n);
    }

    std::optional<double> update(double x) {
        const auto back = closes_.push(x);
        if (!back) return std::nullopt;
        return Rule::of(x, *back);
    }

    std::uint64_t warmup_period() const { return closes_.span(); }

  private:
    explicit LaggedCloseOscillator(std::uint64_t n) : closes_(n) {}
    LaggedClose closes_;
};

}  // namespace tolvane
