// The batched environment: costs charged on rewards and equity, autoreset, masked and seeded resets,
// refusals that change nothing, and the one-slot case against the command interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "batch_env.hpp"
#include "env.hpp"
#include "number_text.hpp"

namespace tolvane::gym {
namespace {

/// A spec of the close alone, pnl reward, three discrete actions (-1, 0, +1).
EnvSpec close_spec(int max_steps, int warmup, const char* reward = "pnl") {
    auto spec = read_valid_spec(
        std::string(
            "{\"dataset_ref\":\"d\",\"symbol\":\"s\",\"observation\":{\"features\":[{\"kind\":\"price\","
            "\"field\":\"close\"}]},\"action_space\":{\"type\":\"discrete\",\"n\":3},\"reward\":\"") +
        reward + "\",\"episode\":{\"max_steps\":" + std::to_string(max_steps) +
        ",\"warmup\":" + std::to_string(warmup) + "}}");
    EXPECT_TRUE(spec) << (spec ? "" : spec.error().message());
    return std::move(*spec);
}

/// Flat bars at the given closes, one millisecond apart, as columns.
struct Columns {
    std::vector<std::int64_t> ts;
    std::vector<double> closes;

    explicit Columns(std::vector<double> c) : closes(std::move(c)) {
        for (std::size_t i = 0; i < closes.size(); ++i) ts.push_back(static_cast<std::int64_t>(i));
    }
    BarColumns view() const {
        BarColumns b;
        b.ts = ts;
        b.open = b.high = b.low = b.close = closes;
        return b;
    }
};

/// Buffers for `n` slots of one column.
struct Out {
    std::vector<double> obs, reward, info;
    std::vector<std::uint8_t> term, trunc;  // bool-sized flags
    explicit Out(std::size_t n) : obs(n), reward(n), info(n * Info::kFields), term(n), trunc(n) {}
    StepOut view() {
        StepOut o;
        o.obs64 = obs.data();
        o.reward = reward.data();
        o.terminated = reinterpret_cast<bool*>(term.data());
        o.truncated = reinterpret_cast<bool*>(trunc.data());
        o.info = info.data();
        return o;
    }
    double field(std::size_t slot, std::size_t k) const { return info[slot * Info::kFields + k]; }
};

constexpr std::size_t kEquity = 1, kPos = 2, kCost = 5;

// Actions 2 (+1), 0 (-1), 0 (-1) with cost 0.5 over closes 10, 11, 13, 12: the position moves by 1,
// 2 and 0, so the charges are 0.5, 1.0 and 0; rewards and equity are net of them.
TEST(BatchEnv, CostIsChargedOnRewardAndEquity) {
    BatchEnv env(close_spec(10, 0), 1, 0.5);
    const Columns bars({10, 11, 13, 12});
    ASSERT_FALSE(env.load(bars.view()));
    Out out(1);
    ASSERT_FALSE(env.reset({}, Start::Warmup, std::nullopt, out.view()));
    EXPECT_EQ(out.field(0, kCost), 0.0);
    const double actions[] = {2, 0, 0};
    const double want_reward[] = {1.0 - 0.5, -2.0 - 1.0, 1.0};
    const double want_equity[] = {0.5, -2.5, -1.5};
    const double want_cost[] = {0.5, 1.0, 0.0};
    for (int i = 0; i < 3; ++i) {
        ASSERT_FALSE(env.step(std::span<const double>(&actions[i], 1), false, out.view()));
        EXPECT_EQ(out.reward[0], want_reward[i]) << i;
        EXPECT_EQ(out.field(0, kEquity), want_equity[i]) << i;
        EXPECT_EQ(out.field(0, kCost), want_cost[i]) << i;
    }
    EXPECT_EQ(out.term[0], 1);
}

// Without a cost the info record is the command interface's: equity unchanged, cost 0.
TEST(BatchEnv, OneSlotAnswersWhatTheCommandInterfaceAnswers) {
    const EnvSpec spec = close_spec(3, 1, "sharpe");
    auto cmd_env = create_environment(
        "{\"dataset_ref\":\"d\",\"symbol\":\"s\",\"observation\":{\"features\":[{\"kind\":\"price\","
        "\"field\":"
        "\"close\"}]},\"action_space\":{\"type\":\"discrete\",\"n\":3},\"reward\":\"sharpe\",\"episode\":{"
        "\"max_steps\":3,\"warmup\":1}}");
    ASSERT_TRUE(cmd_env);
    ASSERT_EQ(
        std::string(handle_command(**cmd_env,
                                   "{\"cmd\":\"load\",\"candles\":[[0,10,10,10,10],[1,11,11,11,11],[2,9,9,9,"
                                   "9],[3,12,12,12,12],[4,13,13,13,13]]}")),
        "{\"ok\":true}");
    BatchEnv env(spec, 1);
    const Columns bars({10, 11, 9, 12, 13});
    ASSERT_FALSE(env.load(bars.view()));
    Out out(1);
    ASSERT_FALSE(env.reset({}, Start::Warmup, std::nullopt, out.view()));
    handle_command(**cmd_env, "{\"cmd\":\"reset\"}");
    for (double a : {2.0, 0.0, 1.0}) {
        ASSERT_FALSE(env.step(std::span<const double>(&a, 1), false, out.view()));
        const std::string r(
            handle_command(**cmd_env, "{\"cmd\":\"step\",\"action\":" + std::to_string(int(a)) + "}"));
        const Info info = env.info(0);
        std::string want = "\"reward\":";
        append_json_real(want, out.reward[0]);
        for (auto [key, value] :
             {std::pair{"equity", info.equity}, {"pos", info.pos}, {"sharpe", info.sharpe}}) {
            want += std::string(",\"") + key + "\":";
            append_json_real(want, value);
        }
        EXPECT_NE(r.find(want.substr(0, want.find(",\"equity"))), std::string::npos) << r;
        EXPECT_NE(r.find(want.substr(want.find("\"equity"))), std::string::npos) << r << " " << want;
        EXPECT_EQ(info.cost, 0.0);
    }
    // Both refuse a fourth step (max_steps 3) with the same error.
    double a = 1;
    auto err = env.step(std::span<const double>(&a, 1), false, out.view());
    ASSERT_TRUE(err);
    EXPECT_EQ(err->error.kind, EnvError::Kind::EpisodeDone);
    EXPECT_EQ(*err->slot, 0u);
    EXPECT_EQ(std::string(handle_command(**cmd_env, "{\"cmd\":\"step\",\"action\":1}")),
              "{\"error\":\"episode done\",\"ok\":false}");
}

// Two slots, one episode of two steps each: after the ending step, the next step restarts the slot
// (reward 0, flags false, the warm-up bar again, nothing charged) without reading its action.
TEST(BatchEnv, AutoresetRestartsWithoutReadingTheAction) {
    BatchEnv env(close_spec(2, 1), 2, 0.25);
    const Columns bars({10, 11, 12, 13, 14});
    ASSERT_FALSE(env.load(bars.view()));
    Out out(2);
    ASSERT_FALSE(env.reset({}, Start::Warmup, std::nullopt, out.view()));
    const double go[] = {2, 0};
    ASSERT_FALSE(env.step(go, true, out.view()));
    ASSERT_FALSE(env.step(go, true, out.view()));
    EXPECT_EQ(out.trunc[0], 1);
    EXPECT_EQ(out.trunc[1], 1);
    // An action outside the space is not read on the restarting step.
    const double bad[] = {7, 7};
    ASSERT_FALSE(env.step(bad, true, out.view()));
    for (std::size_t s = 0; s < 2; ++s) {
        EXPECT_EQ(out.reward[s], 0.0);
        EXPECT_EQ(out.term[s] + out.trunc[s], 0);
        EXPECT_EQ(out.obs[s], 11.0);
        EXPECT_EQ(out.field(s, kEquity), 0.0);
        EXPECT_EQ(out.field(s, kCost), 0.0);
        EXPECT_EQ(out.field(s, kPos), 0.0);
    }
    // Without autoreset the ended episode is refused instead.
    ASSERT_FALSE(env.step(go, false, out.view()));
    ASSERT_FALSE(env.step(go, false, out.view()));
    auto err = env.step(go, false, out.view());
    ASSERT_TRUE(err);
    EXPECT_EQ(err->error.kind, EnvError::Kind::EpisodeDone);
}

// A refused step changes no slot, whichever slot is at fault; the error names that slot.
TEST(BatchEnv, RefusedStepChangesNothing) {
    BatchEnv env(close_spec(10, 0), 3);
    const Columns bars({10, 11, 12, 13, 14});
    Out out(3);
    const double ok[] = {2, 2, 2};
    auto no_data = env.step(ok, true, out.view());
    ASSERT_TRUE(no_data);
    EXPECT_EQ(no_data->error.kind, EnvError::Kind::NoData);
    ASSERT_FALSE(env.load(bars.view()));
    auto not_reset = env.step(ok, true, out.view());
    ASSERT_TRUE(not_reset);
    EXPECT_EQ(not_reset->error.kind, EnvError::Kind::NotReset);
    ASSERT_FALSE(env.reset({}, Start::Warmup, std::nullopt, out.view()));
    struct Case {
        double actions[3];
        EnvError::Kind kind;
        std::size_t slot;
    };
    const Case cases[] = {
        {{2, 2, 3}, EnvError::Kind::Action, 2},
        {{2, -1, 2}, EnvError::Kind::Action, 1},
        {{NAN, 2, 2}, EnvError::Kind::Action, 0},
        {{2, 0.5, 2}, EnvError::Kind::Action, 1},
    };
    for (const Case& c : cases) {
        auto err = env.step(c.actions, true, out.view());
        ASSERT_TRUE(err);
        EXPECT_EQ(err->error.kind, c.kind);
        EXPECT_EQ(*err->slot, c.slot);
        for (std::size_t s = 0; s < 3; ++s) {
            EXPECT_EQ(env.episode(s).cursor, 0u);
            EXPECT_EQ(env.episode(s).steps, 0u);
        }
    }
}

// Random starts: reproducible from the seed, different between slots, within [warmup, last bar that
// leaves max_steps of room]; a masked reset starts only the masked slots.
TEST(BatchEnv, SeededRandomStartsAndMaskedResets) {
    std::vector<double> closes(400);
    for (std::size_t i = 0; i < closes.size(); ++i) closes[i] = 100.0 + static_cast<double>(i);
    const Columns bars(closes);
    auto starts = [&](std::uint64_t seed) {
        BatchEnv env(close_spec(50, 10), 8);
        EXPECT_FALSE(env.load(bars.view()));
        Out out(8);
        EXPECT_FALSE(env.reset({}, Start::Random, seed, out.view()));
        std::vector<std::size_t> at;
        for (std::size_t s = 0; s < 8; ++s) at.push_back(env.episode(s).cursor);
        return at;
    };
    const auto a = starts(7);
    EXPECT_EQ(a, starts(7));
    EXPECT_NE(a, starts(8));
    std::size_t distinct = 0;
    for (std::size_t s = 0; s < a.size(); ++s) {
        EXPECT_GE(a[s], 10u);
        EXPECT_LE(a[s], 399u - 50u);
        distinct += std::count(a.begin(), a.end(), a[s]) == 1;
    }
    EXPECT_GT(distinct, 4u);

    BatchEnv env(close_spec(50, 10), 3);
    ASSERT_FALSE(env.load(bars.view()));
    Out out(3);
    ASSERT_FALSE(env.reset({}, Start::Warmup, std::nullopt, out.view()));
    const double hold[] = {1, 1, 1};
    ASSERT_FALSE(env.step(hold, true, out.view()));
    const std::uint8_t mask[] = {0, 1, 0};
    ASSERT_FALSE(env.reset(mask, Start::Warmup, std::nullopt, out.view()));
    EXPECT_EQ(env.episode(0).cursor, 11u);
    EXPECT_EQ(env.episode(1).cursor, 10u);
    EXPECT_EQ(env.episode(2).cursor, 11u);
}

TEST(BatchEnv, ResetNeedsDataAndRoomForTheWarmup) {
    BatchEnv env(close_spec(5, 4), 1);
    Out out(1);
    auto none = env.reset({}, Start::Warmup, std::nullopt, out.view());
    ASSERT_TRUE(none);
    EXPECT_EQ(none->error.kind, EnvError::Kind::NoData);
    const Columns bars({1, 2, 3, 4});
    ASSERT_FALSE(env.load(bars.view()));
    auto short_data = env.reset({}, Start::Warmup, std::nullopt, out.view());
    ASSERT_TRUE(short_data);
    EXPECT_EQ(short_data->error.message(), "data: warmup exceeds the loaded dataset");
    EXPECT_FALSE(env.episode(0).active);
}

}  // namespace
}  // namespace tolvane::gym
