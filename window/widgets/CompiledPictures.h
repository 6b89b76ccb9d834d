#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <span>

// A picture compiled into the program as pixels: ARGB32 values, not
// premultiplied, row by row, as Qt reads them from the picture's PNG file.
struct PicturePixels {
    const char* name;
    int width;
    int height;
    const std::uint32_t* argb;
};

// The pictures the window shows from its start, named as their files in
// resources/pictures/ without ".png" ("clear", "clear@2x"). They are drawn
// without an image reader, which would look through every image plugin
// before the window is up.
std::span<const PicturePixels> CompiledPictures();

// The compiled picture of that name, over the compiled pixels themselves, or
// a null image when there is none.
QImage CompiledPicture(const QString& name);
