// Ordinary least squares through the normal equations, for the regression members.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

namespace tolvane {

/// The normal equations M c = v of a fit of a response r on k regressors z, accumulated row by row
/// (M = sum z z^T, v = sum r z, in row order) and solved by Gaussian elimination without row
/// exchanges. Storage is sized on first use and then reused.
class NormalEquations {
  public:
    /// Clears the sums for a fit with k regressors.
    void start(std::size_t k) {
        k_ = k;
        m_.assign(k * k, 0.0);
        v_.assign(k, 0.0);
    }

    void add_row(double r, const double* z) {
        for (std::size_t i = 0; i < k_; ++i) {
            for (std::size_t j = 0; j < k_; ++j) m_[i * k_ + j] += z[i] * z[j];
            v_[i] += r * z[i];
        }
    }

    /// Solves M c = v into `c` (k values); false when a pivot's magnitude is below 1e-12.
    bool solve(std::vector<double>& c) { return solve_against(v_, c); }

    /// Solves M z = e into `z` for the unit vector e of index `index` (the same matrix as `solve`).
    bool solve_unit(std::size_t index, std::vector<double>& z) {
        unit_.assign(k_, 0.0);
        unit_[index] = 1.0;
        return solve_against(unit_, z);
    }

  private:
    bool solve_against(const std::vector<double>& rhs, std::vector<double>& c) {
        a_ = m_;
        b_ = rhs;
        const std::size_t k = k_;
        for (std::size_t j = 0; j < k; ++j) {
            const double pivot = a_[j * k + j];
            if (!(std::fabs(pivot) >= 1e-12)) return false;
            for (std::size_t i = j + 1; i < k; ++i) {
                const double f = a_[i * k + j] / pivot;
                for (std::size_t col = j; col < k; ++col) a_[i * k + col] -= f * a_[j * k + col];
                b_[i] -= f * b_[j];
            }
        }
        c.assign(k, 0.0);
        for (std::size_t i = k; i-- > 0;) {
            double sum = 0.0;
            for (std::size_t col = i + 1; col < k; ++col) sum += a_[i * k + col] * c[col];
            c[i] = (b_[i] - sum) / a_[i * k + i];
        }
        return true;
    }

    std::size_t k_ = 0;
    std::vector<double> m_;
    std::vector<double> v_;
    std::vector<double> a_;  // the working copy that elimination overwrites
    std::vector<double> b_;
    std::vector<double> unit_;
};

}  // namespace tolvane
