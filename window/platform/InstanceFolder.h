#pragma once

#include <QString>

// Where the single-instance lock and socket live: a folder only this user
// can reach, so no other user can take the program's name or talk to it.
//
// Tried in order: the runtime folder ($XDG_RUNTIME_DIR) as it stands, then a
// folder "quillar-<user id>" in the temporary folder and one in the user's
// cache folder, each made (mode 0700) when missing. A folder is taken only
// when it is private (IsPrivateFolder) and a name of nameLength bytes fits a
// socket address in it. Empty when none is usable: never the working folder.
// POSIX only: the Windows copies meet through the session's semaphore and a
// named pipe.
QString InstanceFolder(qsizetype nameLength);

// A real folder (not a link to one), owned by this user, that gives no right
// to anyone else.
bool IsPrivateFolder(const QString& path);
