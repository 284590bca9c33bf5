/*
 * Each timer tick runs the current step and moves on when it returns true, so at most one step
 * finishes per tick. Past the deadline, every tick calls the rescue instead, and the failure is
 * reported once.
 */
#include "tests/support/ui_script.h"

#include <gtest/gtest.h>
#include <memory>

UiScript::UiScript(std::function<void()> rescue, long deadlineMs)
    : m_rescue(std::move(rescue)), m_deadlineMs(deadlineMs)
{
}

UiScript::~UiScript() { Stop(); }

UiScript& UiScript::Then(Step step)
{
    m_steps.push_back(std::move(step));
    return *this;
}

UiScript& UiScript::Pause(int ticks)
{
    // The counter is shared so the copied lambda keeps its count: Pause(3) returns true on its
    // third tick.
    auto left = std::make_shared<int>(ticks);
    return Then([left] { return --*left <= 0; });
}

void UiScript::Notify()
{
    if (m_clock.Time() > m_deadlineMs) {
        if (!m_rescued)
            ADD_FAILURE() << "the script got stuck at step " << m_next + 1 << " of " << m_steps.size();
        m_rescued = true;
        m_rescue();  // again at every tick until the modal run is over
        return;
    }
    if (!Done() && m_steps[m_next]())
        ++m_next;
}
