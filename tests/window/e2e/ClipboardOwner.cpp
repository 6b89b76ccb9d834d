// Puts data on the X clipboard under several formats at once, as a word
// processor does when it copies (xclip offers one format at a time), and
// keeps it there until it is ended.
//
//   clipboard-owner FORMAT=FILE...
//
// Each FILE's bytes go under its FORMAT (a MIME type: text/rtf, text/html,
// text/plain). Prints "ready" once the clipboard is its own.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    auto* data = new QMimeData;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        QFile file(argument.mid(equals + 1));
        if (equals <= 0 || !file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "clipboard-owner: cannot read %s\n", argv[i]);
            return 2;
        }
        const QString format = argument.left(equals);
        const QByteArray bytes = file.readAll();
        if (format == QLatin1String("text/plain"))
            data->setText(QString::fromUtf8(bytes));
        else
            data->setData(format, bytes);
    }
    QGuiApplication::clipboard()->setMimeData(data);
    QTimer::singleShot(0, [] {
        if (!QGuiApplication::clipboard()->ownsClipboard()) {
            std::fprintf(stderr, "clipboard-owner: the clipboard is not ours\n");
            QCoreApplication::exit(1);
            return;
        }
        std::printf("ready\n");
        std::fflush(stdout);
    });
    return application.exec();
}
