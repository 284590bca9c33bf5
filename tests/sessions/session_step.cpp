/*
 * Turns session test steps, starts and mappings into readable English lines for failure reports,
 * gives each step the labels its counts are kept under, and writes a mapping file's text. Describe
 * dispatches on the step kind and builds its line from small helpers for pads, directions, button
 * masks, mappings and mapping-button ids. StepLabels yields the labels for one step, and
 * AllStepLabels lists every label the counts must reach, so the two must build identical strings
 * for each kind. FileText writes key=value lines, each ending in CRLF.
 */
#include "tests/sessions/session_step.h"

#include <sstream>

#include "mapper/ids.h"
#include "sysinput/sysinput.h"

namespace {

// Names of the eight hat directions, indexed clockwise from up; Direction treats any index outside
// 0..7 as centre.
const char* const s_directions[8] = {"up",   "up-right",  "right", "down-right",
                                     "down", "down-left", "left",  "up-left"};

// Puts the sign before the 0x prefix instead of printing two's-complement digits, so -255 gives
// "-0xff" and 255 gives "0xff".
std::string Hex(long value)
{
    std::ostringstream text;
    if (value < 0)
        text << "-0x" << std::hex << -value;
    else
        text << "0x" << std::hex << value;
    return text.str();
}

// Any direction outside 0..7, such as the Step default of -1, reads as centre.
std::string Direction(int direction)
{
    return direction >= 0 && direction < 8 ? s_directions[direction] : "centre";
}

// Lists the set bits of a button mask as ascending comma-separated numbers: mask 0b1010 gives
// "1,3", and an empty mask gives an empty string.
std::string Buttons(uint32_t mask)
{
    std::string text;
    for (int button = 0; button < 32; ++button) {
        if (!(mask & (1u << button)))
            continue;
        // A comma goes only between numbers, never before the first.
        if (!text.empty())
            text += ",";
        text += std::to_string(button);
    }
    return text;
}

std::string Pad(int number) { return "pad #" + std::to_string(number); }

// One line for a pad: its test number, its quoted name, its product id in hex, then its axis,
// button and hat counts, with "hat" plural for any count but one, so zero hats reads "0 hats".
std::string DescribeSpec(const PadSetup& setup)
{
    const VirtualJoystick::Spec& spec = setup.spec;
    std::ostringstream text;
    text << Pad(setup.number) << " \"" << spec.name << "\" (product " << Hex(spec.product) << ", "
         << spec.axes << " axes, " << spec.buttons << " buttons, " << spec.hats << " hat"
         << (spec.hats == 1 ? "" : "s") << ")";
    return text.str();
}

// Gives "no file" when the file does not exist; otherwise gives the joystick name, the pointer
// setting, and every slot whose type is not none, with buttons first in index order and then hats
// by direction.
std::string DescribeFile(const FileContent& file)
{
    if (!file.exists)
        return "no file";
    std::string text = "names \"" + file.joystick + "\"";
    // The X-absolute note appears only under pointer control, just as FileText writes absmousex
    // only then.
    if (file.pointer)
        text += ", pointer controlled" + std::string(file.absoluteX ? " (X absolute)" : "");
    std::string mappings;
    for (int k = 0; k < 16; ++k)
        if (file.buttons[k].type != MAPPING_NONE)
            mappings += ", button " + std::to_string(k) + " " + DescribeMapping(file.buttons[k]);
    for (int k = 0; k < 8; ++k)
        if (file.hats[k].type != MAPPING_NONE)
            mappings += ", hat " + Direction(k) + " " + DescribeMapping(file.hats[k]);
    // When no slot holds a mapping, the text says so instead of ending after the name.
    return text + (mappings.empty() ? ", no mappings" : mappings);
}

// The "?" after the switch is reached only for a value outside the enumerators; the same holds for
// CaptureName.
const char* AnswerName(Answer answer)
{
    switch (answer) {
    case Answer::Key: return "key";
    case Answer::MouseButton: return "mouse button";
    case Answer::Clear: return "clear";
    }
    return "?";
}

const char* CaptureName(CaptureAnswerKind kind)
{
    switch (kind) {
    case CaptureAnswerKind::Key: return "key";
    case CaptureAnswerKind::Left: return "left";
    case CaptureAnswerKind::Middle: return "middle";
    case CaptureAnswerKind::Right: return "right";
    case CaptureAnswerKind::Cancel: return "cancel";
    case CaptureAnswerKind::TimeOut: return "time-out";
    case CaptureAnswerKind::KeyAndTimeOut: return "key and time-out together";
    }
    return "?";
}

// Texts for Step::fileVariant 0, 1 and 2; both the descriptions and the labels use them, so the
// two read the same.
const char* const s_fileVariants[3] = {"other mappings", "another joystick name", "missing"};

}  // namespace

