#pragma once

class QTextCharFormat;

// The largest type the protocol shows. The protocol scrolls by lines, so a
// line taller than the window could never be seen whole; a line of this size
// fits in it with room to spare. Larger sizes, from a file, a paste or the
// font dialog, are shown (and saved) at this size; smaller ones as they are.
inline constexpr double kMaxProtocolPoints = 72;
// The same at 96 pixels per inch, for sizes given in pixels.
inline constexpr int kMaxProtocolPixels = 96;

// Lowers a size set in the format above the largest; true when it did.
bool CapFontSize(QTextCharFormat& format);
