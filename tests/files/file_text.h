#pragma once
// Mapping-file text for the tests: the lines a set-up is saved as, and the file's bytes.

#include <string>
#include <vector>

using Lines = std::vector<std::string>;

// The 61 lines of a file written from scratch with the dialog's defaults (no control,
// no invert, relative, speed 40, dead zone 15, X on item 0, Y on item 1, no mappings).
Lines DefaultLines(const std::string& joystickName);
// Sets the value of the line "key=...": the key must be in the lines.
void SetValue(Lines& lines, const std::string& key, const std::string& value);
// The lines, each ended by CR LF.
std::string CrLf(const Lines& lines);

std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
// The modification time in nanoseconds.
long long ModificationTime(const std::string& path);
// Sets the modification (and access) time to a moment long past.
void SetOldModificationTime(const std::string& path);

class MapperDialog;
// The lines that saving the dialog's set-up from scratch would write, read from the
// dialog's state: the open joystick's name ("" without one), the choices' selections,
// the flags, the axes' speed and dead zone and the 24 mappings.
Lines StateLines(const MapperDialog& dialog);
