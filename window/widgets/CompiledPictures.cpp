/*
 * Finds compiled-in pictures by a linear search on the exact name.
 */
#include "window/widgets/CompiledPictures.h"

#include <iterator>

namespace {

#include "window/resources/picture_pixels.inc"

} // namespace

std::span<const PicturePixels> CompiledPictures()
{
    return kCompiledPictures;
}

QImage CompiledPicture(const QString& name)
{
    for (const PicturePixels& picture : CompiledPictures()) {
        // The image wraps the const pixels without copying; QImage detaches before a write, so the
        // table stays unchanged.
        if (name == QLatin1String(picture.name))
            return QImage(reinterpret_cast<const uchar*>(picture.argb), picture.width, picture.height,
                          picture.width * 4, QImage::Format_ARGB32);
    }
    return QImage();
}
