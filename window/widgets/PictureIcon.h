#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// The icon of one of the program's pictures ("clear", "quillar"; see
// CompiledPictures), with its "@2x" rendering where there is one and the
// screen has more than one device pixel to the point. Its disabled look is
// the picture embossed (EmbossedPicture), as the captions of disabled
// buttons are etched, made when a disabled control first shows it.
QIcon PictureIcon(const QString& name);
// The same for a screen of the given device pixel ratio.
QIcon PictureIcon(const QString& name, qreal screenRatio);

// A picture as a disabled button shows it: its shape in the shadow colour,
// over a copy in the highlight colour one pixel below and to the right.
QPixmap EmbossedPicture(const QPixmap& picture, const QColor& shadow, const QColor& highlight);

// One of the program's own picture files read in the format it is known to
// have ("png"), without asking the image plugins.
QPixmap ReadOwnPicture(const QString& file, const char* format);
