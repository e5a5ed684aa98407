// The lag-one regression of a window of spreads on itself, shared by the mean-reversion members.
#pragma once

#include <cstddef>
#include <vector>

#include "blocks/window.hpp"

namespace tolvane {

/// Over the n - 1 consecutive pairs (s_k, t_k), k = 0 ... n - 2, of a full window of n spreads:
/// the population variance of the s_k and their population covariance with the t_k, where t_k is
/// the next spread s_(k+1) or the step d_k = s_(k+1) - s_k.
struct LagMoments {
    double variance;
    double covariance;
};

enum class LagTarget : bool { NextSpread, Step };

/// `scratch` is reused between calls (sized to the window once).
inline LagMoments lag_moments(const Window<double>& w, LagTarget target, std::vector<double>& scratch) {
    scratch.clear();
    w.for_each([&](double s) { scratch.push_back(s); });
    const std::size_t m = scratch.size() - 1;
    const double count = static_cast<double>(m);
    auto t_of = [&](std::size_t k) {
        return target == LagTarget::Step ? scratch[k + 1] - scratch[k] : scratch[k + 1];
    };
    double ss = 0.0;
    double st = 0.0;
    for (std::size_t k = 0; k < m; ++k) {
        ss += scratch[k];
        st += t_of(k);
    }
    const double ms = ss / count;
    const double mt = st / count;
    double var = 0.0;
    double cov = 0.0;
    for (std::size_t k = 0; k < m; ++k) {
        const double ds = scratch[k] - ms;
        var += ds * ds;
        cov += ds * (t_of(k) - mt);
    }
    return {var / count, cov / count};
}

}  // namespace tolvane
