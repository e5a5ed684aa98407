// The members that rescan their whole window of the last n values on every update: a window of n
// accepted values; once full, every value yields `Rule::value(window)`.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/window.hpp"
#include "error.hpp"

namespace tolvane {

template <typename Rule>
class WindowMember {
  public:
    static Expected<WindowMember> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return WindowMember(n);
    }

    std::optional<double> update(double x) {
        window_.push(x);
        if (!window_.full()) return std::nullopt;
        return Rule::value(window_);
    }

    std::uint64_t warmup_period() const { return n_; }

  private:
    explicit WindowMember(std::uint64_t n) : window_(Window<double>::for_length(n)), n_(n) {}
    Window<double> window_;
    std::uint64_t n_;
};

}  // namespace tolvane
