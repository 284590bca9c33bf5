// "Save config" and "Load config" through the real file dialogs, typed into with XTest.

#include <X11/keysym.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

#include "mapper/ids.h"
#include "tests/files/file_text.h"
#include "tests/support/mapper_fixture.h"
#include "tests/support/ui_script.h"
#include "tests/support/x_top_windows.h"

namespace {

// Drives the real modal file dialogs with X key events from a UiScript that runs while the handler
// blocks. Escape is handed to each script as its rescue action. Save and Load fail the test if the
// script reports that it had to use it.
class FileDialogTest : public MapperFixture {
protected:
    // Closes every dialog that is still up, topmost first.
    static void Escape()
    {
        const std::vector<XTopWindow> windows = XTopWindows();
        if (windows.empty())
            return;
        // The last window in the list is taken as the topmost one.
        XFocus(windows.back().window);
        XTypeKey(XK_Escape);
    }

    // Waits for the topmost window with this title other than the one to skip, gives it
    // the focus and remembers it.
    static UiScript::Step FocusWindow(const std::string& title, std::shared_ptr<XTopWindow> found,
                                      std::shared_ptr<XTopWindow> skip = nullptr)
    {
        // A step that returns false is tried again. The shared pointer lets later steps read the
        // window found here.
        return [=] {
            XTopWindow window;
            // The skip lets a second window with the same title, such as the overwrite question,
            // be told apart from the file dialog.
            if (!FindXTopWindow(title, &window) || (skip && window.window == skip->window))
                return false;
            XFocus(window.window);
            // Focus may not have arrived yet, so the step waits and retries rather than typing
            // into another window.
            if (XFocusedTopWindow() != window.window)
                return false;
            *found = window;
            return true;
        };
    }

    static UiScript::Step Type(const std::string& text)
    {
        return [text] {
            XTypeText(text);
            return true;
        };
    }

    static UiScript::Step Key(unsigned long keysym)
    {
        return [keysym] {
            XTypeKey(keysym);
            return true;
        };
    }

    // Presses the key until the window is gone. The file dialog may take a key that
    // comes too soon after typing for nothing while it is still busy with the name.
    static UiScript::Step KeyUntilGone(unsigned long keysym, std::shared_ptr<XTopWindow> window)
    {
        // The tick count is shared by every copy of the step. The key is sent on the first try and
        // then on every 25th: ticks 0, 25, 50 and so on.
        auto ticks = std::make_shared<int>(0);
        return [=] {
            bool shown = false;
            for (const XTopWindow& top : XTopWindows())
                shown = shown || top.window == window->window;
            if (!shown)
                return true;
            if ((*ticks)++ % 25 == 0)
                XTypeKey(keysym);
            return false;
        };
    }

    void Save(UiScript& script)
    {
        wxCommandEvent click(wxEVT_BUTTON, ID_SAVE_CONFIG);
        // The script must run before the handler is called, because OnSaveConfig does not return
        // until the file dialog closes.
        script.Start();
        Dialog().OnSaveConfig(click);
        script.Stop();
        EXPECT_FALSE(script.Rescued());
    }

