// Reference-series (pairs) indicators: the members that the generic property suite runs over.
#include "properties/members.hpp"

namespace tolvane::test {

namespace {

// The members that take logarithms refuse a pair whose close is zero or negative.
constexpr Exceptions kPositivePairs{.non_positive_close = NonPositiveClose::Rejected};

}  // namespace

std::span<const Member> pairs_members() {
    static const Member members[] = {
        {"Alpha", {20, 0.01}, 20, {}, {2, 0.0}},
        {"Beta", {20}, 20, {}, {2}},
        {"BetaNeutralSpread", {20}, 20, {}, {2}},
        {"PairwiseBeta", {20}, 21, {}, {2}, kPositivePairs},
        {"PearsonCorrelation", {20}, 20, {}, {2}},
        {"RollingCorrelation", {20}, 21, {}, {2}},
        {"RollingCovariance", {20}, 21, {}, {2}},
        {"TreynorRatio", {20, 0.01}, 20, {}, {2, 0.0}},
    };
    return members;
}

}  // namespace tolvane::test
