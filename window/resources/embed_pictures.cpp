// Writes the pixels of PNG pictures as C++ arrays (picture_pixels.inc), so
// that the window can show them without an image reader: the first reader
// makes Qt look through every image plugin, and the PNG decoding itself
// would run while the window starts. The PNG files stay the source; run
//     cmake --build <build-dir> --target embed-pictures
// after changing one of them (the test CompiledPicturesTest holds the two
// together).
//
//     embed_pictures OUTPUT PNG-FILE...
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>

namespace {

// "clear@2x" -> "clear_2x": the name as a C++ identifier.
QString Identifier(const QString& name)
{
    QString id = name;
    for (QChar& c : id)
        if (!c.isLetterOrNumber())
            c = QLatin1Char('_');
    return id;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: embed_pictures OUTPUT PNG-FILE...\n");
        return 2;
    }
    QString text;
    QTextStream out(&text);
    out << "// The window's pictures as ARGB32 pixels (unpremultiplied, row by row),\n"
           "// written by embed_pictures.cpp from the PNG files in pictures/. Do not\n"
           "// edit: change the PNG file and run the target embed-pictures.\n";
    QStringList table;
    for (int i = 2; i < argc; ++i) {
        const QString file = QString::fromLocal8Bit(argv[i]);
        const QImage image = QImage(file, "png").convertToFormat(QImage::Format_ARGB32);
        if (image.isNull()) {
            std::fprintf(stderr, "embed_pictures: cannot read %s\n", argv[i]);
            return 1;
        }
        const QString name = QFileInfo(file).completeBaseName();
        const QString array = QStringLiteral("kPixels_") + Identifier(name);
        out << "\nconst std::uint32_t " << array << "[] = {\n";
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // Clear pixels, most of every picture, as a plain 0.
                const QString pixel = line[x] ? QStringLiteral("0x") + QString::number(line[x], 16).rightJustified(8, QLatin1Char('0')) : QStringLiteral("0");
                out << (x ? " " : "") << pixel << ",";
            }
            out << "\n";
        }
        out << "};\n";
        table << QStringLiteral("    {\"%1\", %2, %3, %4},\n").arg(name).arg(image.width()).arg(image.height()).arg(array);
    }
    out << "\nconst PicturePixels kCompiledPictures[] = {\n"
        << table.join(QString()) << "};\n";
    out.flush();

    QSaveFile output(QString::fromLocal8Bit(argv[1]));
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) || output.write(text.toUtf8()) < 0 || !output.commit()) {
        std::fprintf(stderr, "embed_pictures: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
