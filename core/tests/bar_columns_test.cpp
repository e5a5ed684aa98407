// The step records built from bar columns: a bar's book lists end at their first NaN, a missing size
// reads as 0.0, the validity rule of a book, the derivatives reading and when it is absent, and the
// records of a block that starts inside the columns.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "bar_columns.hpp"

namespace tolvane {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

/// One bar's book lists in two levels (NaN-padded); an empty list is an absent column.
struct BookRow {
    std::vector<double> bid_px, bid_sz, ask_px, ask_sz;
};

/// A single bar (ts 7, close 2) with the given book lists.
struct OneBar {
    std::int64_t ts = 7;
    double open = 1, high = 2, low = 1, close = 2;
    BookRow book;

    BarColumns columns() const {
        BarColumns c;
        c.ts = {&ts, 1};
        c.open = {&open, 1};
        c.high = {&high, 1};
        c.low = {&low, 1};
        c.close = {&close, 1};
        c.bid_px = book.bid_px;
        c.bid_sz = book.bid_sz;
        c.ask_px = book.ask_px;
        c.ask_sz = book.ask_sz;
        c.levels = 2;
        return c;
    }
};

TEST(BarColumns, BookOfABar) {
    struct Case {
        const char* what;
        BookRow row;
        bool valid;
        std::vector<BookLevel> bids, asks;
    };
    const std::vector<Case> cases = {
        {"two levels a side",
         {{99, 98}, {1, 2}, {101, 102}, {3, 4}},
         true,
         {{99, 1}, {98, 2}},
         {{101, 3}, {102, 4}}},
        {"a list ends at its first NaN",
         {{99, kNaN}, {1, 5}, {101, 102}, {3, 4}},
         true,
         {{99, 1}},
         {{101, 3}, {102, 4}}},
        {"a missing size reads 0.0",
         {{99, 98}, {1, kNaN}, {101, kNaN}, {}},
         true,
         {{99, 1}, {98, 0}},
         {{101, 0}}},
        {"sizes after a NaN are not read",
         {{99, 98}, {kNaN, 2}, {101, kNaN}, {3, kNaN}},
         true,
         {{99, 0}, {98, 0}},
         {{101, 3}}},
        {"zero sizes are a book",
         {{99, kNaN}, {0, kNaN}, {101, kNaN}, {0, kNaN}},
         true,
         {{99, 0}},
         {{101, 0}}},
        {"no asks", {{99, kNaN}, {}, {kNaN, kNaN}, {}}, false, {}, {}},
        {"no book columns", {}, false, {}, {}},
        {"bids must strictly fall", {{99, 99}, {}, {101, kNaN}, {}}, false, {}, {}},
        {"asks must strictly rise", {{99, kNaN}, {}, {101, 100}, {}}, false, {}, {}},
        {"locked", {{101, kNaN}, {}, {101, kNaN}, {}}, false, {}, {}},
        {"crossed", {{102, kNaN}, {}, {101, kNaN}, {}}, false, {}, {}},
        {"a price of zero", {{0, kNaN}, {}, {101, kNaN}, {}}, false, {}, {}},
        {"an infinite price", {{99, kNaN}, {}, {kInf, kNaN}, {}}, false, {}, {}},
        {"a negative size", {{99, kNaN}, {-1, kNaN}, {101, kNaN}, {}}, false, {}, {}},
        {"an infinite size", {{99, kNaN}, {}, {101, kNaN}, {kInf, kNaN}}, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OneBar bar{.book = c.row};
        OrderBook book;
        ASSERT_EQ(book_at(bar.columns(), 0, book), c.valid);
        if (!c.valid) continue;
        auto same = [](const std::vector<BookLevel>& got, const std::vector<BookLevel>& want) {
            ASSERT_EQ(got.size(), want.size());
            for (std::size_t i = 0; i < got.size(); ++i) {
                EXPECT_EQ(got[i].price, want[i].price) << "level " << i;
                EXPECT_EQ(got[i].size, want[i].size) << "level " << i;
            }
        };
        same(book.bids, c.bids);
        same(book.asks, c.asks);
    }
}

TEST(BarColumns, DerivativesReadingOfABar) {
    struct Case {
        double funding, oi, close;
        bool present;
        double funding_read = 0, oi_read = 0;
    };
    const Case cases[] = {
        {0.001, 7, 50, true, 0.001, 7},
        {kNaN, 7, 50, true, 0.0, 7},  // an absent funding rate reads 0.0 beside open interest
        {-0.002, kNaN, 50, true, -0.002, 0.0},
        {kNaN, kNaN, 50, false},
        {0.001, -1, 50, false},
        {kInf, 7, 50, false},
        {0.001, kInf, 50, false},
        {0.001, 7, 0, false},
        {0.001, 7, -5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "funding " << c.funding << ", oi " << c.oi << ", close " << c.close);
        OneBar bar{.close = c.close, .book = {}};
        BarColumns columns = bar.columns();
        columns.funding = {&c.funding, 1};
        columns.oi = {&c.oi, 1};
        DerivativesTick tick;
        tick.long_side = 9;  // a stale field that a reading clears
        ASSERT_EQ(derivatives_at(columns, 0, tick), c.present);
        if (!c.present) {
            EXPECT_EQ(tick.long_side, 9.0) << "a refused reading leaves the record untouched";
            continue;
        }
        EXPECT_EQ(tick.funding_rate, c.funding_read);
        EXPECT_EQ(tick.open_interest, c.oi_read);
        EXPECT_EQ(tick.mark_price, c.close);
        EXPECT_EQ(tick.index_price, c.close);
        EXPECT_EQ(tick.futures_price, c.close);
        EXPECT_EQ(tick.long_side, 0.0);
        EXPECT_EQ(tick.timestamp, 7);
    }
}

// A block that starts inside the columns reads its own rows: bars, volumes (NaN read as 0.0),
// validity, books and readings; a kind not asked for is left out of the records.
TEST(BarColumns, StepsOfABlockInsideTheColumns) {
    const std::int64_t ts[] = {10, 20, 30};
    const double open[] = {1, 2, 3}, high[] = {1, 2, 3}, low[] = {1, 2, 3}, close[] = {1, 2, 3};
    const double volume[] = {5, kNaN, -1};
    const double funding[] = {kNaN, 0.5, kNaN};
    const double bid_px[] = {1, kNaN, 1.5, kNaN, 2.5, kNaN};
    const double ask_px[] = {2, kNaN, 2.5, kNaN, 2.5, kNaN};  // the last bar's book is locked
    BarColumns c;
    c.ts = ts;
    c.open = open;
    c.high = high;
    c.low = low;
    c.close = close;
    c.volume = volume;
    c.funding = funding;
    c.bid_px = bid_px;
    c.ask_px = ask_px;
    c.levels = 2;

    ColumnSteps with_all(true, true);
    const StepBatch& steps = with_all.fill(c, 1, 2);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps.bars[0].ts, 20);
    EXPECT_EQ(steps.bars[0].volume, 0.0);
    EXPECT_EQ(steps.bars[1].volume, -1.0);
    EXPECT_EQ(steps.bar_valid[0], 1);
    EXPECT_EQ(steps.bar_valid[1], 0);
    ASSERT_NE(steps.order_books[0], nullptr);
    EXPECT_EQ(steps.order_books[0]->bids[0].price, 1.5);
    EXPECT_EQ(steps.order_books[1], nullptr);
    ASSERT_NE(steps.derivatives[0], nullptr);
    EXPECT_EQ(steps.derivatives[0]->funding_rate, 0.5);
    EXPECT_EQ(steps.derivatives[0]->timestamp, 20);
    EXPECT_EQ(steps.derivatives[1], nullptr);

    ColumnSteps bars_alone(false, false);
    const StepBatch& plain = bars_alone.fill(c, 0, 3);
    EXPECT_EQ(plain.bars[2].close, 3.0);
    EXPECT_TRUE(plain.order_books.empty());
    EXPECT_TRUE(plain.derivatives.empty());
    EXPECT_EQ(plain.context(0).order_book, nullptr);
}

}  // namespace
}  // namespace tolvane
