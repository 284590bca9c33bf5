#pragma once
// The vocabulary of the session test: one user or device action on the main dialog, the
// pads and mapping file a dialog starts with, and their readable descriptions.

#include <cstdint>
#include <string>
#include <vector>

#include "mapper/mapper_dialog.h"
#include "tests/support/virtual_joystick.h"

enum class StepKind {
    PressButtons,    // buttons of a pad go down, several at once
    ReleaseButtons,  // and up
    HatTo,           // the hat to any direction
    HatRoll,         // the hat straight to a neighbour of its direction
    HatCentre,
    HatFlicker,      // direction and centre in turn, one poll cycle each
    AxisMove,
    Poll,            // one poll cycle
    Idle,            // the idle step: posted events, then deferred deletions
    MappingEvent,    // one of the three result events, processed at once or posted
    CaptureAnswer,   // the key-capture dialog's answer path: polls while it is open, its
                     // posted result events, the idle step that deletes it
    CaptureDialog,   // the real key-capture dialog, opened by its mapping button
    LoadFile,
    Switch,          // "&Switch joystick"
    Unplug,
    Replug,          // an unplugged pad plugged in again
    AttachPad,       // one more pad plugged in
    Close,           // "&Close" or the close box, polls until the idle step deletes it
};

// The three result events of the key-capture dialog.
enum class Answer { Key, MouseButton, Clear };

// How the key-capture dialog is answered.
enum class CaptureAnswerKind { Key, Left, Middle, Right, Cancel, TimeOut, KeyAndTimeOut };

// A mapping file as the test writes it: only what it holds, or no file at all.
struct FileContent {
    bool exists = false;
    std::string joystick;
    Mapping buttons[16] = {};
    Mapping hats[8] = {};
    // Pointer settings, written when set: both axes controlled, X absolute or not.
    bool pointer = false;
    int absoluteX = 0;
};

// A pad, by the number the test gave it when it was first plugged in.
struct PadSetup {
    int number;
    VirtualJoystick::Spec spec;
};

struct Step {
    Step() = default;
    explicit Step(StepKind stepKind) : kind(stepKind) {}

    StepKind kind = StepKind::Poll;
    int pad = 0;
    uint32_t buttons = 0;
    int direction = -1;
    int cycles = 0;
    int axis = 0;
    int position = 0;
    // MappingEvent: the event, the mapping button's id, the code, posted or processed.
    Answer answer = Answer::Key;
    int targetId = 0;
    int32_t code = 0;
    bool posted = false;
    // MappingEvent, CaptureAnswer, CaptureDialog: the target's input was held down when
    // the step was made (for the counts only).
    bool whileHeld = false;
    CaptureAnswerKind capture = CaptureAnswerKind::Key;
    // LoadFile: the file and which kind of load it is (for the counts and the text).
    FileContent file;
    int fileVariant = 0;  // 0 other mappings, 1 another joystick name, 2 missing file
    // AttachPad.
    PadSetup setup{};
    // Close: the close box rather than the "&Close" button.
    bool closeBox = false;
};

// What a dialog starts with: the pads its first joystick search finds, and "default.kbm".
struct Start {
    std::vector<PadSetup> pads;
    FileContent defaultFile;
};

// A readable line for the step, the start, a mapping.
std::string Describe(const Step& step);
std::string Describe(const Start& start);
std::string DescribeMapping(const Mapping& mapping);
std::string DescribeSlot(int id);

// The kinds of step that the counts tell apart; every one of them must be reached.
std::vector<std::string> StepLabels(const Step& step);
const std::vector<std::string>& AllStepLabels();

// The text of a mapping file.
std::string FileText(const FileContent& file);
