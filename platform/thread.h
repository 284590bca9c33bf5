#pragma once
// Scheduling priority of the calling thread.

#include "platform/win_types.h"

#define THREAD_PRIORITY_NORMAL 0
#define THREAD_PRIORITY_ABOVE_NORMAL 1

// A pseudo handle that stands for the calling thread.
HANDLE GetCurrentThread();
// Best effort: raising the priority may need rights the process lacks; FALSE then.
BOOL SetThreadPriority(HANDLE thread, int priority);

struct ThreadService {
    virtual ~ThreadService() = default;
    virtual HANDLE GetCurrentThread() = 0;
    virtual BOOL SetThreadPriority(HANDLE thread, int priority) = 0;
};

ThreadService& CurrentThreadService();
void SetThreadService(ThreadService* service);
