// The key-message hook, with real key presses from XTest into a focused dialog.

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "platform/message_hook.h"
#include "tests/platform/loop_wait.h"
#include "tests/support/x_client.h"
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace {

struct Offered {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Consumes the key messages as the key-capture dialog does: all but the Alt ones.
bool Consumes(UINT message)
{
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR || message == WM_SYSCHAR;
}

class HookPanel : public wxPanel, public MessagePreprocessor {
public:
    HookPanel(wxWindow* parent, bool consume) : wxPanel(parent), m_consume(consume) {}
    bool MSWProcessMessage(WXMSG* msg) override
    {
        m_offered.push_back({msg->message, msg->wParam, msg->lParam});
        return m_consume && Consumes(msg->message);
    }
    std::vector<Offered> m_offered;

private:
    bool m_consume;
};

class HookDialog : public wxDialog, public MessagePreprocessor {
public:
    HookDialog(const wxString& title, bool consume, bool innerHook = false)
        : wxDialog(nullptr, wxID_ANY, title), m_consume(consume)
    {
        wxPanel* panel = innerHook ? m_inner = new HookPanel(this, true) : new wxPanel(this);
        m_first = new wxButton(panel, wxID_ANY, "First");
        m_second = new wxButton(panel, wxID_ANY, "Second");
        m_cancel = new wxButton(panel, wxID_CANCEL, "Cancel");
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        sizer->Add(m_first);
        sizer->Add(m_second);
        sizer->Add(m_cancel);
        panel->SetSizer(sizer);
        auto* top = new wxBoxSizer(wxVERTICAL);
        top->Add(panel);
        SetSizerAndFit(top);
        Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { m_clicked.push_back(event.GetId()); });
        Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { ++m_closes; });
    }

    bool MSWProcessMessage(WXMSG* msg) override
    {
        m_offered.push_back({msg->message, msg->wParam, msg->lParam});
        return m_consume && Consumes(msg->message);
    }

    std::vector<UINT> Messages() const
    {
        std::vector<UINT> messages;
        for (const Offered& offered : m_offered)
            messages.push_back(offered.message);
        return messages;
    }

    wxButton* m_first;
    wxButton* m_second;
    wxButton* m_cancel;
    HookPanel* m_inner = nullptr;
    std::vector<Offered> m_offered;
    std::vector<int> m_clicked;
    int m_closes = 0;

private:
    bool m_consume;
};

