#pragma once
// Waiting for a condition that no event announces (a pointer position, a label), by
// checking it every few milliseconds until it holds or a generous time-out passes.

#include <chrono>
#include <thread>

constexpr std::chrono::milliseconds s_waitTimeout{10000};

template <typename Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds timeout = s_waitTimeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
