/*
 * Shrinks a failing Sequence by replaying candidate copies of m_best through the Replay callback.
 * A candidate whose replay still returns a non-empty failure replaces m_best, and any other
 * candidate is dropped. Run alternates removing steps by delta debugging with simplifying the
 * start and the remaining steps, and repeats until one simplification pass keeps nothing.
 * m_replays counts every replay and is handed back through Run's pointer argument.
 */
#include "tests/sessions/session_shrink.h"

#include <algorithm>

namespace {

class Shrinker {
public:
    Shrinker(const Sequence& failing, const Replay& replay) : m_best(failing), m_replay(replay) {}

    Sequence Run(int* replays)
    {
        bool changed = true;
        while (changed) {
            RemoveSteps();
            // A bitwise | so that SimplifySteps runs even when SimplifyStart changed something.
            // Only simplification results decide whether to loop, and each loop removes steps
            // again first.
            changed = SimplifyStart() | SimplifySteps();
        }
        *replays = m_replays;
        return m_best;
    }

private:
    // Keeps the candidate when it still fails.
    bool Try(const Sequence& candidate)
    {
        ++m_replays;
        if (m_replay(candidate).empty())
            return false;
        m_best = candidate;
        return true;
    }

    // Delta debugging: drop ever smaller chunks of steps while the rest still fails.
    void RemoveSteps()
    {
        // With 8 steps, the first round tries dropping steps [0,4) and then [4,8). If both still
        // pass, it tries four chunks of 2, and so on. A success lowers the chunk count by one, but
        // never below 2. The loop stops once single steps have all been tried and none could go.
        size_t chunks = 2;
        while (!m_best.steps.empty()) {
            const size_t size = m_best.steps.size();
            chunks = std::min(chunks, size);
            bool removed = false;
            for (size_t i = 0; i < chunks && !removed; ++i) {
                const size_t begin = size * i / chunks;
                const size_t end = size * (i + 1) / chunks;
                Sequence candidate = m_best;
                candidate.steps.erase(candidate.steps.begin() + static_cast<std::ptrdiff_t>(begin),
                                      candidate.steps.begin() + static_cast<std::ptrdiff_t>(end));
                removed = Try(candidate);
            }
            if (removed)
                chunks = std::max<size_t>(chunks - 1, 2);
            else if (chunks >= size)
                break;
            else
                chunks = std::min(chunks * 2, size);
        }
    }

    bool SimplifyStart()
    {
        bool changed = false;
        if (m_best.start.defaultFile.exists) {
            Sequence candidate = m_best;
            candidate.start.defaultFile = FileContent();
            changed |= Try(candidate);
        }
        // Goes backwards because a kept removal shrinks m_best. Indices below i then still point
        // at untried pads.
        for (size_t i = m_best.start.pads.size(); i-- > 0;) {
            Sequence candidate = m_best;
            std::vector<PadSetup>& pads = candidate.start.pads;
            pads.erase(pads.begin() + static_cast<std::ptrdiff_t>(i));
            changed |= Try(candidate);
        }
        // A pad plugged in later can be there from the start instead, which often makes
        // the steps that reached it (a switch, a file naming it) unneeded.
        for (size_t i = 0; i < m_best.steps.size(); ++i) {
            if (m_best.steps[i].kind != StepKind::AttachPad)
                continue;
            Sequence candidate = m_best;
            candidate.start.pads.push_back(candidate.steps[i].setup);
            candidate.steps.erase(candidate.steps.begin() + static_cast<std::ptrdiff_t>(i));
            if (Try(candidate)) {
                changed = true;
                // The erase moved the next step into index i, so it is tried again. At i = 0 the
                // unsigned wrap of --i is undone by the loop's ++i.
                --i;
            }
        }
        changed |= SimplifyFile([](Sequence& sequence) -> FileContent* {
            return sequence.start.defaultFile.exists ? &sequence.start.defaultFile : nullptr;
        });
        return changed;
    }

    bool SimplifySteps()
    {
        bool changed = false;
        for (size_t i = 0; i < m_best.steps.size(); ++i) {
            // A copy, because a kept candidate replaces m_best inside this loop.
            const Step step = m_best.steps[i];
            // One button at a time instead of several.
            if (__builtin_popcount(step.buttons) > 1) {
                // Tries each set bit alone and keeps the first single button that still fails.
                for (int button = 0; button < 32; ++button) {
                    if (!(step.buttons & (1u << button)))
                        continue;
                    Sequence candidate = m_best;
                    candidate.steps[i].buttons = 1u << button;
                    if (Try(candidate)) {
                        changed = true;
                        break;
                    }
                }
            }
            // HatFlicker steps keep their cycle count. Every other step tries zero cycles.
            if (step.cycles > 0 && step.kind != StepKind::HatFlicker) {
                Sequence candidate = m_best;
                candidate.steps[i].cycles = 0;
                changed |= Try(candidate);
            }
            if (step.kind == StepKind::LoadFile && step.file.exists)
                changed |= SimplifyFile(
                    [i](Sequence& sequence) { return &sequence.steps[i].file; });
        }
        return changed;
    }

    // Each mapping of the file set to none, and the pointer settings dropped, where the
    // sequence still fails without them.
    template <typename FileOf>
    bool SimplifyFile(FileOf fileOf)
    {
        bool changed = false;
        // fileOf returns null when there is no file, such as a start without a default file.
        if (!fileOf(m_best))
            return false;
        for (int slot = 0; slot < 24; ++slot) {
            Sequence candidate = m_best;
            FileContent& file = *fileOf(candidate);
            // Slots 0 to 15 are buttons and 16 to 23 are hats, so slot 18 is hats[2]. Mappings
            // that are already none are skipped.
            Mapping& mapping = slot < 16 ? file.buttons[slot] : file.hats[slot - 16];
            if (mapping.type == MAPPING_NONE && mapping.code == 0)
                continue;
            mapping = Mapping{MAPPING_NONE, 0};
            changed |= Try(candidate);
        }
        // Read from m_best again, because mapping changes above may have replaced it.
        if (fileOf(m_best)->pointer) {
            Sequence candidate = m_best;
            fileOf(candidate)->pointer = false;
            changed |= Try(candidate);
        }
        return changed;
    }

    Sequence m_best;
    const Replay& m_replay;
    int m_replays = 0;
};

}  // namespace

Sequence Shrink(const Sequence& failing, const Replay& replay, int* replays)
{
    return Shrinker(failing, replay).Run(replays);
}