    void Load(UiScript& script)
    {
        wxCommandEvent click(wxEVT_BUTTON, ID_LOAD_CONFIG);
        script.Start();
        Dialog().OnLoadConfig(click);
        script.Stop();
        EXPECT_FALSE(script.Rescued());
    }
};

// A name typed without an extension must produce "mymap.kbm" holding the dialog's state, no file
// named "mymap", and an unchanged working directory.
TEST_F(FileDialogTest, ANameTypedWithoutExtensionIsSavedAsKbmInTheCurrentDirectory)
{
    AttachPad();
    MapperDialog& dialog = OpenDialog();
    dialog.SetMapping(ID_BUTTON_MAP + 2, MAPPING_KEY, 0x2c);
    const std::filesystem::path directory = std::filesystem::current_path();

    auto window = std::make_shared<XTopWindow>();
    UiScript script(Escape);
    script.Then(FocusWindow("Save to file", window)).Then(Type("mymap")).Then(KeyUntilGone(XK_Return, window));
    Save(script);

    EXPECT_EQ(CrLf(StateLines(dialog)), ReadFileBytes("mymap.kbm"));
    EXPECT_FALSE(std::filesystem::exists("mymap"));
    EXPECT_EQ(directory, std::filesystem::current_path());
}

TEST_F(FileDialogTest, ReplacingAFileThroughTheCompletedNameIsAskedFirst)
{
    AttachPad();
    MapperDialog& dialog = OpenDialog();
    // The file gets an old modification time, so a refused replace can be told from a rewrite.
    WriteFileBytes("mymap.kbm", "mousexspeed=3\r\n");
    SetOldModificationTime("mymap.kbm");
    const long long old = ModificationTime("mymap.kbm");

    // "No" (the default) goes back to the file dialog, which is then cancelled.
    auto fileDialog = std::make_shared<XTopWindow>();
    auto question = std::make_shared<XTopWindow>();
    UiScript refuse(Escape);
    // The question also carries the title "Save to file". It is found by skipping the file dialog,
    // and the file dialog is found again by skipping the question.
    refuse.Then(FocusWindow("Save to file", fileDialog))
        .Then(Type("mymap"))
        .Then(KeyUntilGone(XK_Return, fileDialog))
        .Then(FocusWindow("Save to file", question, fileDialog))
        .Then(KeyUntilGone(XK_Return, question))
        .Then(FocusWindow("Save to file", fileDialog, question))
        .Then(KeyUntilGone(XK_Escape, fileDialog));
    Save(refuse);
    EXPECT_EQ(old, ModificationTime("mymap.kbm"));

    // "Yes" replaces it.
    UiScript accept(Escape);
    accept.Then(FocusWindow("Save to file", fileDialog))
        .Then(Type("mymap"))
        .Then(KeyUntilGone(XK_Return, fileDialog))
        .Then(FocusWindow("Save to file", question, fileDialog))
        .Then(Key(XK_Right))
        .Then(KeyUntilGone(XK_Return, question));
    Save(accept);
    // The key the file held keeps its line.
    Lines expected = {"mousexspeed=40"};
    for (const std::string& line : StateLines(dialog))
        if (line != "mousexspeed=40")
            expected.push_back(line);
    EXPECT_EQ(CrLf(expected), ReadFileBytes("mymap.kbm"));
}

// "buttonmap4type=2" and "buttonmap4code=2" must load as a right mouse button in slot 4. Loading
// must also leave the working directory unchanged.
TEST_F(FileDialogTest, TheLoadDialogLoadsTheChosenFile)
{
    AttachPad();
    MapperDialog& dialog = OpenDialog();
    WriteFileBytes("saved.kbm", "buttonmap4type=2\r\nbuttonmap4code=2\r\n");
    const std::filesystem::path directory = std::filesystem::current_path();

    auto window = std::make_shared<XTopWindow>();
    UiScript script(Escape);
    script.Then(FocusWindow("Load from file", window))
        .Then(Type("saved.kbm"))
        .Then(KeyUntilGone(XK_Return, window));
    Load(script);

    EXPECT_EQ(MAPPING_MOUSE_BUTTON, dialog.m_buttonMap[4].type);
    EXPECT_EQ(MOUSE_BUTTON_RIGHT, dialog.m_buttonMap[4].code);
    EXPECT_EQ(directory, std::filesystem::current_path());
}

// Without a joystick the save dialog still opens and accepts a name, but neither "nojoy.kbm" nor
// "nojoy" may appear.
TEST_F(FileDialogTest, WithoutAJoystickTheSaveDialogShowsAndNothingIsWritten)
{
    OpenDialog();
    auto window = std::make_shared<XTopWindow>();
    UiScript script(Escape);
    script.Then(FocusWindow("Save to file", window)).Then(Type("nojoy")).Then(KeyUntilGone(XK_Return, window));
    Save(script);
    EXPECT_FALSE(std::filesystem::exists("nojoy.kbm"));
    EXPECT_FALSE(std::filesystem::exists("nojoy"));
}

}  // namespace
