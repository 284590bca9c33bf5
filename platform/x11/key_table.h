#pragma once
// The US keyboard in the three numberings the backends translate between: DirectInput
// scan codes (extended keys + 0x80), Linux input key codes (X keycode = Linux code + 8),
// and Windows virtual keys. Every function gives 0 where there is no such key.

// The Linux key of a DirectInput scan code, and back. NEC's keypad comma, 0xB3, types the
// PC's keypad comma key, which reads back as that key's own code, 0x7E.
unsigned LinuxKeyOfScanCode(unsigned scanCode);
unsigned ScanCodeOfLinuxKey(unsigned linuxKey);
// The virtual key that the keyboard state shows for a key held down; left and right
// modifiers apart (VK_LSHIFT, VK_RSHIFT, ...), the keypad's digits as VK_NUMPAD0 to 9.
unsigned StateVirtualKeyOfScanCode(unsigned scanCode);
// MAPVK_VSC_TO_VK: the virtual key of a set-1 scan code (no extended codes), one for both
// sides of a modifier, the keypad's keys by their navigation meaning (0x48 is VK_UP).
unsigned VirtualKeyOfScanCode(unsigned scanCode);
// MAPVK_VK_TO_VSC: the set-1 scan code of a virtual key, the extension dropped.
unsigned ScanCodeOfVirtualKey(unsigned virtualKey);
