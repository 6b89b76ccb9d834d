#pragma once

#include <functional>

// Runs work on a helper thread whose stack is large enough for the deepest
// expression the parser follows, and waits for it. An exception thrown by the
// work is rethrown on the calling thread. The work must not touch anything
// that belongs to the calling thread's event loop.
void RunWithLargeStack(const std::function<void()>& work);
