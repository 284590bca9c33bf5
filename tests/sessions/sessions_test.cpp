// Random sessions on the real main dialog: no sequence of user and device actions may
// leave a key or a mouse button held down.
//
// The seed comes from TARNEL_SESSION_SEED (a fixed default otherwise), the number of
// sessions from TARNEL_SESSIONS; TARNEL_SESSION_DIALOG=n replays the sessions of one
// dialog alone. A failure is shrunk to the shortest failing sequence found and printed.
//
// Building the dialog costs far more than a step (the toolkit's widgets, some 20 ms), so
// one dialog lives through several sessions: each session after the first starts where
// the one before left the pads at rest and nothing held, and the last ends with the
// dialog closed.

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <sys/resource.h>

#include "tests/sessions/session_fixture.h"
#include "tests/sessions/session_generator.h"
#include "tests/sessions/session_shrink.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool s_sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool s_sanitized = true;
#else
constexpr bool s_sanitized = false;
#endif
#else
constexpr bool s_sanitized = false;
#endif

const char* const s_command = "xvfb-run -a build/tests/test_sessions";
const uint64_t s_defaultSeed = 7;
const long s_sessions = 10000;
// The sanitizers make every step many times slower.
const long s_sanitizedSessions = 1000;
// One session of every dialog opens the real key-capture dialog, whose modal run costs
// tens of milliseconds of waiting; the other captures go through its answer path, the
// posted result events.
const CaptureAnswerKind s_realAnswers[6] = {CaptureAnswerKind::Key,    CaptureAnswerKind::Left,
                                            CaptureAnswerKind::Middle, CaptureAnswerKind::Right,
                                            CaptureAnswerKind::Cancel, CaptureAnswerKind::TimeOut};

long EnvNumber(const char* name, long fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 0) : fallback;
}

uint64_t EnvSeed()
{
    const char* text = std::getenv("TARNEL_SESSION_SEED");
    return text && *text ? std::strtoull(text, nullptr, 0) : s_defaultSeed;
}

// A seed of its own for each dialog, so that one dialog can be replayed alone.
uint64_t DialogSeed(uint64_t seed, long dialog)
{
    uint64_t value = seed * 0x9e3779b97f4a7c15ull + static_cast<uint64_t>(dialog);
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ull;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebull;
    return value ^ (value >> 31);
}

double CpuSeconds()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

class Sessions : public SessionFixture {
protected:
    struct Outcome {
        Sequence sequence;
        std::string failure;
        int sessions = 0;
        int failingSession = 0;
    };

    // One dialog's life: a random start, a random number of random sessions, the close.
    Outcome RunDialog(uint64_t seed, long index, std::map<std::string, long>& counts)
    {
        SessionGenerator generator(DialogSeed(seed, index));
        Outcome outcome;
        outcome.sequence.start = generator.NextStart();
        Begin(outcome.sequence.start);
        const auto run = [&](const Step& step) {
            outcome.sequence.steps.push_back(step);
            for (const std::string& label : StepLabels(step))
                ++counts[label];
            return Execute(step);
        };

        const int sessions = generator.SessionsPerDialog();
        const int realSession = generator.Below(sessions);
        bool passed = Failure().empty();
        for (int session = 0; passed && session < sessions; ++session) {
            outcome.failingSession = session;
            const int length = generator.SessionLength();
            const int real = session == realSession ? generator.Below(length) : -1;
            for (int i = 0; passed && i < length; ++i) {
                const Step step = i == real
                                      ? generator.CaptureDialog(State(), s_realAnswers[index % 6])
                                      : generator.NextStep(State());
                passed = run(step);
            }
            if (passed && session + 1 < sessions)
                for (const Step& step : generator.RestSteps(State()))
                    passed = passed && run(step);
            outcome.sessions += passed;
        }
        if (passed)
            passed = run(generator.Close());
        if (passed)
            Finish();
        else
            Abandon();
        outcome.failure = Failure();
        return outcome;
    }

