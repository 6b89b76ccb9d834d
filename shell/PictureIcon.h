#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// The icon of one of the program's pictures (":/pictures/<name>.png", with
// its "@2x" rendering where there is one). Built from pixmaps read as PNG:
// an icon made from a file name asks every image plugin whether the file is
// theirs, which loads them all (the SVG module among them) while the window
// starts.
// Its disabled look is the picture embossed (EmbossedPicture), as the
// captions of disabled buttons are etched.
QIcon PictureIcon(const QString& name);

// A picture as a disabled button shows it: its shape in the shadow colour,
// over a copy in the highlight colour one pixel below and to the right.
QPixmap EmbossedPicture(const QPixmap& picture, const QColor& shadow, const QColor& highlight);

// One of the program's own picture files read in the format it is known to
// have ("png", "xpm"), without asking the image plugins.
QPixmap ReadOwnPicture(const QString& file, const char* format);
