// The four stages of a Laguerre filter, shared by the adaptive Laguerre average and the Laguerre RSI.
#pragma once

namespace tolvane {

/// Stages L0 to L3. Each step feeds the input to L0 and every stage's new value to the next:
/// L0' = gamma L0 + x (1 - gamma) and Lk' = gamma Lk + (L(k-1) - gamma L(k-1)'), each from the
/// previous value of its own stage and the new value of the stage before, in that order of operations.
struct LaguerreStages {
    double l0 = 0.0;
    double l1 = 0.0;
    double l2 = 0.0;
    double l3 = 0.0;

    /// Puts every stage at x.
    void start_at(double x) { l0 = l1 = l2 = l3 = x; }

    void advance(double x, double gamma) {
        const double n0 = gamma * l0 + x * (1.0 - gamma);
        const double n1 = gamma * l1 + (l0 - gamma * n0);
        const double n2 = gamma * l2 + (l1 - gamma * n1);
        const double n3 = gamma * l3 + (l2 - gamma * n2);
        l0 = n0;
        l1 = n1;
        l2 = n2;
        l3 = n3;
    }
};

}  // namespace tolvane
