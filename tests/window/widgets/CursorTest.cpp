// The program's cursors on scaled screens: drawn at the screen's scale with
// every pixel of the drawing repeated, never blended, and the hot spot where
// the drawing has it.
#include "tests/window/shell/QtTestApp.h"
#include "window/widgets/Cursors.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(CursorTest, ScaledCursorsRepeatTheDrawingsPixels)
{
    TestApplication();
    const QImage drawing = QImage(QStringLiteral(QUILLAR_SOURCE_DIR "/window/resources/cursors/CURSOR_2.xpm"))
                               .convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(drawing.size(), QSize(32, 32));
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        SCOPED_TRACE(ratio);
        const QPixmap picture = CursorPicture(CursorId::Hand14, ratio);
        const int side = static_cast<int>(std::lround(32 * ratio));
        ASSERT_EQ(picture.size(), QSize(side, side));
        EXPECT_EQ(picture.devicePixelRatio(), ratio);
        const QImage shown = picture.toImage().convertToFormat(QImage::Format_ARGB32);
        int blended = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const QRgb pixel = shown.pixel(x, y);
                const int alpha = qAlpha(pixel);
                // Only the drawing's own black and white, opaque or clear:
                // no colour made up between them.
                const bool drawn = alpha == 255 && (pixel == qRgb(0, 0, 0) || pixel == qRgb(255, 255, 255));
                if (alpha != 0 && !drawn)
                    ++blended;
            }
        }
        EXPECT_EQ(blended, 0);
        // At a whole ratio each pixel of the drawing is a square block.
        if (ratio == std::floor(ratio)) {
            const int k = static_cast<int>(ratio);
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x)
                    ASSERT_EQ(shown.pixel(x, y), drawing.pixel(x / k, y / k)) << x << "," << y;
        }
    }
}

TEST(CursorTest, HotSpotFollowsTheScale)
{
    TestApplication();
    struct Case {
        CursorId id;
        qreal ratio;
        QPoint hotSpot;
        int side;
    };
    const Case cases[] = {
        {CursorId::Hand14, 1.0, {4, 1}, 32},
        {CursorId::Hand14, 1.5, {6, 2}, 48},
        {CursorId::Hand14, 2.0, {8, 2}, 64},
        {CursorId::Hand13, 2.0, {0, 0}, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        const QCursor cursor = ProgramCursor(c.id, c.ratio);
        EXPECT_EQ(cursor.hotSpot(), c.hotSpot);
        EXPECT_EQ(cursor.pixmap().size(), QSize(c.side, c.side));
    }
}

} // namespace
