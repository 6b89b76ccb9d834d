#include "window/help/About.h"

#include "window/layout/ControlProperties.h"
#include "window/widgets/Cursors.h"
#include "window/widgets/PictureIcon.h"
#include "window/help/ScrollingText.h"

#include <QEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QPalette>
#include <QScreen>
#include <QToolButton>

#ifndef QUILLAR_VERSION
#define QUILLAR_VERSION "0.1.0"
#endif

namespace {

QFont ComicFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"),
                      QStringLiteral("DejaVu Sans")});
    font.setPixelSize(12);
    font.setBold(true);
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
    SP1->setFont(ComicFont());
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
