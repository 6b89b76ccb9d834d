#pragma once

#include "core/memory/DataFile.h"

#include <QString>

#include <chrono>
#include <filesystem>

class TForm1;

// Loads a data file for the memory list without freezing the window. The
// file is read and its lines tested on a thread of their own; if that takes
// longer than a moment, the window goes on answering meanwhile, the status
// bar shows the progress and how to stop the load (LoadProgressText), and
// the commands that change the memory list (and clear-all) are off, so
// nothing can change the list before the load replaces it in one step; each
// of them gets back exactly the state it had. The load's own command stays
// on: run again (F3, the load button) it asks whether to stop the load
// (OfferToStopBackgroundLoad). The busy cursor shows throughout. A failure
// to read the file is thrown here, on the window's thread, as the reader
// threw it.
// A load that ends within quiet (TForm1::Options::quietLoad) runs as any
// other command: the window takes no input meanwhile, so nothing is turned
// off or shown.

struct BackgroundLoadResult {
    // Its cancelled is set when the load was stopped: by the user, or because
    // the program ends; the list is then to stay as it was.
    LoadedData data;
    bool stoppedByUser = false;
};

BackgroundLoadResult LoadDataFileInBackground(TForm1& form, const std::filesystem::path& path,
                                              std::chrono::milliseconds quiet);

// True while a load of the window runs in the background.
bool BackgroundLoadRunning(const TForm1& form);

// Asks whether to stop the window's background load; Yes stops it within a
// moment, and the load then ends with stoppedByUser. Nothing when no load
// runs.
void OfferToStopBackgroundLoad(TForm1& form);

// The status bar's text while a load runs.
QString LoadProgressText(int percent);
