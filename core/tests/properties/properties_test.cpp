// The properties that every indicator shares, checked once for every member that a family lists in
// its members.cpp (see members.hpp): the warm-up is the step of the first value; the outputs carry
// the listed fields and follow the values; a rejected input changes nothing; two fresh instances
// agree bit for bit; hostile values are survived; and the batch form agrees bit for bit with the
// per-step form. A family's own tests keep what is particular to its members (hand-computed values,
// constructor rules and texts).
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "handle_support.hpp"
#include "indicator.hpp"
#include "properties/members.hpp"
#include "properties/steps.hpp"
#include "registry.hpp"
#include "registry_table.hpp"

namespace tolvane::test {
namespace {

/// A family as the suite runs it: the library's table of the family and the suite's entries for its
/// members, both named by the one list of families.
struct FamilyUnderTest {
    const char* name;
    std::span<const RegistryRow> (*rows)();
    std::span<const Member> (*members)();
};

#define TOLVANE_FAMILY_UNDER_TEST(family, title) FamilyUnderTest{#family, family##_rows, family##_members},
const FamilyUnderTest kFamilies[] = {TOLVANE_FAMILIES(TOLVANE_FAMILY_UNDER_TEST)};
#undef TOLVANE_FAMILY_UNDER_TEST

/// The canonical row a member's name spells (null for a name the registry does not know).
const RegistryRow* canonical_row(const char* name) {
    const RegistryRow* row = find_row(name);
    return row == nullptr ? nullptr : &canonical(*row);
}

/// The members the suite runs over: for each row of the family's table, in order, its entries (an
/// alias's among its canonical name's). A row without an entry, or an entry without a row, fails
/// `MemberLists`.
std::vector<const Member*> members_of(const FamilyUnderTest& f) {
    std::vector<const Member*> out;
    for (const RegistryRow& row : f.rows())
        for (const Member& m : f.members())
            if (canonical_row(m.name) == &row) out.push_back(&m);
    return out;
}

/// Long enough for every listed warm-up and for a few completed days of hourly steps.
constexpr std::size_t kWalkLength = 300;

/// The bits of a value for exact comparison, with every NaN read as one: arithmetic leaves the sign
/// and payload of a NaN result to the operand order the compiler picks, which differs between the
/// inlined batch loop and the per-step call; every other value must match bit for bit (-0.0 included).
std::uint64_t bits(double x) {
    if (std::isnan(x)) return std::bit_cast<std::uint64_t>(std::numeric_limits<double>::quiet_NaN());
    return std::bit_cast<std::uint64_t>(x);
}

std::string show(double x) {
    std::ostringstream os;
    os << std::setprecision(17) << x << " (0x" << std::hex << std::bit_cast<std::uint64_t>(x) << ')';
    return os.str();
}

std::string show(std::optional<double> v) {
    return v ? show(*v) : "no value";
}

std::string show(const std::vector<NamedOutput>& outs) {
    std::string s = "[";
    for (std::size_t i = 0; i < outs.size(); ++i)
        s += (i ? ", " : "") + std::string(outs[i].name) + " " + show(outs[i].value);
    return s + "]";
}

std::string show(const Step& s) {
    std::ostringstream os;
    os << "bar {ts " << s.bar.ts << ", open " << s.bar.open << ", high " << s.bar.high << ", low "
       << s.bar.low << ", close " << s.bar.close << ", volume " << s.bar.volume << "}";
    if (!s.reference)
        os << ", no reference";
    else if (!std::isfinite(*s.reference))
        os << ", reference " << *s.reference;
    if (!s.book) os << ", no book";
    if (!s.derivatives) os << ", no derivatives reading";
    if (s.trades.empty()) os << ", no trades";
    if (!s.panel) os << ", no panel";
    return os.str();
}

bool same(std::optional<double> a, std::optional<double> b) {
    return a.has_value() == b.has_value() && (!a || bits(*a) == bits(*b));
}

bool same(const std::vector<NamedOutput>& a, const std::vector<NamedOutput>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::strcmp(a[i].name, b[i].name) != 0 || bits(a[i].value) != bits(b[i].value)) return false;
    return true;
}

/// The parameter sets that every property but the warm-up runs at: the typical ones and, when they
/// differ, the smallest (where windows are shortest).
std::vector<const std::vector<double>*> parameter_sets(const Member& m) {
    std::vector<const std::vector<double>*> sets{&m.params};
    if (m.smallest != m.params) sets.push_back(&m.smallest);
    return sets;
}

/// What each step answered and `output_values()` after it.
struct Trace {
    std::vector<std::optional<double>> values;
    std::vector<std::vector<NamedOutput>> outputs;
};

Trace step_through(IndicatorHandle& h, const StepRun& run) {
    Trace t;
    const StepBatch all = run.all();
    for (std::size_t i = 0; i < run.size(); ++i) {
        t.values.push_back(h.update(all.context(i)));
        t.outputs.push_back(h.output_values());
    }
    return t;
}

/// The outputs follow the values: none before the first value (and none ever for a single-output
/// member); after a value, exactly the listed fields in order, the first being the value; after a
/// step without a value, the outputs as they were. Reports the first step that breaks the rule.
bool outputs_follow_values(const Member& m, const Trace& t) {
    std::vector<NamedOutput> last;
    for (std::size_t i = 0; i < t.values.size(); ++i) {
        const std::vector<NamedOutput>& outs = t.outputs[i];
        if (m.fields.empty() || !t.values[i]) {
            if (same(outs, last)) continue;
            ADD_FAILURE() << "step " << i
                          << ": a step without a value, or of a single-output member, changed "
                          << "the outputs from " << show(last) << " to " << show(outs);
            return false;
        }
        bool listed = outs.size() == m.fields.size();
        for (std::size_t k = 0; listed && k < outs.size(); ++k) listed = outs[k].name == m.fields[k];
        if (!listed || bits(outs[0].value) != bits(*t.values[i])) {
            ADD_FAILURE() << "step " << i << ": the value " << show(t.values[i]) << " came with the outputs "
                          << show(outs) << ", not the listed fields with the value first";
            return false;
        }
        last = outs;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Walks with rejected steps

enum class StepKind : std::uint8_t { Accepted, Rejected, NonPositiveClose };

/// A valid walk with, before about a third of its steps, one or more steps that a member of input
/// kind `kind` rejects (and, for a member that treats them specially, valid bars whose close is not
/// positive).
struct MixedWalk {
    std::vector<Step> steps;
    std::vector<StepKind> kinds;
    std::vector<std::size_t> clean_index;  // the step of the valid walk, for an accepted step
};

MixedWalk mixed_walk(const std::vector<Step>& clean, InputKind kind, const Exceptions& exceptions,
                     std::uint64_t seed) {
    const NonPositiveClose non_positive = exceptions.non_positive_close;
    std::mt19937_64 rng(seed);
    MixedWalk w;
    for (std::size_t i = 0; i < clean.size(); ++i) {
        while (pick(rng, 3) == 0) {
            const bool special = non_positive != NonPositiveClose::Accepted && pick(rng, 3) == 0;
            w.steps.push_back(special ? non_positive_close_step(clean[i], rng)
                                      : rejected_step(kind, clean[i], rng, exceptions.prints));
            w.kinds.push_back(special ? StepKind::NonPositiveClose : StepKind::Rejected);
            w.clean_index.push_back(0);
        }
        w.steps.push_back(clean[i]);
        w.kinds.push_back(StepKind::Accepted);
        w.clean_index.push_back(i);
    }
    return w;
}

/// The walks the determinism and batch properties run over, each fed to fresh instances: a valid
/// walk with the member's rejected steps mixed in, then the hostile walks (without the runs of a
/// constant step unless `constant_runs`).
std::vector<std::pair<std::string, std::unique_ptr<StepRun>>> walks_for(const Member& m, InputKind kind,
                                                                        bool constant_runs) {
    std::vector<std::pair<std::string, std::unique_ptr<StepRun>>> walks;
    walks.emplace_back(
        "valid walk with rejected steps",
        std::make_unique<StepRun>(mixed_walk(valid_walk(kWalkLength, 31), kind, m.exceptions, 37).steps));
    for (NamedWalk& w : hostile_walks(41)) {
        if (!constant_runs && w.name.starts_with("constant")) continue;
        walks.emplace_back("hostile walk '" + w.name + "'", std::make_unique<StepRun>(std::move(w.steps)));
    }
    return walks;
}

// ---------------------------------------------------------------------------------------------
// The properties of one member (at one parameter set). A failed assertion ends only that member's
// check at those parameters.

// The warm-up is listed for the typical parameters only.
void expect_warmup_is_the_step_of_the_first_value(const Member& m) {
    auto h = make_handle(m.name, m.params);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->warmup_period(), m.warmup);
    const StepRun run(valid_walk(kWalkLength, 7));
    ASSERT_LT(m.warmup, run.size()) << "the walk is too short for this warm-up";
    const Trace t = step_through(*h, run);
    std::size_t first = 0;
    while (first < t.values.size() && !t.values[first]) ++first;
    ASSERT_LT(first, t.values.size()) << "no value over " << run.size() << " valid steps";
    if (!m.exceptions.first_value_waits_for_data) {
        EXPECT_EQ(first + 1, m.warmup) << "the first value came at step " << first + 1;
    }
    // Once the values have started, every accepted step has one.
    if (m.exceptions.values_only_on_events) return;
    for (std::size_t i = first; i < t.values.size(); ++i)
        ASSERT_TRUE(t.values[i]) << "no value at step " << i + 1 << ", after the first at step " << first + 1;
}

void expect_outputs_carry_the_listed_fields(const Member& m, const std::vector<double>& params) {
    auto h = make_handle(m.name, params);
    ASSERT_TRUE(h);
    const auto names = batch_of(*h).output_names();
    ASSERT_EQ(names.size(), m.fields.size());
    for (std::size_t k = 0; k < names.size(); ++k) EXPECT_EQ(names[k], m.fields[k]) << "output " << k;
    EXPECT_TRUE(h->output_values().empty()) << "outputs before any step";
    // Rejected steps give steps without a value once the outputs exist.
    const StepRun run(
        mixed_walk(valid_walk(kWalkLength, 13), batch_of(*h).input_kind(), m.exceptions, 17).steps);
    outputs_follow_values(m, step_through(*h, run));
}

// Steps a member over a valid walk, and a second instance over the same walk with rejected steps
// mixed in: each rejected step answers nothing (or, for a member that repeats, its last value) and
// leaves the outputs as they were, and each valid step answers exactly what it answers without the
// rejected steps.
void expect_rejected_steps_change_nothing(const Member& m, const std::vector<double>& params) {
    auto clean_handle = make_handle(m.name, params);
    auto h = make_handle(m.name, params);
    ASSERT_TRUE(clean_handle && h);
    const InputKind kind = batch_of(*h).input_kind();
    SCOPED_TRACE(std::string("input kind ") + kind_name(kind));
    std::vector<Step> clean_steps = valid_walk(kWalkLength, 23);
    MixedWalk mixed = mixed_walk(clean_steps, kind, m.exceptions, 5);
    const StepRun clean(std::move(clean_steps));
    const StepRun run(std::move(mixed.steps));
    const Trace want = step_through(*clean_handle, clean);

    const StepBatch all = run.all();
    std::optional<double> last_value;
    for (std::size_t j = 0; j < run.size(); ++j) {
        const std::vector<NamedOutput> before = h->output_values();
        const std::optional<double> got = h->update(all.context(j));
        const std::vector<NamedOutput> after = h->output_values();
        switch (mixed.kinds[j]) {
            case StepKind::Accepted: {
                const std::size_t i = mixed.clean_index[j];
                ASSERT_TRUE(same(got, want.values[i]))
                    << "valid step " << i << ": " << show(got) << " after rejected steps, "
                    << show(want.values[i]) << " without them";
                ASSERT_TRUE(same(after, want.outputs[i]))
                    << "valid step " << i << ": outputs " << show(after) << " after rejected steps, "
                    << show(want.outputs[i]) << " without them";
                break;
            }
            case StepKind::Rejected:
                ASSERT_FALSE(got) << "step " << j << " answered " << show(got) << " to " << show(run[j]);
                ASSERT_TRUE(same(after, before)) << "step " << j << " changed the outputs: " << show(run[j]);
                break;
            case StepKind::NonPositiveClose: {
                const bool repeats = m.exceptions.non_positive_close == NonPositiveClose::RepeatsLast;
                const std::optional<double> expected = repeats ? last_value : std::nullopt;
                ASSERT_TRUE(same(got, expected))
                    << "step " << j << " answered " << show(got) << " instead of " << show(expected) << " to "
                    << show(run[j]);
                ASSERT_TRUE(same(after, before)) << "step " << j << " changed the outputs: " << show(run[j]);
                break;
            }
        }
        if (got) last_value = got;
    }
}

void expect_two_fresh_instances_to_agree(const Member& m, const std::vector<double>& params) {
    auto probe = make_handle(m.name, params);
    ASSERT_TRUE(probe);
    for (const auto& [walk, run] : walks_for(m, batch_of(*probe).input_kind(), false)) {
        SCOPED_TRACE(walk);
        auto a = make_handle(m.name, params);
        auto b = make_handle(m.name, params);
        // Stepped in turn, so that state shared between instances would show.
        const StepBatch all = run->all();
        for (std::size_t i = 0; i < run->size(); ++i) {
            const auto va = a->update(all.context(i));
            const auto vb = b->update(all.context(i));
            ASSERT_TRUE(same(va, vb)) << "step " << i << ": " << show(va) << " and " << show(vb);
            ASSERT_TRUE(same(a->output_values(), b->output_values()))
                << "step " << i << ": " << show(a->output_values()) << " and " << show(b->output_values());
        }
    }
}

// Non-finite, signed, zero, tiny and huge values as closes, as bar fields of valid and invalid bars
// and in every other part, and the same step hundreds of times: the member must neither crash nor
// hang (nor trip the sanitizers, under which CI also runs this suite), and its outputs must still
// follow its values. The values themselves may be anything, infinities and NaN included.
void expect_hostile_values_to_be_survived(const Member& m, const std::vector<double>& params) {
    for (NamedWalk& w : hostile_walks(43)) {
        SCOPED_TRACE("hostile walk '" + w.name + "'");
        auto h = make_handle(m.name, params);
        ASSERT_TRUE(h);
        const StepRun run(std::move(w.steps));
        if (!outputs_follow_values(m, step_through(*h, run))) return;
    }
}

/// How one batch run lays its steps and target out.
struct BatchLayout {
    const char* name;
    bool every_part;     // false: only the parts the member's kind reads, the rest empty
    bool with_validity;  // `bar_valid` filled as a load fills it, or empty
    double missing;
    std::size_t stride;
    std::vector<std::size_t> chunks;  // the first chunk sizes; the rest of the walk is the last chunk
    bool keep_last;                   // an output keeps its last value at a step without one
};

const BatchLayout kLayouts[] = {
    {"every part, cached bar validity, missing -12345, chunks 1, 7, 64, rest",
     true,
     true,
     -12345.0,
     1,
     {1, 7, 64},
     true},
    {"the kind's parts only, no cached validity, missing NaN, stride 3, chunks 64, 1, 7, rest, "
     "outputs only where produced",
     false,
     false,
     kNaN,
     3,
     {64, 1, 7},
     false},
};

constexpr double kUntouched = 7777.25;  // fills the slots between strided values

/// `h` over `run` in batches, in the layout's chunks, writing `output`.
std::vector<double> run_batch(IndicatorHandle& h, const StepRun& run, const BatchLayout& layout,
                              std::size_t output, const PartsRead& read) {
    std::vector<double> buffer(run.size() * layout.stride, kUntouched);
    std::size_t first = 0;
    for (std::size_t c = 0; first < run.size(); ++c) {
        const std::size_t n =
            std::min(c < layout.chunks.size() ? layout.chunks[c] : run.size(), run.size() - first);
        const StepBatch steps =
            run.slice(first, n, layout.every_part ? nullptr : &read, layout.with_validity);
        batch_of(h).update_batch(
            steps, ColumnTarget{output, layout.missing, buffer.data() + first * layout.stride, layout.stride,
                                layout.keep_last});
        first += n;
    }
    return buffer;
}

// Over each walk, fresh instances fed by `update_batch` write, bit for bit, what the steps answer:
// the value (or the missing value) for the primary target, output k after the step (or the missing
// value before the first; in the layout that keeps no last value, at steps without a value too) for
// output k, and always the missing value one index past the last.
void expect_batch_to_agree_with_steps(const Member& m, const std::vector<double>& params) {
    const std::size_t count = m.fields.size();
    // The value in both layouts; every output and one index past the last, in the layouts in turn.
    std::vector<std::pair<std::size_t, const BatchLayout*>> targets{{kPrimaryValue, &kLayouts[0]},
                                                                    {kPrimaryValue, &kLayouts[1]}};
    for (std::size_t k = 0; k <= count; ++k) targets.emplace_back(k, &kLayouts[(k + 1) % 2]);
    auto probe = make_handle(m.name, params);
    ASSERT_TRUE(probe);
    const InputKind kind = batch_of(*probe).input_kind();
    const PartsRead read = parts_read_by(kind);
    for (const auto& [walk, run] : walks_for(m, kind, true)) {
        SCOPED_TRACE(walk);
        auto stepped = make_handle(m.name, params);
        const Trace want = step_through(*stepped, *run);
        for (const auto& [output, layout] : targets) {
            SCOPED_TRACE((output == kPrimaryValue ? std::string("primary value")
                                                  : "output index " + std::to_string(output)) +
                         ", " + layout->name);
            auto h = make_handle(m.name, params);
            const std::vector<double> buffer = run_batch(*h, *run, *layout, output, read);
            for (std::size_t i = 0; i < run->size(); ++i) {
                double expected = layout->missing;
                if (output == kPrimaryValue && want.values[i])
                    expected = *want.values[i];
                else if (output < count && !want.outputs[i].empty() && (layout->keep_last || want.values[i]))
                    expected = want.outputs[i][output].value;
                const double got = buffer[i * layout->stride];
                ASSERT_EQ(bits(got), bits(expected)) << "step " << i << ": the batch wrote " << show(got)
                                                     << ", the steps give " << show(expected);
                for (std::size_t g = 1; g < layout->stride; ++g)
                    ASSERT_EQ(bits(buffer[i * layout->stride + g]), bits(kUntouched))
                        << "step " << i << ": the batch wrote between the strided slots";
            }
            ASSERT_TRUE(same(h->output_values(), want.outputs.back()))
                << "outputs after the batch " << show(h->output_values()) << ", after the steps "
                << show(want.outputs.back());
        }
    }
}

// Over each walk, fresh instances fed by `update_batch_outputs` (in chunks of 5, 64 and the rest)
// write every output (or the value, for a single-output member) as the steps give it and NaN at
// steps without a value: from bar records with every part, and, for the kinds that read the bar
// alone, from columns with no records.
void expect_batch_outputs_to_agree_with_steps(const Member& m, const std::vector<double>& params) {
    const std::size_t count = m.fields.size();
    const std::size_t arrays = std::max<std::size_t>(count, 1);
    auto probe = make_handle(m.name, params);
    ASSERT_TRUE(probe);
    const InputKind kind = batch_of(*probe).input_kind();
    const bool columns_read = reads_bar_alone(kind);
    for (const auto& [walk, run] : walks_for(m, kind, true)) {
        SCOPED_TRACE(walk);
        auto stepped = make_handle(m.name, params);
        const Trace want = step_through(*stepped, *run);
        for (const bool from_columns : {false, true}) {
            if (from_columns && !columns_read) continue;
            SCOPED_TRACE(from_columns ? "from columns" : "from bar records");
            auto h = make_handle(m.name, params);
            std::vector<std::vector<double>> out(arrays, std::vector<double>(run->size(), kUntouched));
            const std::size_t chunks[] = {5, 64};
            std::size_t first = 0;
            for (std::size_t c = 0; first < run->size(); ++c) {
                const std::size_t n = std::min(c < 2 ? chunks[c] : run->size(), run->size() - first);
                const StepBatch steps =
                    from_columns ? run->columns(first, n) : run->slice(first, n, nullptr, false);
                std::vector<double*> targets;
                for (auto& o : out) targets.push_back(o.data() + first);
                batch_of(*h).update_batch_outputs(steps, targets, kNaN);
                first += n;
            }
            for (std::size_t i = 0; i < run->size(); ++i)
                for (std::size_t k = 0; k < arrays; ++k) {
                    double expected = kNaN;
                    if (want.values[i]) expected = count == 0 ? *want.values[i] : want.outputs[i][k].value;
                    ASSERT_EQ(bits(out[k][i]), bits(expected))
                        << "step " << i << ", array " << k << ": the batch wrote " << show(out[k][i])
                        << ", the steps give " << show(expected);
                }
            ASSERT_TRUE(same(h->output_values(), want.outputs.back()))
                << "outputs after the batch " << show(h->output_values()) << ", after the steps "
                << show(want.outputs.back());
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The suite: one test per property and family (each test process runs a whole family, which keeps
// the count of processes small under the sanitizers), looping over the family's members. Every
// failure message carries the member and its parameters.

// How gtest names the parameter in its reports.
void PrintTo(const FamilyUnderTest& f, std::ostream* os) {
    *os << f.name;
}

std::string family_name(const testing::TestParamInfo<FamilyUnderTest>& info) {
    return info.param.name;
}

class MemberProperties : public testing::TestWithParam<FamilyUnderTest> {
  protected:
    /// Runs `check` on every member of the family at every parameter set, under the member's label.
    template <typename Check>
    void at_every_parameter_set(Check check) {
        for (const Member* m : members_of(GetParam())) {
            for (const std::vector<double>* params : parameter_sets(*m)) {
                SCOPED_TRACE(label(m->name, *params));
                check(*m, *params);
            }
        }
    }
};

TEST_P(MemberProperties, WarmupIsTheStepOfTheFirstValue) {
    for (const Member* m : members_of(GetParam())) {
        SCOPED_TRACE(label(m->name, m->params));
        expect_warmup_is_the_step_of_the_first_value(*m);
    }
}

TEST_P(MemberProperties, OutputValuesCarryTheListedFieldsAndFollowTheValues) {
    at_every_parameter_set(expect_outputs_carry_the_listed_fields);
}

TEST_P(MemberProperties, RejectedInputsChangeNothing) {
    at_every_parameter_set(expect_rejected_steps_change_nothing);
}

TEST_P(MemberProperties, TwoFreshInstancesAgreeBitForBit) {
    at_every_parameter_set(expect_two_fresh_instances_to_agree);
}

TEST_P(MemberProperties, HostileValuesAreSurvived) {
    at_every_parameter_set(expect_hostile_values_to_be_survived);
}

TEST_P(MemberProperties, BatchAgreesWithStepsBitForBit) {
    at_every_parameter_set(expect_batch_to_agree_with_steps);
}

TEST_P(MemberProperties, BatchOutputsAgreeWithStepsBitForBit) {
    at_every_parameter_set(expect_batch_outputs_to_agree_with_steps);
}

INSTANTIATE_TEST_SUITE_P(Family, MemberProperties, testing::ValuesIn(kFamilies), family_name);

// ---------------------------------------------------------------------------------------------
// The lists themselves

// Every row of a family's table has an entry in the family's list, every entry names one of the
// family's rows (or an alias of one), so an indicator added without its entry fails here; and the
// listed smallest parameters are valid while lowering any integer one of them by one is not.
TEST(MemberLists, ListEveryRowOfTheirFamilyWithItsSmallestParameters) {
    for (const FamilyUnderTest& f : kFamilies) {
        SCOPED_TRACE(f.name);
        const std::span<const RegistryRow> rows = f.rows();
        std::set<std::string> listed;
        for (const Member& m : f.members()) {
            SCOPED_TRACE(label(m.name, m.smallest));
            listed.insert(m.name);
            const RegistryRow* row = canonical_row(m.name);
            ASSERT_NE(row, nullptr) << "not a registry name";
            EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const RegistryRow& r) {
                return &r == row;
            })) << "listed in the wrong family";
            EXPECT_TRUE(create_indicator(m.name, m.smallest).has_value())
                << "the smallest parameters are refused";
            for (std::size_t j = 0; j < row->param_count && j < m.smallest.size(); ++j) {
                if (row->params[j] == Param::Real) continue;
                std::vector<double> lower = m.smallest;
                lower[j] -= 1.0;
                EXPECT_FALSE(create_indicator(m.name, lower).has_value())
                    << "parameter #" << j << " can go lower: " << label(m.name, lower) << " builds";
            }
        }
        for (const RegistryRow& row : rows)
            EXPECT_TRUE(listed.count(std::string(row.name)) == 1) << row.name << " is not listed";
    }
}

}  // namespace
}  // namespace tolvane::test