// Shows key codes in hex with the name SysInputKeyName writes, mouse codes 0, 1 and 2 as left,
// middle and right mouse and any other code by number, and an unknown type as decimal type and
// code.
std::string DescribeMapping(const Mapping& mapping)
{
    switch (mapping.type) {
    case MAPPING_NONE:
        return "none";
    case MAPPING_KEY: {
        char name[32];
        // The key name is whatever SysInputKeyName places in the 32-byte buffer, bounded by its
        // size.
        SysInputKeyName(mapping.code, name, sizeof name);
        return "key " + Hex(mapping.code) + " (" + name + ")";
    }
    case MAPPING_MOUSE_BUTTON: {
        static const char* const s_mouse[3] = {"left", "middle", "right"};
        if (mapping.code >= 0 && mapping.code < 3)
            return std::string(s_mouse[mapping.code]) + " mouse";
        return "mouse button " + std::to_string(mapping.code);
    }
    default:
        return "type " + std::to_string(mapping.type) + " code " + std::to_string(mapping.code);
    }
}

// Maps a mapping-button id back to its slot by searching the button ids first and the hat ids
// second, so an id found in both tables reads as a button; an id in neither table is named as
// such.
std::string DescribeSlot(int id)
{
    for (int k = 0; k < 16; ++k)
        if (id == s_buttonMapIds[k])
            return "button " + std::to_string(k);
    for (int k = 0; k < 8; ++k)
        if (id == s_hatMapIds[k])
            return "hat " + Direction(k);
    return "id " + std::to_string(id) + " (no mapping button)";
}

