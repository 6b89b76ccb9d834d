#include "window/protocol/ClipboardView.h"

#include "window/widgets/LongLines.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QStackedLayout>

QString ShownClipboardText(const QString& text)
{
    if (text.size() <= kShownClipboardText)
        return text;
    qsizetype shown = kShownClipboardText;
    // A character of two units stays whole.
    if (text.at(shown - 1).isHighSurrogate())
        --shown;
    qsizetype left = 0;
    for (qsizetype i = shown; i < text.size(); ++i)
        left += !text.at(i).isLowSurrogate() || !text.at(i - 1).isHighSurrogate();
    return text.left(shown) + QStringLiteral("\n\n[Показана только часть текста. Не показано знаков: %1]").arg(left);
}

ClipboardView::ClipboardView(QWidget* parent)
    : QFrame(parent)
    , stack_(new QStackedLayout(this))
    , text_(new QPlainTextEdit(this))
    , picture_(new QLabel(this))
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    text_->setReadOnly(true);
    text_->setContextMenuPolicy(Qt::NoContextMenu);
    text_->setObjectName(QStringLiteral("CV1Text"));
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setObjectName(QStringLiteral("CV1Picture"));
    picture_->setWordWrap(true);
    stack_->addWidget(text_);
    stack_->addWidget(picture_);
    text_->viewport()->installEventFilter(this);
    picture_->installEventFilter(this);
    // Reading the clipboard asks its owner for the data; only a view that
    // can be seen needs it.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        if (isVisible())
            Refresh();
    });
}

void ClipboardView::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    Refresh();
}

void ClipboardView::Refresh()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data || data->formats().isEmpty()) {
        picture_->setPixmap(QPixmap());
        picture_->setText(QStringLiteral("Буфер обмена пуст"));
        stack_->setCurrentWidget(picture_);
    } else if (data->hasText()) {
        const QString text = ShownClipboardText(data->text());
        // The old text goes before the wrap changes, so that it is not laid
        // out again under the new wrap.
        text_->clear();
        text_->setWordWrapMode(WrapFor(HasLongLine(text)));
        text_->setPlainText(text);
        stack_->setCurrentWidget(text_);
    } else if (data->hasImage()) {
        picture_->setPixmap(QPixmap::fromImage(qvariant_cast<QImage>(data->imageData())));
        stack_->setCurrentWidget(picture_);
    } else {
        picture_->setPixmap(QPixmap());
        picture_->setText(QStringLiteral("Неизвестный формат данных в буфере обмена"));
        stack_->setCurrentWidget(picture_);
    }
}

bool ClipboardView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        emit clicked();
    return QFrame::eventFilter(watched, event);
}
