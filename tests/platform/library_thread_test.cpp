// The library lookup, the debug output and the thread priority of the X11 backend.

#include <cerrno>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/debug_output.h"
#include "platform/injection.h"
#include "platform/library.h"
#include "platform/thread.h"

namespace {

// Each spelling must load, so the name match ignores case, and the looked-up SendInput must be the
// address of the process's own SendInput.
TEST(Library, User32ExportsTheDispatchingSendInput)
{
    for (const char* name : {"USER32.DLL", "user32.dll", "User32.Dll"}) {
        HMODULE user32 = LoadLibraryA(name);
        ASSERT_NE(nullptr, user32) << name;
        EXPECT_EQ(reinterpret_cast<FARPROC>(&::SendInput), GetProcAddress(user32, "SendInput"));
        EXPECT_TRUE(FreeLibrary(user32));
    }
}

// Only the exact module name with its extension loads; other modules, the bare name and a null
// name give nullptr, as do wrong export names and null arguments.
TEST(Library, NothingElse)
{
    EXPECT_EQ(nullptr, LoadLibraryA("KERNEL32.DLL"));
    EXPECT_EQ(nullptr, LoadLibraryA("USER32"));
    EXPECT_EQ(nullptr, LoadLibraryA(nullptr));
    HMODULE user32 = LoadLibraryA("USER32.DLL");
    EXPECT_EQ(nullptr, GetProcAddress(user32, "sendinput"));  // exports are case-sensitive
    EXPECT_EQ(nullptr, GetProcAddress(user32, "SendInputA"));
    EXPECT_EQ(nullptr, GetProcAddress(user32, nullptr));
    EXPECT_EQ(nullptr, GetProcAddress(nullptr, "SendInput"));
    EXPECT_FALSE(FreeLibrary(nullptr));
}

TEST(DebugOutput, GoesToStandardError)
{
    testing::internal::CaptureStderr();
    OutputDebugStringA("TarnelHelper: RegisterClass() failed\n");
    // A null string writes nothing, so the capture holds only the first line.
    OutputDebugStringA(nullptr);
    EXPECT_EQ("TarnelHelper: RegisterClass() failed\n", testing::internal::GetCapturedStderr());
}

int CurrentNice()
{
    // getpriority can return -1 as a real nice value, so errno is cleared beforehand.
    errno = 0;
    return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
}

TEST(ThreadPriority, BestEffort)
{
    const int before = CurrentNice();
    // A lower nice value means a higher priority, so a successful raise must lower it.
    const BOOL raised = SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL);
    // Raising needs a right that the process may lack; then nothing changes.
    if (raised)
        EXPECT_LT(CurrentNice(), before);
    else
        EXPECT_EQ(before, CurrentNice());
    EXPECT_FALSE(SetThreadPriority(nullptr, THREAD_PRIORITY_NORMAL));
    if (raised) {
        EXPECT_TRUE(SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_NORMAL));
        // Normal priority is expected to map back to nice 0.
        EXPECT_EQ(0, CurrentNice());
    }
}

}  // namespace
