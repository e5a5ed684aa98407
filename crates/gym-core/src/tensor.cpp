#include "tensor.hpp"

#include <algorithm>

#include "number_text.hpp"

namespace tolvane::gym {

Expected<double> action_to_position(const ActionSpace& space, double a) {
    if (space.kind == ActionSpace::Kind::Continuous) return std::min(space.high, std::max(space.low, a));
    // Discrete: an integral value in [0, n); -0.0 counts as 0.
    if (!(a >= 0.0) || a != std::trunc(a) || a >= static_cast<double>(space.n)) {
        std::string text = "discrete action ";
        append_plain(text, a);
        text += " not in 0..";
        text += std::to_string(space.n);
        return EnvError::action(std::move(text));
    }
    if (space.n == 1) return 0.0;
    return 2.0 * a / static_cast<double>(space.n - 1) - 1.0;
}

}  // namespace tolvane::gym
