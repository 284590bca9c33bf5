#pragma once
// One fixture for tests of the main dialog and its mapping engine: the recording platform
// backend, SDL virtual pads seen through the program's own Joystick, and a fresh current
// directory, so that "default.kbm" is each test's own.
//
//     class MyTest : public MapperFixture {};
//     TEST_F(MyTest, ...) {
//         VirtualJoystick& pad = AttachPad();   // before OpenDialog: the dialog finds it
//         MapperDialog& dialog = OpenDialog();
//         dialog.SetMapping(ID_BUTTON_MAP, MAPPING_KEY, 0x1e);
//         pad.SetButton(0, true);
//         EXPECT_EQ(Events({{1, 0x1e, 1}}), CycleBatch());
//     }
//
// What reached the platform layer is read back from the SendInput records as input events
// ({type, a, b} as the poll cycle queued them). The recording pointer sits at (-1, -1) on
// a screen 65536 pixels wide and high, so a coordinate of an absolute move that the mapper
// left at -1 ("keep the pointer's coordinate") comes back as -1 after injection's fill.

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>
#include <wx/bitmap.h>
#include <wx/weakref.h>

#include "mapper/mapper_dialog.h"
#include "platform/test/test_platform.h"
#include "sysinput/input_event.h"
#include "tests/support/virtual_joystick.h"

class wxStaticBitmap;

bool operator==(const InputEvent& a, const InputEvent& b);
inline bool operator!=(const InputEvent& a, const InputEvent& b) { return !(a == b); }
void PrintTo(const InputEvent& event, std::ostream* out);
bool operator==(const Mapping& a, const Mapping& b);
inline bool operator!=(const Mapping& a, const Mapping& b) { return !(a == b); }
void PrintTo(const Mapping& mapping, std::ostream* out);

using Events = std::vector<InputEvent>;
using Batches = std::vector<Events>;

// The input event that one SendInput record stands for.
InputEvent DecodeInput(const INPUT& record);

// Whether two bitmaps hold the same pixels and mask.
bool SameImage(const wxBitmap& a, const wxBitmap& b);
// Which HatLampBitmaps image the lamp shows (0..9), -1 for none of them.
int HatLampImage(const wxStaticBitmap* lamp);
// 1 when the button lamp shows ButtonLampOnBitmaps(button), 0 for ButtonLampOffBitmaps,
// -1 for anything else.
int ButtonLampState(const wxStaticBitmap* lamp, int button);

class MapperFixture : public testing::Test {
protected:
    MapperFixture();
    ~MapperFixture() override;

    // Attaches a virtual pad. Pads attached before OpenDialog are the ones its first
    // joystick search finds, in the order attached.
    VirtualJoystick& AttachPad(const VirtualJoystick::Spec& spec = VirtualJoystick::Spec());
    VirtualJoystick& Pad(int index) { return *m_pads.at(index); }
    // Unplugs and forgets every pad.
    void RemovePads() { m_pads.clear(); }

    // Builds the main dialog, not shown; the platform's call log starts empty after it.
    MapperDialog& OpenDialog();
    MapperDialog& Dialog() { return *m_dialog; }
    bool DialogExists() const { return m_dialog != nullptr; }
    // Runs the dialog's destructor now, as the idle step after a close request does.
    void DestroyDialog();
    // Handles the posted events, then the idle step (which deletes destroyed windows).
    void RunIdle();

    // One poll cycle as the joystick's capture runs it (Joystick::Notify), or a bare Poll
    // while no joystick is open. Gives every batch sent meanwhile, one per SendInput call.
    Batches Cycle();
    // One cycle that must send exactly one batch: that batch.
    Events CycleBatch();
    // Every batch sent since the dialog was opened or ClearSent was called.
    Batches Sent() const;
    void ClearSent() { m_platform.ClearCalls(); }

    // The text the "Joystick" box shows.
    std::string JoystickBoxLabel() const;
    // The current directory of the test, a fresh one removed afterwards.
    const std::string& WorkDirectory() const { return m_workDirectory; }

    TestPlatform m_platform;

private:
    std::vector<std::unique_ptr<VirtualJoystick>> m_pads;
    // Weak, since the idle step may delete the dialog.
    wxWeakRef<MapperDialog> m_dialog;
    std::string m_previousDirectory;
    std::string m_workDirectory;
};