// Reads only the fields the step kind uses; the rest keep their Step defaults and are ignored.
std::string Describe(const Step& step)
{
    switch (step.kind) {
    case StepKind::PressButtons:
        return Pad(step.pad) + ": buttons " + Buttons(step.buttons) + " pressed";
    case StepKind::ReleaseButtons:
        return Pad(step.pad) + ": buttons " + Buttons(step.buttons) + " released";
    case StepKind::HatTo:
        return Pad(step.pad) + ": hat to " + Direction(step.direction);
    case StepKind::HatRoll:
        return Pad(step.pad) + ": hat rolled to " + Direction(step.direction);
    case StepKind::HatCentre:
        return Pad(step.pad) + ": hat centred";
    case StepKind::HatFlicker:
        return Pad(step.pad) + ": hat flickers " + Direction(step.direction) + "/centre over " +
               std::to_string(step.cycles) + " poll cycles";
    case StepKind::AxisMove:
        return Pad(step.pad) + ": axis " + std::to_string(step.axis) + " to " +
               std::to_string(step.position);
    case StepKind::Poll:
        return "poll cycle";
    case StepKind::Idle:
        return "idle step";
    case StepKind::MappingEvent: {
        // A clear event carries no code, so only key and mouse-button answers append the mapping
        // their code would make.
        std::string text = std::string(AnswerName(step.answer)) + " event for " +
                           DescribeSlot(step.targetId);
        if (step.answer == Answer::Key)
            text += ", " + DescribeMapping({MAPPING_KEY, step.code});
        else if (step.answer == Answer::MouseButton)
            text += ", " + DescribeMapping({MAPPING_MOUSE_BUTTON, step.code});
        return text + (step.posted ? ", posted" : ", processed");
    }
    case StepKind::CaptureAnswer: {
        // States how many poll cycles ran while the capture was open; both a plain key answer and
        // a key together with the time-out append the key.
        std::string text = "key capture for " + DescribeSlot(step.targetId) + " (answer path, " +
                           std::to_string(step.cycles) + " poll cycles while open), answered: " +
                           CaptureName(step.capture);
        if (step.capture == CaptureAnswerKind::Key ||
            step.capture == CaptureAnswerKind::KeyAndTimeOut)
            text += ", " + DescribeMapping({MAPPING_KEY, step.code});
        return text;
    }
    case StepKind::CaptureDialog: {
        std::string text = "key-capture dialog opened by " + DescribeSlot(step.targetId) +
                           ", answered: " + CaptureName(step.capture);
        // Only a plain key answer appends the key; AllStepLabels likewise lists no
        // key-and-time-out answer for this dialog.
        if (step.capture == CaptureAnswerKind::Key)
            text += ", " + DescribeMapping({MAPPING_KEY, step.code});
        return text;
    }
    case StepKind::LoadFile:
        // fileVariant indexes s_fileVariants directly, so it must stay within 0..2.
        return std::string("mapping file loaded (") + s_fileVariants[step.fileVariant] +
               "): " + DescribeFile(step.file);
    case StepKind::Switch:
        return "\"&Switch joystick\"";
    case StepKind::Unplug:
        return Pad(step.pad) + " unplugged";
    case StepKind::Replug:
        return Pad(step.pad) + " plugged in again";
    case StepKind::AttachPad:
        return DescribeSpec(step.setup) + " plugged in";
    case StepKind::Close:
        // Close reports how many poll cycles ran before the idle step that deletes the dialog.
        return std::string("dialog closed with ") +
               (step.closeBox ? "the close box" : "\"&Close\"") + ", " +
               std::to_string(step.cycles) + " poll cycles before the idle step";
    }
    return "?";
}

// Lists every pad of the start, or "no pad" when there are none, then what default.kbm holds.
std::string Describe(const Start& start)
{
    std::string text = "start with ";
    if (start.pads.empty())
        text += "no pad";
    for (size_t i = 0; i < start.pads.size(); ++i)
        text += (i ? ", " : "") + DescribeSpec(start.pads[i]);
    return text + "; default.kbm: " + DescribeFile(start.defaultFile);
}

// Most kinds give one label; a mapping event or an answer-path capture made while its input was
// held gets a second label, so one step can count under two kinds.
std::vector<std::string> StepLabels(const Step& step)
{
    std::vector<std::string> labels;
    switch (step.kind) {
    case StepKind::PressButtons: labels.push_back("buttons pressed"); break;
    case StepKind::ReleaseButtons: labels.push_back("buttons released"); break;
    case StepKind::HatTo: labels.push_back("hat to a direction"); break;
    case StepKind::HatRoll: labels.push_back("hat rolled to a neighbour"); break;
    case StepKind::HatCentre: labels.push_back("hat centred"); break;
    case StepKind::HatFlicker: labels.push_back("hat flickering"); break;
    case StepKind::AxisMove: labels.push_back("axis moved"); break;
    case StepKind::Poll: labels.push_back("poll cycle"); break;
    case StepKind::Idle: labels.push_back("idle step"); break;
    case StepKind::MappingEvent:
        // Joins the answer with its delivery, which gives six mapping-event labels in all.
        labels.push_back(std::string(AnswerName(step.answer)) + " event " +
                         (step.posted ? "posted" : "processed"));
        if (step.whileHeld)
            labels.push_back("mapping event while its input is held");
        break;
    case StepKind::CaptureAnswer:
        labels.push_back(std::string("key capture (answer path): ") + CaptureName(step.capture));
        if (step.whileHeld)
            labels.push_back("key capture while its input is held");
        break;
    case StepKind::CaptureDialog:
        labels.push_back(std::string("key-capture dialog: ") + CaptureName(step.capture));
        break;
    case StepKind::LoadFile:
        labels.push_back(std::string("mapping file: ") + s_fileVariants[step.fileVariant]);
        break;
    case StepKind::Switch: labels.push_back("\"&Switch joystick\""); break;
    case StepKind::Unplug: labels.push_back("joystick unplugged"); break;
    case StepKind::Replug: labels.push_back("joystick plugged in again"); break;
    case StepKind::AttachPad: labels.push_back("another joystick attached"); break;
    case StepKind::Close:
        labels.push_back(step.closeBox ? "dialog closed: close box" : "dialog closed: \"&Close\"");
        break;
    }
    return labels;
}

