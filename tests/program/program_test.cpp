// The real tarnel binary, as the user meets it on the X server: its dialog "Vendrel" opens
// at (50, 50) and cannot be resized, and "&Close" and the close box end the process with
// exit code 0. Without a window manager (the test's display) and under openbox on an X
// server of the test's own.

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Xlib's macros clash with other headers, so it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto c_timeout = std::chrono::seconds(30);

// Waits, checking every few milliseconds, until the condition holds or the time is up.
template <typename Condition>
bool WaitFor(Condition condition)
{
    const auto end = Clock::now() + c_timeout;
    while (!condition()) {
        if (Clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// A child process of the test's own, started with the given display and directory.
class Process {
public:
    Process(const std::vector<std::string>& argv, const std::string& display,
            const std::string& directory = std::string())
    {
        m_pid = fork();
        if (m_pid == 0) {
            if (!directory.empty() && chdir(directory.c_str()) != 0)
                _exit(126);
            setenv("DISPLAY", display.c_str(), 1);
            setenv("NO_AT_BRIDGE", "1", 1);
            std::vector<char*> args;
            for (const std::string& arg : argv)
                args.push_back(const_cast<char*>(arg.c_str()));
            args.push_back(nullptr);
            execvp(args[0], args.data());
            _exit(127);
        }
    }
    ~Process()
    {
        if (m_pid > 0 && !m_exited) {
            kill(m_pid, SIGTERM);
            int status;
            waitpid(m_pid, &status, 0);
        }
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // The exit status once the process has ended within the time-out; -1 if it has not.
    int WaitForExit()
    {
        int status = 0;
        const bool ended = WaitFor([&] {
            const pid_t result = waitpid(m_pid, &status, WNOHANG);
            return result == m_pid || (result < 0 && errno != EINTR);
        });
        if (!ended)
            return -1;
        m_exited = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    bool Running()
    {
        int status;
        return !m_exited && waitpid(m_pid, &status, WNOHANG) == 0;
    }

private:
    pid_t m_pid = -1;
    bool m_exited = false;
};

// An X server of the test's own, with openbox managing its windows.
class PrivateServer {
public:
    PrivateServer()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        m_server = fork();
        if (m_server == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The server writes its display number and a newline once it listens. A signal
        // (the toolkit's child watch) may interrupt the wait: closing the pipe early would
        // make the server give up.
        char number[16] = {};
        size_t length = 0;
        while (length < sizeof number - 1 && !std::memchr(number, '\n', length)) {
            const ssize_t got = read(fds[0], number + length, sizeof number - 1 - length);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            length += static_cast<size_t>(got);
        }
        close(fds[0]);
        if (length == 0)
            return;
        m_display = ":" + std::to_string(std::atoi(number));
        m_manager = std::make_unique<Process>(std::vector<std::string>{"openbox"}, m_display);
    }
    ~PrivateServer()
    {
        m_manager.reset();
        if (m_server > 0) {
            kill(m_server, SIGTERM);
            int status;
            waitpid(m_server, &status, 0);
        }
    }

    const std::string& DisplayName() const { return m_display; }

private:
    pid_t m_server = -1;
    std::string m_display;
    std::unique_ptr<Process> m_manager;
};

std::string WindowName(Display* display, Window window)
{
    char* name = nullptr;
    if (!XFetchName(display, window, &name) || !name)
        return std::string();
    std::string text = name;
    XFree(name);
    return text;
}

// The viewable window named so, anywhere in the tree; 0 when there is none.
Window FindWindow(Display* display, Window parent, const std::string& name)
{
    Window root, up;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable && WindowName(display, children[i]) == name)
            found = children[i];
        else
            found = FindWindow(display, children[i], name);
    }
    if (children)
        XFree(children);
    return found;
}

// The window that is the root's child holding this one: the window manager's frame, or
// the window itself without a manager.
Window TopFrame(Display* display, Window window)
{
    for (;;) {
        Window root, parent;
        Window* children = nullptr;
        unsigned count = 0;
        XQueryTree(display, window, &root, &parent, &children, &count);
        if (children)
            XFree(children);
        if (parent == root)
            return window;
        window = parent;
    }
}

std::pair<int, int> RootPosition(Display* display, Window window)
{
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {x, y};
}

bool ManagerRunning(Display* display)
{
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                          XA_WINDOW, &type, &format, &items, &after, &data) == Success &&
                       items == 1;
    if (data)
        XFree(data);
    return found;
}

class Program : public testing::Test {
protected:
    Program()
    {
        char pattern[] = "/tmp/tarnel-program-XXXXXX";
        if (mkdtemp(pattern))
            m_directory = pattern;
    }
    ~Program() override
    {
        // Before the private server goes, or Xlib ends the test on the broken connection.
        if (m_display)
            XCloseDisplay(m_display);
        m_process.reset();
        m_server.reset();
        std::filesystem::remove_all(m_directory);
    }

    // Starts an X server of the test's own with openbox on it; its display name.
    std::string StartManagedServer()
    {
        m_server = std::make_unique<PrivateServer>();
        if (m_server->DisplayName().empty())
            return std::string();
        Display* display = XOpenDisplay(m_server->DisplayName().c_str());
        if (!display)
            return std::string();
        const bool managed = WaitFor([&] { return ManagerRunning(display); });
        XCloseDisplay(display);
        return managed ? m_server->DisplayName() : std::string();
    }

    // Starts the program on the display and waits for its dialog. Its failures are fatal
    // to the test, so every caller wraps it in ASSERT_NO_FATAL_FAILURE: the steps after it
    // need the display and the process.
    void Start(const std::string& displayName)
    {
        const char* binary = std::getenv("TARNEL_BINARY");
        ASSERT_NE(nullptr, binary) << "ctest sets TARNEL_BINARY";
        m_display = XOpenDisplay(displayName.c_str());
        ASSERT_NE(nullptr, m_display);
        m_process = std::make_unique<Process>(std::vector<std::string>{binary}, displayName, m_directory);
        ASSERT_TRUE(WaitFor([&] {
            m_window = FindWindow(m_display, DefaultRootWindow(m_display), "Vendrel");
            return m_window != 0;
        })) << "no window \"Vendrel\" appeared";
    }

    void ExpectPlacedAndFixed()
    {
        EXPECT_EQ((std::pair<int, int>(50, 50)), RootPosition(m_display, TopFrame(m_display, m_window)));
        // Right after the dialog is mapped, the "Joystick" box's top border grows by a few
        // pixels once GTK has realized it, and the toolkit gives the window its new size,
        // hints first, size after: the checks take the hints and the size that were read
        // together, once they agree.
        XSizeHints hints;
        long supplied = 0;
        XWindowAttributes attributes;
        EXPECT_TRUE(WaitFor([&] {
            return XGetWMNormalHints(m_display, m_window, &hints, &supplied) &&
                   XGetWindowAttributes(m_display, m_window, &attributes) &&
                   attributes.width == hints.min_width && attributes.height == hints.min_height;
        })) << "the window's size never met its size hints";
        ASSERT_TRUE((hints.flags & PMinSize) && (hints.flags & PMaxSize));
        EXPECT_EQ(hints.min_width, hints.max_width);
        EXPECT_EQ(hints.min_height, hints.max_height);
        EXPECT_EQ(hints.min_width, attributes.width);
        EXPECT_EQ(hints.min_height, attributes.height);
    }

    // The close box, as a window manager asks for it.
    void SendCloseRequest()
    {
        XEvent event = {};
        event.xclient.type = ClientMessage;
        event.xclient.window = m_window;
        event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_display, m_window, False, NoEventMask, &event);
        XFlush(m_display);
    }

    // Alt+C, the mnemonic of "&Close", typed into the focused dialog.
    void PressCloseButton()
    {
        XSetInputFocus(m_display, m_window, RevertToParent, CurrentTime);
        XSync(m_display, False);
        const KeyCode alt = XKeysymToKeycode(m_display, XK_Alt_L);
        const KeyCode c = XKeysymToKeycode(m_display, XK_c);
        XTestFakeKeyEvent(m_display, alt, True, CurrentTime);
        XTestFakeKeyEvent(m_display, c, True, CurrentTime);
        XTestFakeKeyEvent(m_display, c, False, CurrentTime);
        XTestFakeKeyEvent(m_display, alt, False, CurrentTime);
        XSync(m_display, False);
    }

    std::string m_directory;
    Display* m_display = nullptr;
    Window m_window = 0;
    std::unique_ptr<PrivateServer> m_server;
    std::unique_ptr<Process> m_process;
};

std::string TestDisplay()
{
    const char* name = std::getenv("DISPLAY");
    return name ? name : "";
}

TEST_F(Program, OpensVendrelAtItsPlaceAndCloseEndsIt)
{
    ASSERT_NO_FATAL_FAILURE(Start(TestDisplay()));
    ExpectPlacedAndFixed();
    PressCloseButton();
    EXPECT_EQ(0, m_process->WaitForExit());
    // No joystick here, so nothing was saved.
    EXPECT_FALSE(std::filesystem::exists(m_directory + "/default.kbm"));
}

TEST_F(Program, TheCloseBoxEndsIt)
{
    ASSERT_NO_FATAL_FAILURE(Start(TestDisplay()));
    SendCloseRequest();
    EXPECT_EQ(0, m_process->WaitForExit());
}

TEST_F(Program, UnderAWindowManager)
{
    const std::string display = StartManagedServer();
    ASSERT_FALSE(display.empty()) << "Xvfb with openbox did not start";
    ASSERT_NO_FATAL_FAILURE(Start(display));
    ExpectPlacedAndFixed();
    PressCloseButton();
    EXPECT_EQ(0, m_process->WaitForExit());
}

TEST_F(Program, TheCloseBoxUnderAWindowManager)
{
    const std::string display = StartManagedServer();
    ASSERT_FALSE(display.empty()) << "Xvfb with openbox did not start";
    ASSERT_NO_FATAL_FAILURE(Start(display));
    SendCloseRequest();
    EXPECT_EQ(0, m_process->WaitForExit());
}

}  // namespace
