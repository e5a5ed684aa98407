// The environment's judgement of each indicator's feed against the registry's rows: the environment
// keeps its own list of the 24 reference (pairs) names, which must be exactly the rows whose update
// reads a reference value, and every other feed follows from a row's input kind.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "feeds.hpp"
#include "registry_table.hpp"

namespace tolvane::gym {
namespace {

FeedClass feed_of_input(InputKind kind) {
    switch (kind) {
        case InputKind::Close:
        case InputKind::Bar:
            return FeedClass::Bars;
        case InputKind::Reference:
            return FeedClass::Reference;
        case InputKind::OrderBook:
            return FeedClass::OrderBook;
        case InputKind::Derivatives:
            return FeedClass::FundingOpenInterest;
        case InputKind::Trades:
            return FeedClass::Trades;
        case InputKind::TradesAndBook:
            return FeedClass::TradesAndOrderBook;
        case InputKind::CrossSection:
            return FeedClass::CrossSection;
    }
    return FeedClass::Unclassified;
}

TEST(PairNames, AreTheRowsThatReadAReferenceAndEveryOtherFeedFollowsTheRow) {
    std::size_t pairs = 0;
    for (const RegistryRow* row : all_rows()) {
        SCOPED_TRACE(std::string(row->name));
        if (!row->alias_of.empty()) {
            EXPECT_EQ(required_feed(row->name), FeedClass::Unclassified);
            continue;
        }
        EXPECT_EQ(required_feed(row->name), feed_of_input(row->input));
        if (required_feed(row->name) == FeedClass::Reference) ++pairs;
    }
    EXPECT_EQ(pairs, 24u);
}

}  // namespace
}  // namespace tolvane::gym
