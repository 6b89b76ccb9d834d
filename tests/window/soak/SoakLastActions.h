#pragma once

// The ring of the soak's last actions, shared by the crash notes of each
// system: SetCurrent (SoakCrashNote.h) fills it, the fatal handlers print it.
namespace soak_crash {

// Prints the kept actions, oldest first, then what followed by the action
// that was running. Safe in a fatal handler: fixed buffers, no allocation;
// write is the system's own unbuffered write to the error output.
void TellLastActions(void (*write)(const char*), const char* what);

} // namespace soak_crash
