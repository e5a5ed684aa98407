/*
 * Works out what a spec will need without loading any data. For each feature it takes its
 * observation key. For each indicator feature it builds the indicator once, through the library,
 * to learn its canonical name, warm-up, output names, feed class and input kind. As it goes it
 * sets whether the book or derivative columns are read, and it tracks the largest warm-up. The
 * first indicator that fails to build ends the plan with a PlanError naming that feature.
 */
#include "plan.hpp"

#include "load.hpp"
#include "registry_table.hpp"

namespace tolvane::gym {

tolvane::Expected<Plan, PlanError> plan_of(const EnvSpec& spec) {
    Plan plan;
    plan.keys = observation_keys(spec);
    const ObsSpec& obs = spec.observation;
    plan.reads_book = obs.include_book_levels > 0;
    plan.reads_derivatives = obs.include_funding_oi;
    for (std::size_t i = 0; i < obs.features.size(); ++i) {
        const Feature& f = obs.features[i];
        FeaturePlan p;
        // Feature keys come first in observation_keys, so key i belongs to feature i.
        p.key = plan.keys[i];
        p.kind = f.kind;
        if (f.kind == Feature::Kind::Microstructure) {
            // Funding and open-interest fields mark derivatives. Every other microstructure field,
            // spread and imbalance included, marks the book.
            const bool derivatives = f.micro_field == MicroField::Funding || f.micro_field == MicroField::Oi;
            (derivatives ? plan.reads_derivatives : plan.reads_book) = true;
        }
        if (f.kind == Feature::Kind::Indicator) {
            auto built = tolvane::create_indicator(f.name, f.params);
            if (!built) return PlanError{i, p.key, built.take_error()};
            const tolvane::IndicatorHandle& handle = **built;
            const tolvane::IndicatorBatch& batch = tolvane::batch_of(handle);
            // An alias is planned under the name it stands for (the name was found, as it built).
            p.name = std::string(tolvane::canonical(*tolvane::find_row(f.name)).name);
            p.warmup = handle.warmup_period();
            for (const char* out : batch.output_names()) p.outputs.emplace_back(out);
            p.feed = required_feed(p.name);
            p.input = batch.input_kind();
            plan.reads_book |= p.feed == FeedClass::OrderBook;
            plan.reads_derivatives |= p.feed == FeedClass::FundingOpenInterest;
            // The strict comparison keeps need_by on the earliest feature with the largest
            // warm-up. With warm-ups 14, 30, 30, need is 30 and need_by is 1.
            if (p.warmup > plan.need) {
                plan.need = p.warmup;
                plan.need_by = i;
            }
        }
        plan.features.push_back(std::move(p));
    }
    return plan;
}

}  // namespace tolvane::gym
