/*
 * Lays out a folder of good, odd and damaged input files and picks the names a file dialog answers
 * with. The constructor creates the folders, writes the files and sorts their paths into lists,
 * from which PickOpen draws by weight. PickOpen also looks into the folder PickSave points to, so
 * what the program saved comes back as its input. The file contents come from a fixed seed, while
 * the picks use the caller's generator, so the choice of names can vary without changing the
 * files.
 */
#include "tests/window/soak/SoakFiles.h"

#include "core/text/Cp1251.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The list must not be empty, as its size is the divisor. The result refers into the list, so the
// list has to outlive its use.
template <class T>
const T& PickFrom(std::mt19937_64& random, const QList<T>& list)
{
    return list[static_cast<qsizetype>(random() % static_cast<std::uint64_t>(list.size()))];
}

// The fixtures are written as the program writes its files: Windows-1251.
QByteArray Cp1251(const char* utf8)
{
    const std::string text = cp1251::FromUtf8(utf8);
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QByteArray Repeat(const QByteArray& piece, int times)
{
    QByteArray bytes;
    bytes.reserve(piece.size() * times);
    for (int i = 0; i < times; ++i)
        bytes += piece;
    return bytes;
}

QByteArray RandomBytes(std::mt19937_64& random, int size)
{
    QByteArray bytes(size, '\0');
    for (char& b : bytes)
        b = static_cast<char>(random() & 0xFF);
    return bytes;
}

} // namespace

