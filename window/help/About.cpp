#include "window/help/About.h"

#include "window/layout/ControlProperties.h"
#include "window/widgets/Cursors.h"
#include "window/widgets/PictureIcon.h"
#include "window/help/ScrollingText.h"

#include <QEvent>
#include <QFontInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QPalette>
#include <QRawFont>
#include <QScreen>
#include <QToolButton>

#ifndef QUILLAR_VERSION
#define QUILLAR_VERSION "0.1.0"
#endif

namespace {

// Faces with the Cyrillic letters the text needs, in the order they are
// tried. Comic Sans MS is the design's face. Where it is missing, fontconfig
// gives Comic Neue for its name, which has no Cyrillic, and every Russian
// letter would then come from some other face, so the lines would mix two
// faces; the first face here that is installed under its own name and has
// every character of the text is used for the whole of it.
const char* const kContactFaces[] = {"Comic Sans MS", "Comic Neue", "DejaVu Sans", "Liberation Sans"};

bool Covers(const QFont& font, const QStringList& lines)
{
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return false;
    for (const QString& line : lines)
        for (const char32_t c : line.toUcs4())
            if (!raw.supportsCharacter(c))
                return false;
    return true;
}

QFont ContactFont(const QStringList& lines)
{
    QFont font;
    font.setPixelSize(12);
    font.setBold(true);
    for (const char* face : kContactFaces) {
        QFont candidate = font;
        candidate.setFamilies({QString::fromLatin1(face)});
        if (QFontInfo(candidate).family() == candidate.families().front() && Covers(candidate, lines))
            return candidate;
    }
    // None of them: the window's own face, which the system chose to show
    // its language.
    return font;
}

} // namespace

QStringList TAboutBox::Lines()
{
    return {
        QStringLiteral("К в и л л а р"),
        QStringLiteral("Версия %1 от 1 марта 2026 года").arg(QLatin1String(QUILLAR_VERSION)),
        QString(),
        QStringLiteral("Обновления программы и новости"),
        QStringLiteral("о других наших продуктах"),
        QStringLiteral("публикуются там же, где вы получили"),
        QStringLiteral("эту программу."),
        QString(),
        QStringLiteral("Программы на заказ: напишите нам"),
        QStringLiteral("по адресу, указанному там же."),
        QStringLiteral("Мы ответим на каждое письмо."),
    };
}

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Контактная информация"));
    setFixedSize(386, 194);
    setProperty(kHelpContextProperty, kHelpContext);
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    silver.setColor(QPalette::Button, QColor(0xC0, 0xC0, 0xC0));
    setPalette(silver);
    setAutoFillBackground(true);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setGeometry(0, 0, 386, 194);

    SP1 = new ScrollingText(Panel1);
    SP1->setObjectName(QStringLiteral("SP1"));
    SP1->setGeometry(8, 8, 369, 145);
    SP1->setFont(ContactFont(Lines()));
    QPalette green = SP1->palette();
    green.setColor(QPalette::WindowText, QColor(0x00, 0x80, 0x00));
    SP1->setPalette(green);
    SP1->SetLines(Lines());

    RxSpeedButton1 = new QToolButton(Panel1);
    RxSpeedButton1->setObjectName(QStringLiteral("RxSpeedButton1"));
    RxSpeedButton1->setGeometry(136, 160, 97, 25);
    RxSpeedButton1->setText(QStringLiteral("Закрыть"));
    RxSpeedButton1->setFocusPolicy(Qt::NoFocus);
    QFont bold = font();
    bold.setBold(true);
    RxSpeedButton1->setFont(bold);
    QPalette navy = RxSpeedButton1->palette();
    navy.setColor(QPalette::ButtonText, QColor(0x00, 0x00, 0x80));
    RxSpeedButton1->setPalette(navy);
    connect(RxSpeedButton1, &QToolButton::clicked, this, &TAboutBox::RxSpeedButton1Click);

    FormCreate();
}

void TAboutBox::FormCreate()
{
    RxSpeedButton1->setCursor(ProgramCursor(CursorId::Hand14));
}

void TAboutBox::FormActivate()
{
    SP1->Start();
}

void TAboutBox::FormDeactivate()
{
    SP1->Stop();
    if (isVisible())
        reject();
}

void TAboutBox::RxSpeedButton1Click()
{
    accept();
}

bool TAboutBox::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        FormActivate();
        break;
    case QEvent::WindowDeactivate:
        FormDeactivate();
        break;
    default:
        break;
    }
    return QDialog::event(event);
}

void TAboutBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (event->key() == Qt::Key_F1 && HelpRequested) {
        HelpRequested(kHelpContext);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAboutBox::showEvent(QShowEvent* event)
{
    // The picture is read when the box is first shown: made with the main
    // window, the box would otherwise hold it, and start the image readers,
    // for a whole run in which it may never be opened.
    if (!backgroundRead_) {
        SP1->SetBackground(ReadOwnPicture(QStringLiteral(":/pictures/about_background.png"), "png"));
        backgroundRead_ = true;
    }
    QDialog::showEvent(event);
    // Centred on the screen, not over the main window.
    if (QScreen* screen = this->screen()) {
        const QRect area = screen->geometry();
        move(area.left() + (area.width() - frameGeometry().width()) / 2,
             area.top() + (area.height() - frameGeometry().height()) / 2);
    }
}
