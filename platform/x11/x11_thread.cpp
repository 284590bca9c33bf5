// Thread priority as the thread's nice value.

#include <algorithm>
#include <cstdint>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/x11/x11_services.h"

namespace {

// The pseudo handle of the calling thread, whichever that is.
HANDLE CurrentThreadHandle() { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-2)); }

class X11Thread final : public ThreadService {
public:
    HANDLE GetCurrentThread() override { return CurrentThreadHandle(); }

    // One priority step is five nice levels; a lower nice value is a higher priority.
    // Raising it needs a right that a desktop process usually lacks: FALSE then.
    BOOL SetThreadPriority(HANDLE thread, int priority) override
    {
        if (thread != CurrentThreadHandle())
            return FALSE;
        const int nice = std::clamp(-5 * std::clamp(priority, -4, 4), -20, 19);
        return setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), nice) == 0 ? TRUE : FALSE;
    }
};

}  // namespace

ThreadService& X11ThreadService()
{
    static X11Thread s_service;
    return s_service;
}
