#include "batch_env.hpp"

#include <cmath>
#include <cstring>
#include <utility>

#include "load.hpp"

namespace tolvane::gym {

BatchEnv::BatchEnv(EnvSpec spec, std::size_t slots, double cost)
    : spec_(std::move(spec)), keys_(observation_keys(spec_)), cost_(cost), slots_(slots), positions_(slots) {
    for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i].stream.seed(spec_.seed.value_or(0), i);
}

Info BatchEnv::info(std::size_t i) const {
    const Slot& s = slots_[i];
    Info v = info_of(spec_, s.episode);
    if (cost_ > 0.0) {
        v.equity -= s.charged;
        v.cost = s.charge;
    }
    return v;
}

std::optional<EnvError> BatchEnv::load(const CandleBatch& bars) {
    // A JSON load is laid out as columns once, then loaded as any columns are.
    const OwnedColumns columns(bars);
    return load(columns.view());
}

std::optional<EnvError> BatchEnv::load(const BarColumns& bars) {
    auto ds = build_dataset(spec_, keys_, bars);
    if (!ds) return ds.take_error();
    dataset_ = std::move(*ds);
    for (Slot& s : slots_)
        s = Slot{.episode = {}, .stream = s.stream};  // every episode ends; the streams go on
    return std::nullopt;
}

std::size_t BatchEnv::start_bar(Slot& slot) {
    const std::size_t warmup = spec_.episode.warmup;
    if (start_ == Start::Warmup) return warmup;
    // From the warm-up bar to the last bar that still leaves room for max_steps steps.
    const std::size_t last_bar = dataset_->bars - 1;
    const std::size_t room = spec_.episode.max_steps;
    const std::size_t last_start = last_bar > warmup + room ? last_bar - room : warmup;
    return warmup + static_cast<std::size_t>(slot.stream.below(last_start - warmup + 1));
}

void BatchEnv::start(std::size_t i, std::uint64_t seed) {
    Slot& s = slots_[i];
    start_episode(s.episode, start_bar(s), seed);
    s.ended = false;
    s.charged = s.charge = 0.0;
}

void BatchEnv::write(std::size_t i, const StepOut& out) const {
    const Dataset& ds = *dataset_;
    const std::size_t cursor = slots_[i].episode.cursor;
    const auto row = ds.row(cursor);
    if (out.obs32 != nullptr) {
        float* dst = out.obs32 + i * ds.cols;
        for (std::size_t c = 0; c < ds.cols; ++c) dst[c] = static_cast<float>(row[c]);
    } else if (out.obs64 != nullptr) {
        std::memcpy(out.obs64 + i * ds.cols, row.data(), ds.cols * sizeof(double));
    }
    // The slot's next row is read at the next step: fetch it now. Slots sit at unrelated bars, more
    // streams than the hardware prefetcher follows, so each row would otherwise be a cache miss.
    if ((out.obs32 != nullptr || out.obs64 != nullptr) && cursor + 1 < ds.bars) {
        const char* next = reinterpret_cast<const char*>(ds.row(cursor + 1).data());
        for (std::size_t b = 0; b < ds.cols * sizeof(double); b += 64) __builtin_prefetch(next + b);
    }
    if (out.info != nullptr) info(i).write(out.info + i * Info::kFields);
}

std::optional<SlotError> BatchEnv::reset(std::span<const std::uint8_t> mask, Start start_rule,
                                         std::optional<std::uint64_t> seed, const StepOut& out) {
    if (!dataset_) return SlotError{EnvError::no_data(), std::nullopt};
    if (spec_.episode.warmup >= dataset_->bars)
        return SlotError{EnvError::data("warmup exceeds the loaded dataset"), std::nullopt};
    start_ = start_rule;
    if (seed)
        for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i].stream.seed(*seed, i);
    const std::uint64_t recorded = seed.value_or(spec_.seed.value_or(0));
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (!mask.empty() && mask[i] == 0) continue;
        start(i, recorded);
        write(i, out);
    }
    return std::nullopt;
}

std::optional<SlotError> BatchEnv::step(std::span<const double> actions, bool autoreset, const StepOut& out) {
    if (!dataset_) return SlotError{EnvError::no_data(), std::nullopt};
    const Dataset& ds = *dataset_;
    // Every action is read and checked, and its position kept, before any slot moves.
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (!s.episode.active) return SlotError{EnvError::not_reset(), i};
        if (s.ended && autoreset) continue;  // this step restarts the slot; its action is not read
        if (episode_over(spec_, ds, s.episode)) return SlotError{EnvError::episode_done(), i};
        if (std::isnan(actions[i])) return SlotError{EnvError::action("action is NaN"), i};
        auto p = action_to_position(spec_.action_space, actions[i]);
        if (!p) return SlotError{p.take_error(), i};
        positions_[i] = *p;
    }
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        StepOutcome outcome;
        if (s.ended && autoreset) {
            // The step after an episode ended starts the next one: its first observation, no reward.
            start(i, s.episode.seed);
        } else {
            // The cost is charged on the change of the cleaned position, as the info record shows it.
            const double before = cost_ > 0.0 ? clean_value(s.episode.position) : 0.0;
            outcome = advance_episode(spec_, ds, s.episode, positions_[i]);
            s.ended = outcome.terminated || outcome.truncated;
            if (cost_ > 0.0) {
                s.charge = cost_ * std::fabs(clean_value(s.episode.position) - before);
                outcome.reward -= s.charge;
                s.charged += s.charge;
            }
        }
        if (out.reward != nullptr) out.reward[i] = outcome.reward;
        if (out.terminated != nullptr) out.terminated[i] = outcome.terminated;
        if (out.truncated != nullptr) out.truncated[i] = outcome.truncated;
        write(i, out);
    }
    return std::nullopt;
}

}  // namespace tolvane::gym
