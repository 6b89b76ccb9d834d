#pragma once

#include <QFont>
#include <QStringList>

// The window's font: the design's 11 pixels in the face the system offers
// for it. On Windows "MS Sans Serif" where the system has it in a form Qt
// draws (an outline face), else "Microsoft Sans Serif", else the system's
// dialog face; elsewhere Liberation Sans, else DejaVu Sans.
QFont WindowFont();
