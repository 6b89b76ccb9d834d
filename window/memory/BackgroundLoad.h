#pragma once

#include "core/memory/DataFile.h"

#include <chrono>
#include <filesystem>

class TForm1;

// Loads a data file for the memory list without freezing the window. The
// file is read and its lines tested on a thread of their own; if that takes
// longer than a moment, the window goes on answering meanwhile, the status
// bar shows "Загрузка: N %", and the memory commands (and clear-all) are off,
// so nothing can change the list before the load replaces it in one step.
// The busy cursor shows throughout. A failure to read the file is thrown
// here, on the window's thread, as the reader threw it. When the program
// ends during the load, the load is stopped and its result has
// cancelled set.
// A load that ends within quiet runs as any other command: the window takes
// no input meanwhile, so nothing is turned off or shown.
inline constexpr std::chrono::milliseconds kQuietLoad{300};

LoadedData LoadDataFileInBackground(TForm1& form, const std::filesystem::path& path,
                                    std::chrono::milliseconds quiet = kQuietLoad);
