#include "window/help/HelpViewer.h"

#include "window/shell/AppTitle.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A topic's anchor is this prefix and its help context.
constexpr QLatin1StringView kTopicPrefix("context-");

QToolButton* NavigationButton(QWidget* parent, const QString& caption, QStyle::StandardPixmap icon)
{
    auto* button = new QToolButton(parent);
    button->setText(caption);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

} // namespace

HelpViewer::HelpViewer(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , browser_(new QTextBrowser(this))
    , back_(NavigationButton(this, QStringLiteral("Назад"), QStyle::SP_ArrowBack))
    , forward_(NavigationButton(this, QStringLiteral("Вперёд"), QStyle::SP_ArrowForward))
    , contents_(NavigationButton(this, QStringLiteral("Содержание"), QStyle::SP_DirHomeIcon))
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(kAppTitle + QStringLiteral(" - Справка"));
    // The help never keeps the program alive once the main window is gone.
    setAttribute(Qt::WA_QuitOnClose, false);
    browser_->setOpenExternalLinks(true);

    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(contents_, &QToolButton::clicked, this, &HelpViewer::ShowContents);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(4, 2, 4, 2);
    buttons->addWidget(back_);
    buttons->addWidget(forward_);
    buttons->addWidget(contents_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
    resize(640, 560);
}

QString HelpViewer::TopicAnchor(int helpContext)
{
    return kTopicPrefix + QString::number(helpContext);
}

std::optional<QSet<int>> HelpViewer::TopicContexts(const QString& helpFile)
{
    QFile file(helpFile);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QTextDocument document;
    document.setHtml(QString::fromUtf8(file.readAll()));
    QSet<int> contexts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            for (const QString& name : it.fragment().charFormat().anchorNames()) {
                bool number = false;
                const int context = name.startsWith(kTopicPrefix) ? name.mid(kTopicPrefix.size()).toInt(&number) : 0;
                if (number && context > 0)
                    contexts.insert(context);
            }
        }
    }
    return contexts;
}

QString HelpViewer::ContentsAnchor()
{
    return QStringLiteral("contents");
}

bool HelpViewer::Open(const QString& helpFile, int helpContext)
{
    // The browser reads the file itself; check first that it can, so that a
    // missing document leaves the viewer as it was.
    QFile file(helpFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    file.close();
    // The document is HTML whatever its extension says (".hlp", ".HLP").
    documentUrl_ = QUrl::fromLocalFile(QFileInfo(helpFile).absoluteFilePath());
    QUrl topic = documentUrl_;
    if (helpContext > 0)
        topic.setFragment(TopicAnchor(helpContext));
    // Going through the browser's own navigation puts the topic into its
    // history, so "Назад" comes back here from a followed link. A reopened
    // document is read afresh.
    browser_->clearHistory();
    browser_->setSource(QUrl());
    browser_->setSource(topic, QTextDocument::HtmlResource);
    if (helpContext <= 0)
        browser_->moveCursor(QTextCursor::Start);
    document_ = helpFile;
    return true;
}

void HelpViewer::ShowContents()
{
    if (documentUrl_.isEmpty())
        return;
    QUrl contents = documentUrl_;
    contents.setFragment(ContentsAnchor());
    browser_->setSource(contents, QTextDocument::HtmlResource);
}

void HelpViewer::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    emit closed();
}
