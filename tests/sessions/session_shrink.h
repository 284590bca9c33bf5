#pragma once
// Shrinking a failing session: the shortest sequence of steps (and the plainest start and
// steps) that still fails, found by delta debugging.

#include <functional>
#include <string>
#include <vector>

#include "tests/sessions/session_step.h"

struct Sequence {
    Start start;
    std::vector<Step> steps;
};

// Replays a sequence on a fresh dialog: the invariant that failed, "" when all held.
using Replay = std::function<std::string(const Sequence&)>;

// A failing sequence no longer than the one given, each of whose steps is needed: without
// any one of them it passes. Also plainer where that still fails: fewer pads at the start,
// no "default.kbm", single buttons, fewer mappings in files, fewer poll cycles inside a step.
Sequence Shrink(const Sequence& failing, const Replay& replay, int* replays);
