#include "tests/window/soak/SoakLastActions.h"

#include "tests/window/soak/SoakCrashNote.h"

#include <algorithm>
#include <cstring>

namespace {

// The last actions, oldest overwritten first: what led to the fault is
// usually a few actions before it (a paste, then the key that used it).
constexpr int kKept = 16;
char actions[kKept][512] = {"before the first action"};
int newest = 0;

} // namespace

namespace soak_crash {

void SetCurrent(const QByteArray& text)
{
    const int next = (newest + 1) % kKept;
    char* slot = actions[next];
    const std::size_t length = std::min<std::size_t>(static_cast<std::size_t>(text.size()), sizeof actions[0] - 1);
    std::memcpy(slot, text.constData(), length);
    slot[length] = '\0';
    newest = next;
}

void TellLastActions(void (*write)(const char*), const char* what)
{
    write("\nsoak: the last actions, oldest first:\n");
    for (int i = 1; i < kKept; ++i) {
        const char* text = actions[(newest + i) % kKept];
        if (*text) {
            write("  ");
            write(text);
            write("\n");
        }
    }
    write(what);
    write(actions[newest]);
    write("\n");
}

} // namespace soak_crash