// The title of the window that holds the X input focus.
std::string FocusTitle()
{
    static Display* s_display = XOpenDisplay(nullptr);
    Window focus;
    int revert;
    XGetInputFocus(s_display, &focus, &revert);
    char* name = nullptr;
    std::string title;
    if (focus > PointerRoot && XFetchName(s_display, focus, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

class MessageHook : public testing::Test {
protected:
    static void SetUpTestSuite() { InstallMessageHook(); }

    void TearDown() override
    {
        if (m_dialog)
            m_dialog->Destroy();
    }

    // Shows the dialog with the keyboard focus on its first button. Without a window
    // manager a dialog gets the keyboard focus once it is raised.
    void Open(bool consume, bool innerHook = false)
    {
        const std::string title = std::string("hook ") +
                                  testing::UnitTest::GetInstance()->current_test_info()->name();
        m_dialog = new HookDialog(title, consume, innerHook);
        m_dialog->Show();
        m_dialog->Raise();
        m_dialog->m_first->SetFocus();
        ASSERT_TRUE(RunLoopUntil([this, title] {
            return FocusTitle() == title && wxWindow::FindFocus() == m_dialog->m_first;
        })) << "the dialog never got the keyboard focus";
    }

    // Presses and releases a key and waits until the dialog's hook was offered at least
    // count messages since the last Clear.
    void Press(KeySym keysym, size_t count)
    {
        const unsigned keycode = XKeycode(keysym);
        XTestKey(keycode, true);
        XTestKey(keycode, false);
        ASSERT_TRUE(RunLoopUntil([this, count] { return m_dialog->m_offered.size() >= count; }));
        // Whatever else the key press would do has been done by the next idle step.
        RunLoopUntil([] { return false; }, 50);
    }

    HookDialog* m_dialog = nullptr;
};

TEST_F(MessageHook, ConsumedKeysDoNothingToTheDialog)
{
    Open(true);
    Press(XK_Tab, 2);
    EXPECT_EQ(m_dialog->m_first, wxWindow::FindFocus());
    Press(XK_space, 4);
    Press(XK_Return, 6);
    Press(XK_Escape, 8);
    EXPECT_EQ(m_dialog->m_first, wxWindow::FindFocus());
    EXPECT_EQ(std::vector<int>(), m_dialog->m_clicked);
    EXPECT_EQ(0, m_dialog->m_closes);
    EXPECT_TRUE(m_dialog->IsShown());
    // Each press offered once as the key-down, each release as the key-up.
    EXPECT_EQ((std::vector<UINT>{WM_KEYDOWN, WM_KEYUP, WM_KEYDOWN, WM_KEYUP, WM_KEYDOWN, WM_KEYUP,
                                 WM_KEYDOWN, WM_KEYUP}),
              m_dialog->Messages());
}

TEST_F(MessageHook, KeysThatAreNotConsumedActAsUsual)
{
    Open(false);
    Press(XK_Tab, 2);
    EXPECT_EQ(m_dialog->m_second, wxWindow::FindFocus());
    m_dialog->m_offered.clear();
    Press(XK_space, 2);
    EXPECT_EQ(std::vector<int>{m_dialog->m_second->GetId()}, m_dialog->m_clicked);
    m_dialog->m_offered.clear();
    Press(XK_Escape, 2);
    EXPECT_EQ((std::vector<int>{m_dialog->m_second->GetId(), wxID_CANCEL}), m_dialog->m_clicked);
}

TEST_F(MessageHook, KeyDataAndCharacters)
{
    Open(false);
    Press(XK_a, 3);
    ASSERT_EQ((std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}), m_dialog->Messages());
    const std::vector<Offered>& offered = m_dialog->m_offered;
    EXPECT_EQ(static_cast<WPARAM>('A'), offered[0].wParam);
    EXPECT_EQ(0x1E0001, offered[0].lParam);  // scan code 0x1E, one repeat
    EXPECT_EQ(static_cast<WPARAM>('a'), offered[1].wParam);
    EXPECT_EQ(static_cast<WPARAM>('A'), offered[2].wParam);
    EXPECT_EQ(static_cast<LPARAM>(static_cast<int32_t>(0xC01E0001u)), offered[2].lParam);
}

TEST_F(MessageHook, AltGivesTheSystemMessages)
{
    Open(true);
    const unsigned alt = XKeycode(XK_Alt_L);
    XTestKey(alt, true);
    Press(XK_a, 3);
    XTestKey(alt, false);
    RunLoopUntil([this] { return m_dialog->m_offered.size() >= 4; });
    std::vector<UINT> forA;
    for (const Offered& offered : m_dialog->m_offered)
        if (offered.wParam == 'A')
            forA.push_back(offered.message);
    ASSERT_FALSE(forA.empty());
    EXPECT_EQ(static_cast<UINT>(WM_SYSKEYDOWN), forA.front());
    EXPECT_EQ(static_cast<UINT>(WM_SYSKEYUP), forA.back());
    for (const Offered& offered : m_dialog->m_offered)
        EXPECT_TRUE(offered.message >= WM_SYSKEYDOWN) << std::hex << offered.message;
}

TEST_F(MessageHook, NearestPreprocessorFirst)
{
    Open(false, true);
    Press(XK_Tab, 0);
    ASSERT_TRUE(RunLoopUntil([this] { return m_dialog->m_inner->m_offered.size() >= 2; }));
    // The panel consumed both: the dialog was never asked, and the focus stayed.
    EXPECT_EQ(std::vector<Offered>().size(), m_dialog->m_offered.size());
    EXPECT_EQ(m_dialog->m_first, wxWindow::FindFocus());
}

// A focused control that pre-processes messages itself, in a dialog that does too.
class FocusPanel : public wxPanel, public MessagePreprocessor {
public:
    explicit FocusPanel(wxWindow* parent) : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(100, 50)) {}
    bool MSWProcessMessage(WXMSG*) override
    {
        ++m_offered;
        return true;
    }
    int m_offered = 0;
};

TEST_F(MessageHook, NotOfferedForTheWindowItself)
{
    Open(false);
    auto* panel = new FocusPanel(m_dialog);
    m_dialog->GetSizer()->Add(panel);
    m_dialog->Fit();
    panel->SetFocus();
    ASSERT_TRUE(RunLoopUntil([panel] { return wxWindow::FindFocus() == panel; }));
    Press(XK_b, 3);
    // The panel's messages went to its ancestor only.
    EXPECT_EQ(0, panel->m_offered);
    EXPECT_EQ((std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}), m_dialog->Messages());
}

}  // namespace
