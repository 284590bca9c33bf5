// The cost of one poll cycle, as the joystick's capture runs it (Joystick::Notify: the
// device read, the notification, the whole of MapperDialog::Poll and the hand-over of the
// batch), at rest, with button 0 changing and with all 16 buttons changing, every button
// mapped to a key. The recording platform backend takes the batch, so nothing is injected
// and the X server's share stays out of the figure; it keeps a copy of each batch, which
// is counted in.
//
//     bench_poll_cycle [Google Benchmark options]   time per cycle; with repetitions, also
//         each median as a multiple of the median at rest
//     bench_poll_cycle --callgrind rest|one|all     200 cycles for
//         valgrind --tool=callgrind --collect-atstart=no --toggle-collect=MeasuredCycle
//
// It needs an X display for the dialog's controls.

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include "bench/poll_cycle/ratio_reporter.h"
#include "mapper/mapper_dialog.h"
#include "platform/joystick.h"
#include "platform/test/test_platform.h"
#include "tests/support/log_capture.h"
#include "tests/support/virtual_joystick.h"

namespace {

constexpr int s_callgrindCycles = 200;
constexpr int s_warmUpCycles = 100;
// Q W E R T Y U I O P, A S D F G H
constexpr int s_keys[16] = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17,
                            0x18, 0x19, 0x1e, 0x1f, 0x20, 0x21, 0x22, 0x23};

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// The main dialog, shown as the program shows it, on the recording backend, with a
// virtual pad open and every button mapped to a key; in a directory of its own, since
// the dialog writes "default.kbm" when it goes.
class Rig {
public:
    Rig()
    {
        char pattern[] = "/tmp/tarnel-bench-XXXXXX";
        if (!mkdtemp(pattern))
            throw std::runtime_error("mkdtemp failed");
        m_directory = pattern;
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(m_directory);

        m_dialog = new MapperDialog(wxT("Vendrel"), 50, 50, 450, 300);
        m_dialog->Show(true);
        for (int k = 0; k < 16; ++k)
            m_dialog->SetMapping(s_buttonMapIds[k], MAPPING_KEY, s_keys[k]);
        if (!m_dialog->m_joystick)
            throw std::runtime_error("the dialog found no joystick");
        // The first cycles load the axis ranges: one-time costs stay out of the figures.
        for (int i = 0; i < s_warmUpCycles; ++i)
            Cycle(i % 2 ? 0xffffu : 0u);
        AtRest();
    }
    ~Rig()
    {
        // The open joystick belongs to the process's end; this one ends sooner.
        Joystick* open = m_dialog->m_joystick;
        delete m_dialog;
        delete open;
        std::filesystem::current_path(m_previous);
        std::filesystem::remove_all(m_directory);
    }

    Joystick& OpenJoystick() { return *m_dialog->m_joystick; }
    // Every button up, and a cycle that has seen it.
    void AtRest()
    {
        Cycle(0);
        ForgetCalls();
    }
    // Bit k presses button k on the pad.
    void SetButtons(uint32_t mask) { m_pad.SetButtons(mask); }
    void Cycle(uint32_t buttons)
    {
        SetButtons(buttons);
        OpenJoystick().Notify();
    }
    // The recording backend's log would grow with every batch.
    void ForgetCalls() { m_platform.ClearCalls(); }

private:
    TestPlatform m_platform;
    VirtualJoystick m_pad;
    MapperDialog* m_dialog = nullptr;
    std::filesystem::path m_directory;
    std::filesystem::path m_previous;
};

std::unique_ptr<Rig> s_rig;

}  // namespace

// The region that callgrind counts: one cycle and nothing else.
extern "C" __attribute__((noinline)) void MeasuredCycle(Joystick* joystick) { joystick->Notify(); }

namespace {

// Which buttons change from one cycle to the next: none, button 0, all 16.
uint32_t ChangingButtons(const std::string& name)
{
    return name == "one" ? 0x1u : name == "all" ? 0xffffu : 0u;
}

// Only the cycle is timed, not the change of the pad before it.
void RunCycles(benchmark::State& state, uint32_t changing)
{
    Rig& rig = *s_rig;
    Joystick& joystick = rig.OpenJoystick();
    bool down = false;
    int64_t cycles = 0;
    rig.AtRest();
    for (auto _ : state) {
        if (changing) {
            down = !down;
            rig.SetButtons(down ? changing : 0u);
        }
        const auto start = std::chrono::steady_clock::now();
        MeasuredCycle(&joystick);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (++cycles % 1024 == 0)
            rig.ForgetCalls();
    }
    rig.AtRest();
}

void BM_PollCycleAtRest(benchmark::State& state) { RunCycles(state, ChangingButtons("rest")); }
void BM_PollCycleOneButtonChanging(benchmark::State& state) { RunCycles(state, ChangingButtons("one")); }
void BM_PollCycleAllButtonsChanging(benchmark::State& state) { RunCycles(state, ChangingButtons("all")); }

BENCHMARK(BM_PollCycleAtRest)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PollCycleOneButtonChanging)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PollCycleAllButtonsChanging)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Exactly s_callgrindCycles measured cycles, for an instruction count that repeats.
int CallgrindRun(const std::string& mode)
{
    if (mode != "rest" && mode != "one" && mode != "all") {
        std::fprintf(stderr, "--callgrind takes rest, one or all\n");
        return 2;
    }
    const uint32_t changing = ChangingButtons(mode);
    Joystick& joystick = s_rig->OpenJoystick();
    bool down = false;
    s_rig->AtRest();
    for (int i = 0; i < s_callgrindCycles; ++i) {
        if (changing) {
            down = !down;
            s_rig->SetButtons(down ? changing : 0u);
        }
        MeasuredCycle(&joystick);
        s_rig->ForgetCalls();
    }
    std::printf("%d cycles\n", s_callgrindCycles);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string callgrindMode;
    if (argc == 3 && std::strcmp(argv[1], "--callgrind") == 0) {
        callgrindMode = argv[2];
        argc = 1;
    }
    benchmark::Initialize(&argc, argv);

    wxApp::SetInstance(new BenchApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "bench_poll_cycle needs an X display.\n");
        return 1;
    }
    // Errors are recorded rather than shown in message boxes.
    wxLog::SetActiveTarget(&LogCapture::Instance());
    wxTheApp->CallOnInit();

    int result = 0;
    try {
        s_rig = std::make_unique<Rig>();
        if (!callgrindMode.empty())
            result = CallgrindRun(callgrindMode);
        else {
            RatioReporter reporter("BM_PollCycleAtRest");
            benchmark::RunSpecifiedBenchmarks(&reporter);
        }
        s_rig.reset();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_poll_cycle: %s\n", error.what());
        result = 1;
    }
    for (const std::string& text : LogCapture::Instance().Texts(wxLOG_Error))
        std::fprintf(stderr, "logged error: %s\n", text.c_str());

    wxTheApp->OnExit();
    wxLog::SetActiveTarget(nullptr);
    wxEntryCleanup();
    return result;
}
