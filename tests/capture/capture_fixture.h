#pragma once
// Tests of the key-capture dialog, opened from the main dialog of MapperFixture (whose
// recording platform holds the keys that SysInputReadKey reads).

#include <string>

#include "mapper/key_capture_dialog.h"
#include "tests/support/mapper_fixture.h"
#include "tests/support/ui_script.h"

// The capture dialog that exists now, or null.
KeyCaptureDialog* CaptureDialog();
// Deletes whatever capture dialog is still there: the rescue of a stuck script.
void CloseCaptureDialog();
// What the countdown text says.
std::string CountdownText();
// A click on a button of any dialog, as the button reports it.
void ClickButton(int id);

class CaptureFixture : public MapperFixture {
protected:
    ~CaptureFixture() override;

    // A capture dialog built the way a mapping button builds it, not shown, so that a
    // test can hand it events one by one.
    KeyCaptureDialog* MakeCaptureDialog(int targetId);
    // A click on the mapping button: the modal show, with the script running inside it.
    void ClickMapButton(int id, UiScript& script);

    std::string Label(int id);
    // The stop watch stands still at t milliseconds, and the timer ticks once.
    static void TickAt(KeyCaptureDialog* dialog, long t);
};