    std::string ReplaySequence(const Sequence& sequence)
    {
        Begin(sequence.start);
        for (const Step& step : sequence.steps)
            if (!Execute(step))
                break;
        if (Failure().empty())
            Finish();
        else
            Abandon();
        return Failure();
    }

    std::string Report(uint64_t seed, long index, const Outcome& outcome)
    {
        int replays = 0;
        const Replay replay = [this](const Sequence& sequence) { return ReplaySequence(sequence); };
        const Sequence shrunk = Shrink(outcome.sequence, replay, &replays);
        const std::string failure = ReplaySequence(shrunk);

        std::ostringstream text;
        text << "A session left input unbalanced: " << outcome.failure << "\n"
             << "Seed " << seed << ", dialog " << index << ", its session "
             << outcome.failingSession + 1 << ", step " << outcome.sequence.steps.size()
             << " of the dialog.\n"
             << "Rerun: TARNEL_SESSION_SEED=" << seed << " " << s_command
             << " (this dialog alone: TARNEL_SESSION_SEED=" << seed
             << " TARNEL_SESSION_DIALOG=" << index << " " << s_command << ")\n"
             << "Shortest failing sequence found: " << shrunk.steps.size() << " steps (from "
             << outcome.sequence.steps.size() << ", " << replays << " replays):\n"
             << "  " << Describe(shrunk.start) << "\n";
        bool closed = false;
        for (size_t i = 0; i < shrunk.steps.size(); ++i) {
            text << "  " << i + 1 << ". " << Describe(shrunk.steps[i]) << "\n";
            closed |= shrunk.steps[i].kind == StepKind::Close;
        }
        if (!closed)
            text << "  then the dialog closed with the close box\n";
        text << "  => "
             << (failure.empty() ? "passes on replay: the failure depends on timing" : failure)
             << "\n";
        return text.str();
    }
};

TEST_F(Sessions, NoKeyOrMouseButtonIsLeftHeld)
{
    const long defaultSessions = s_sanitized ? s_sanitizedSessions : s_sessions;
    const uint64_t seed = EnvSeed();
    const long target = EnvNumber("TARNEL_SESSIONS", defaultSessions);
    const long only = EnvNumber("TARNEL_SESSION_DIALOG", -1);
    const unsigned long long shownSeed = seed;
    std::printf("Session seed %llu, %ld sessions%s%s. Rerun: TARNEL_SESSION_SEED=%llu %s\n",
                shownSeed, target,
                s_sanitized && target == defaultSessions ? " (fewer under the sanitizers)" : "",
                only >= 0 ? (", dialog " + std::to_string(only) + " alone").c_str() : "",
                shownSeed, s_command);

    const double startCpu = CpuSeconds();
    std::map<std::string, long> counts;
    long sessions = 0;
    long dialogs = 0;
    long steps = 0;
    bool failed = false;
    const long first = only >= 0 ? only : 0;
    for (long index = first; only >= 0 ? index == only : sessions < target; ++index) {
        const Outcome outcome = RunDialog(seed, index, counts);
        ++dialogs;
        sessions += outcome.sessions;
        steps += static_cast<long>(outcome.sequence.steps.size());
        if (!outcome.failure.empty()) {
            ADD_FAILURE() << Report(seed, index, outcome);
            failed = true;
            break;
        }
    }

    std::printf("%ld sessions, %ld steps, %ld dialogs built and closed, %.1f s of CPU.\n",
                sessions, steps, dialogs, CpuSeconds() - startCpu);
    std::printf("Steps of each kind:\n");
    for (const std::string& label : AllStepLabels())
        std::printf("  %8ld  %s\n", counts[label], label.c_str());

    // A short run need not reach every kind of step; the full one must.
    if (!failed && only < 0 && target >= defaultSessions) {
        for (const std::string& label : AllStepLabels())
            EXPECT_GT(counts[label], 0) << "no step of the kind: " << label;
    }
}

}  // namespace
