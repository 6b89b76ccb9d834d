#pragma once

#include <string>
#include <vector>

// The program's arguments as UTF-8, whatever the system hands main(): on
// Windows argv is in the ANSI code page, which cannot hold every character,
// so the arguments are taken from the wide command line instead.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// Standard input and output carry bytes as they are, as on Linux: on Windows
// they are switched out of text mode (which would turn "\n" into "\r\n" and
// stop reading at Ctrl+Z), and a console shows the UTF-8 output as UTF-8.
void UseBinaryStandardStreams();
