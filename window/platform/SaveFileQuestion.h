#pragma once

#include "window/platform/Platform.h"

#include <optional>

// The save dialog of a command that writes a file the user names (the
// protocol, the memory list): a chosen name that is an existing file (once
// the dialog has given it its default extension) is replaced only when the
// user says so in the Yes/No box; No shows the dialog again with that name.
// A new name, or one that is no regular file (a device or pipe is written as
// it stands, a folder is refused by the writer), is taken without a
// question. The chosen full path, or nothing when the dialog was cancelled.
std::optional<QString> AskSaveFileName(Platform& platform, QWidget* owner, FileDialogOptions options);
