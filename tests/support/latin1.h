#pragma once
// What the program makes of a device name that is no strict UTF-8: every byte the Latin-1
// character of its value, here as that text's UTF-8.

#include <string>

std::string Latin1AsUtf8(const std::string& bytes);
