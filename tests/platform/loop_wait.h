#pragma once
// Runs the wxWidgets event loop until a condition holds, checking it every few
// milliseconds, for at most timeoutMs; whether it came to hold.

#include <functional>

bool RunLoopUntil(const std::function<bool()>& condition, int timeoutMs = 10000);