// Built once on first call and kept for the program's life. It must hold exactly the strings
// StepLabels can return: a label StepLabels makes but this list lacks is never printed or checked,
// and a listed label that is never made fails the full run's reach check.
const std::vector<std::string>& AllStepLabels()
{
    static const std::vector<std::string> s_labels = [] {
        std::vector<std::string> labels = {
            "buttons pressed", "buttons released", "hat to a direction",
            "hat rolled to a neighbour", "hat centred", "hat flickering", "axis moved",
            "poll cycle", "idle step",
        };
        // Three answers times two deliveries, in the same form StepLabels builds.
        for (const char* answer : {"key", "mouse button", "clear"})
            for (const char* delivery : {"processed", "posted"})
                labels.push_back(std::string(answer) + " event " + delivery);
        labels.push_back("mapping event while its input is held");
        // The answer path takes all seven capture answers; the real dialog below takes only the
        // first six, without key and time-out together.
        for (CaptureAnswerKind kind :
             {CaptureAnswerKind::Key, CaptureAnswerKind::Left, CaptureAnswerKind::Middle,
              CaptureAnswerKind::Right, CaptureAnswerKind::Cancel, CaptureAnswerKind::TimeOut,
              CaptureAnswerKind::KeyAndTimeOut})
            labels.push_back(std::string("key capture (answer path): ") + CaptureName(kind));
        labels.push_back("key capture while its input is held");
        for (CaptureAnswerKind kind :
             {CaptureAnswerKind::Key, CaptureAnswerKind::Left, CaptureAnswerKind::Middle,
              CaptureAnswerKind::Right, CaptureAnswerKind::Cancel, CaptureAnswerKind::TimeOut})
            labels.push_back(std::string("key-capture dialog: ") + CaptureName(kind));
        // Taken from s_fileVariants so that these labels match the ones StepLabels builds.
        for (const char* variant : s_fileVariants)
            labels.push_back(std::string("mapping file: ") + variant);
        labels.insert(labels.end(), {"\"&Switch joystick\"", "joystick unplugged",
                                     "joystick plugged in again", "another joystick attached",
                                     "dialog closed: \"&Close\"", "dialog closed: close box"});
        return labels;
    }();
    return s_labels;
}

// The joystick name comes first, then the pointer keys when set, then a type line and a code line
// for each slot that is not empty. Buttons are keyed buttonmap0 to buttonmap15 and hats povmap0 to
// povmap7, so button slot 3 writes buttonmap3type= and buttonmap3code= lines.
std::string FileText(const FileContent& file)
{
    // Keys that are missing take their defaults: no pointer control, every mapping none.
    std::string text = "joystick=" + file.joystick + "\r\n";
    // Pointer control always turns on both axes; absmousex carries absoluteX as a number.
    if (file.pointer)
        text += "controlmousex=1\r\ncontrolmousey=1\r\nabsmousex=" +
                std::to_string(file.absoluteX) + "\r\n";
    const auto lines = [&text](const char* prefix, int index, const Mapping& mapping) {
        // A slot is skipped only when its type is none and its code is also 0; a none type with a
        // nonzero code is still written.
        if (mapping.type == MAPPING_NONE && mapping.code == 0)
            return;
        const std::string key = prefix + std::to_string(index);
        text += key + "type=" + std::to_string(mapping.type) + "\r\n";
        text += key + "code=" + std::to_string(mapping.code) + "\r\n";
    };
    for (int k = 0; k < 16; ++k)
        lines("buttonmap", k, file.buttons[k]);
    for (int k = 0; k < 8; ++k)
        lines("povmap", k, file.hats[k]);
    return text;
}