SoakFiles::SoakFiles(const QString& folder)
    : folder_(folder)
{
    // The folders come first, because opening a file for writing does not create its parent. Those
    // with a file extension stand for names a user could mistake for files.
    QDir root(folder_);
    for (const char* sub : {"data", "protocol", "saved", "saved/folder.doc", "saved/folder.txt", "data/folder.txt"})
        root.mkpath(QString::fromLatin1(sub));

    // One generator feeds the twenty thousand numbers and then both garbage files, so a draw added
    // in between changes the contents of those after it.
    std::mt19937_64 random(20260101);

    // Statistics data files: the shapes a user brings, good and bad.
    dataFiles_ << Write("data/numbers.txt", "1\r\n2,5\r\nabc\r\n\r\n$1F\r\n");
    dataFiles_ << Write("data/lf-only.txt", "3\n4.5\n-7E2\nB101\nO17");
    dataFiles_ << Write("data/cr-only.txt", "10\r20\r30\r");
    dataFiles_ << Write("data/empty.txt", "");
    // The literal is split because a hex escape takes in all hex digits behind it: the 1 would
    // become part of the last byte.
    dataFiles_ << Write("data/bom.txt", "\xEF\xBB\xBF"
                                        "1\r\n2\r\n");
    // A NUL byte in a line. Not named "nul.txt": on Windows that name, as
    // "NUL" with any extension, is the null device, not a file.
    dataFiles_ << Write("data/nul-byte.txt", QByteArray("1\r\n2\r\n3\0\r\n4\r\n", 14));
    // Blanks inside and before a number, a no-break space (A0 in Windows-1251), a line of blanks
    // only, and numbers with digits missing around the point.
    dataFiles_ << Write("data/blanks.txt", " 1 000\r\n\xA0"
                                           "2\r\n   \r\n-.\r\n5.\r\n");
    dataFiles_ << Write("data/no-numbers.txt", Cp1251("текст\r\nSin(1)\r\n1/0\r\n"));
    // 1E4000 is far past the largest double, about 1.8E308, and 1E-4000 is far below the smallest.
    dataFiles_ << Write("data/huge-values.txt", "1E4000\r\n-1E4000\r\n1E-4000\r\n$FFFFFFFFFFFFFFFFFFFF\r\n");
    dataFiles_ << Write("data/long-line.txt", Repeat("9", 200000) + "\r\n1\r\n");
    {
        QByteArray many;
        // The cast to a signed type precedes the subtraction, so that draws below 1000000 give
        // negative numbers. A draw of 1000042 for the whole part and 7 for the fraction writes
        // 42.7.
        for (int i = 0; i < 20000; ++i)
            many += QByteArray::number(static_cast<qint64>(random() % 2000000) - 1000000) + "." +
                    QByteArray::number(static_cast<qint64>(random() % 1000)) + "\r\n";
        dataFiles_ << Write("data/twenty-thousand.txt", many);
    }
    dataFiles_ << Write("data/garbage.bin", RandomBytes(random, 4096));
    dataFiles_ << Write(QString::fromUtf8("data/данные пользователя.txt"), "42\r\n");

    // Protocol files: RTF the program and other editors write, damaged RTF,
    // plain text, and bytes that are neither.
    protocolFiles_ << Write("protocol/plain.doc",
                            Cp1251("{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fnil\\fcharset204 System;}}"
                                   "{\\colortbl ;\\red0\\green0\\blue128;}\\f0\\fs20\\cf1\\b 2+2 = 4\\par "
                                   "1/0 = \\'ce\\'f8\\'e8\\'e1\\'ea\\'e0\\par }"));
    protocolFiles_ << Write("protocol/formatted.doc",
                            "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Courier New;}}"
                            "{\\colortbl;\\red255\\green0\\blue0;}\\f0\\fs24 a {\\b\\i\\ul b} {\\f1\\cf1 c}"
                            "\\par\\pard\\qc centred\\tab tab\\line line\\u1078?\\par}");
    // Ends inside two open groups, so a reader meets the end of the file before the closing
    // braces.
    protocolFiles_ << Write("protocol/truncated.doc", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 abc\\par {\\b unclosed");
    // 100001 groups inside each other: a reader that calls itself for each brace would need as
    // many stack frames.
    protocolFiles_ << Write("protocol/deep.doc", "{\\rtf1 " + Repeat("{", 100000) + "x" + Repeat("}", 100000) + "}");
    // Numbers too large or negative where an index belongs, an escape without hex digits, and a
    // binary run that claims far more bytes than the file has.
    protocolFiles_ << Write("protocol/huge-numbers.doc",
                            "{\\rtf1\\fs999999999999 big \\f99999999 \\cf-5 \\u-70000? \\'zz \\bin999999999 x}");
    protocolFiles_ << Write("protocol/text.txt", Cp1251("строка 1\r\nline 2\r\n\r\n1+1 = 2\r\n"));
    protocolFiles_ << Write("protocol/garbage.doc", RandomBytes(random, 8192));
    protocolFiles_ << Write("protocol/empty.doc", "");
    protocolFiles_ << Write("protocol/many-lines.txt", Repeat("1+1 = 2\r\n", 20000));
    for (const char* fixture : {"libreoffice_document.rtf", "libreoffice_resaved.rtf"}) {
        QFile source(QStringLiteral(QUILLAR_SOURCE_DIR "/tests/core/protocol/fixtures/") + QString::fromLatin1(fixture));
        // A fixture that cannot be opened is left out and the run goes on without it.
        if (source.open(QIODevice::ReadOnly))
            protocolFiles_ << Write(QStringLiteral("protocol/") + QString::fromLatin1(fixture), source.readAll());
    }

    // These must never come into being. PickSave keeps to that: its names lie in the saved folder
    // or in no-such-folder, which is not created here.
    missing_ << root.filePath(QString::fromUtf8("data/нет такого.txt")) << root.filePath("protocol/gone.doc")
             << root.filePath("no-such-folder/x.txt");
    // A folder named like a file is refused as no regular file; a file
    // without read permission cannot be opened (except by the superuser,
    // who reads it).
    unreadable_ << root.filePath("data/folder.txt") << root.filePath("saved/folder.doc");
    const QString locked = Write("data/locked.txt", "1\r\n");
    // Taken away after the write, which needs the permission itself.
    QFile::setPermissions(locked, QFileDevice::Permissions());
    unreadable_ << locked;
}

// Returns the full path whether or not the file could be written, replacing an older file of that
// name.
QString SoakFiles::Write(const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(folder_).filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    return path;
}

// Opens the file instead of reading its permission bits, which would be wrong for a superuser.
// Missing names and folders are refused before that.
bool SoakFiles::Readable(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly);
}

// Of 100 rolls, 55 give a file of the dialog's own kind, 10 one of the other kind, 15 a saved
// file, 10 a missing one and 10 an unreadable one. While nothing is saved yet, a roll of 70 falls
// through to the missing files.
QString SoakFiles::PickOpen(std::mt19937_64& random, bool protocolDialog) const
{
    const int roll = static_cast<int>(random() % 100);
    if (roll < 55)
        return PickFrom(random, protocolDialog ? protocolFiles_ : dataFiles_);
    if (roll < 65)
        return PickFrom(random, protocolDialog ? dataFiles_ : protocolFiles_);
    if (roll < 80) {
        // Listed anew at each call, since the program adds files during the run. The filter leaves
        // out the folders named like files.
        const QStringList saved = QDir(folder_ + "/saved").entryList(QDir::Files);
        if (!saved.isEmpty())
            return QDir(folder_ + "/saved").filePath(PickFrom(random, saved));
    }
    if (roll < 90)
        return PickFrom(random, missing_);
    return PickFrom(random, unreadable_);
}

QString SoakFiles::PickSave(std::mt19937_64& random, bool protocolDialog) const
{
    QDir saved(folder_ + "/saved");
    const int roll = static_cast<int>(random() % 100);
    const QString extension = protocolDialog ? QStringLiteral(".doc") : QStringLiteral(".txt");
    // Just six names, so that saving over an existing file happens often.
    if (roll < 80)
        return saved.filePath(QString::fromUtf8("сохранено-%1").arg(random() % 6) + extension);
    if (roll < 88)
        return saved.filePath(QStringLiteral("no-extension"));
    // Names one of the folders made in the constructor, folder.doc or folder.txt, so the file
    // cannot be created.
    if (roll < 94)
        return saved.filePath(QStringLiteral("folder") + extension);
    // The parent folder does not exist, the other case SoakChecks accepts a create error for.
    return QDir(folder_).filePath(QStringLiteral("no-such-folder/out") + extension);
}
