// The window's pictures: the pixels compiled into the program are those of
// the PNG files they are made from, and a picture's icon answers every
// request as an icon holding both looks of every rendering would.
#include "tests/window/shell/QtTestApp.h"
#include "window/widgets/CompiledPictures.h"
#include "window/widgets/PictureIcon.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

#include <gtest/gtest.h>

// The window registers its resource when it is made; these tests make none.
static void InitWindowResources()
{
    Q_INIT_RESOURCE(quillar);
}

namespace {

const QString kPictures = QStringLiteral(QUILLAR_SOURCE_DIR "/window/resources/pictures/");

QImage PictureFile(const QString& name)
{
    return QImage(kPictures + name + QStringLiteral(".png")).convertToFormat(QImage::Format_ARGB32);
}

TEST(CompiledPictureTest, PixelsAreThoseOfThePngFiles)
{
    TestApplication();
    InitWindowResources();
    QStringList compiled;
    for (const PicturePixels& picture : CompiledPictures()) {
        const QString name = QLatin1String(picture.name);
        SCOPED_TRACE(name.toStdString());
        compiled << name;
        const QImage file = PictureFile(name);
        ASSERT_FALSE(file.isNull()) << "no file " << name.toStdString() << ".png";
        // Told apart pixel by pixel; a changed file needs the target
        // embed-pictures run again.
        EXPECT_EQ(CompiledPicture(name), file);
    }
    EXPECT_TRUE(CompiledPicture(QStringLiteral("no_such_picture")).isNull());

    // Every picture is either compiled in or read from the resource, so that
    // none is missing from the program and none is carried twice.
    const QStringList files = QDir(kPictures).entryList({QStringLiteral("*.png")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        const bool isCompiled = compiled.contains(file.chopped(4));
        const bool isResource = QFile::exists(QStringLiteral(":/pictures/") + file);
        EXPECT_NE(isCompiled, isResource) << file.toStdString();
    }
}

// A picture's icon as an icon made of both looks of each rendering at once,
// read from the picture's files.
QIcon IconOfBothLooks(const QString& name, qreal screenRatio)
{
    const QPalette palette = QGuiApplication::palette();
    const QColor shadow = palette.color(QPalette::Disabled, QPalette::Dark);
    const QColor highlight = palette.color(QPalette::Disabled, QPalette::Light);
    QIcon icon;
    const auto add = [&](QPixmap picture) {
        icon.addPixmap(picture);
        icon.addPixmap(EmbossedPicture(picture, shadow, highlight), QIcon::Disabled);
    };
    add(QPixmap::fromImage(PictureFile(name)));
    const QImage doubled = PictureFile(name + QStringLiteral("@2x"));
    if (screenRatio > 1.0 && !doubled.isNull()) {
        QPixmap pixmap = QPixmap::fromImage(doubled);
        pixmap.setDevicePixelRatio(2.0);
        add(pixmap);
    }
    return icon;
}

QImage Painted(const QIcon& icon, QSize size, qreal ratio, QIcon::Mode mode)
{
    QImage canvas((size + QSize(6, 6)) * ratio, QImage::Format_ARGB32_Premultiplied);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    icon.paint(&painter, QRect(QPoint(3, 3), size), Qt::AlignCenter, mode);
    painter.end();
    return canvas;
}

TEST(PictureIconTest, AnswersAsAnIconOfBothLooks)
{
    TestApplication();
    struct Case {
        const char* name;
        qreal screenRatio;
    };
    // A button's picture with its "@2x" rendering on a plain and a scaled
    // screen, and the window's icon, which has one rendering only.
    const Case cases[] = {{"undo", 1.0}, {"undo", 2.0}, {"clear", 1.5}, {"quillar", 2.0}};
    const QIcon::Mode modes[] = {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected};
    for (const Case& c : cases) {
        const QString name = QLatin1String(c.name);
        const QIcon expected = IconOfBothLooks(name, c.screenRatio);
        const QIcon icon = PictureIcon(name, c.screenRatio);
        ASSERT_FALSE(icon.isNull()) << c.name;
        for (const QIcon::Mode mode : modes) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << c.screenRatio << ", mode " << mode);
            EXPECT_EQ(icon.availableSizes(mode), expected.availableSizes(mode));
            for (const int side : {8, 16, 24, 32, 64, 100}) {
                const QSize size(side, side);
                EXPECT_EQ(icon.actualSize(size, mode), expected.actualSize(size, mode)) << side;
                for (const qreal ratio : {1.0, 1.25, 1.5, 2.0, 3.0}) {
                    const QPixmap shown = icon.pixmap(size, ratio, mode);
                    const QPixmap wanted = expected.pixmap(size, ratio, mode);
                    EXPECT_EQ(shown.devicePixelRatio(), wanted.devicePixelRatio()) << side << " at " << ratio;
                    EXPECT_EQ(shown.toImage(), wanted.toImage()) << side << " at " << ratio;
                    EXPECT_EQ(Painted(icon, size, ratio, mode), Painted(expected, size, ratio, mode))
                        << side << " painted at " << ratio;
                }
            }
        }
    }

    // On a scaled screen a button shows the sharper rendering, not the
    // picture enlarged.
    const QImage doubled = PictureIcon(QStringLiteral("undo"), 2.0).pixmap(QSize(16, 16), 2.0).toImage();
    EXPECT_EQ(doubled.convertToFormat(QImage::Format_ARGB32), PictureFile(QStringLiteral("undo@2x")));
}

} // namespace
