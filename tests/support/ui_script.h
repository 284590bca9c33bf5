#pragma once
// Drives a modal run from inside it: the steps run in order on a timer, each until it
// reports that it is done, while the test's own call (a modal dialog's show) runs the
// event loop. A script whose modal run has not ended by its deadline (the test stops
// the script when the run returns) fails the test and calls its rescue, at every tick
// from then on, which must end the modal run, so that no test can hang.
//
//     UiScript script([] { /* close whatever is open */ });
//     script.Then([] { return FindXTopWindow("Save to file", &window); })
//           .Then([] { XTypeText("mymap"); return true; });
//     script.Start();
//     dialog.OnSaveConfig(event);   // returns when the steps have closed the dialog
//     script.Stop();
//     EXPECT_FALSE(script.Rescued());

#include <functional>
#include <vector>
#include <wx/stopwatch.h>
#include <wx/timer.h>

class UiScript : public wxTimer {
public:
    using Step = std::function<bool()>;

    explicit UiScript(std::function<void()> rescue, long deadlineMs = 30000);
    ~UiScript() override;

    // Adds a step; true from it moves on to the next step at the next tick.
    UiScript& Then(Step step);
    // Adds a step that only waits until the given number of ticks has passed.
    UiScript& Pause(int ticks);
    void Start() { wxTimer::Start(s_tickMs); }
    // Every step has run to its end.
    bool Done() const { return m_next == m_steps.size(); }
    // The deadline passed and the rescue ran (the test has failed then).
    bool Rescued() const { return m_rescued; }

    void Notify() override;

private:
    static constexpr int s_tickMs = 20;

    std::vector<Step> m_steps;
    size_t m_next = 0;
    std::function<void()> m_rescue;
    long m_deadlineMs;
    wxStopWatch m_clock;
    bool m_rescued = false;
};
