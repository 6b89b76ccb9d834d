#include "window/help/HelpViewer.h"

#include "window/shell/AppTitle.h"

#include "core/text/Exceptions.h"
#include "core/text/FileIO.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <filesystem>
#include <optional>
#include <string>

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

// The bytes of a help document, or nothing when it cannot be read.
std::optional<QByteArray> ReadHelpFile(const QString& file)
{
    try {
        const std::string bytes =
            ReadFileBytes(std::filesystem::path(file.toStdU16String()), {}, HelpViewer::kMaxHelpBytes);
        return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    } catch (const EFileError&) {
        return std::nullopt;
    }
}

} // namespace

// The browser of the viewer: it reads the files it shows through the
// program's reader instead of its own, and takes the document the viewer
// has just read from it.
class HelpBrowser : public QTextBrowser {
public:
    explicit HelpBrowser(QWidget* parent)
        : QTextBrowser(parent) { }

    void SetDocument(const QUrl& url, const QByteArray& bytes)
    {
        documentUrl_ = url.adjusted(QUrl::RemoveFragment);
        documentBytes_ = bytes;
    }

    QVariant loadResource(int type, const QUrl& name) override
    {
        const QUrl url = (name.isRelative() ? source().resolved(name) : name).adjusted(QUrl::RemoveFragment);
        if (!url.isLocalFile())
            return QTextBrowser::loadResource(type, name);
        if (url == documentUrl_)
            return documentBytes_;
        if (const std::optional<QByteArray> bytes = ReadHelpFile(url.toLocalFile()))
            return *bytes;
        return {};
    }

private:
    QUrl documentUrl_;
    QByteArray documentBytes_;
};

HelpViewer::HelpViewer(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , browser_(new HelpBrowser(this))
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

QTextBrowser* HelpViewer::Browser() const
{
    return browser_;
}

QString HelpViewer::TopicAnchor(int helpContext)
{
    return kTopicPrefix + QString::number(helpContext);
}

std::optional<QSet<int>> HelpViewer::TopicContexts(const QString& helpFile)
{
    const std::optional<QByteArray> bytes = ReadHelpFile(helpFile);
    if (!bytes)
        return std::nullopt;
    QTextDocument document;
    document.setHtml(QString::fromUtf8(*bytes));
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
    // Read whole before the viewer changes, so that a document that cannot
    // be read leaves the viewer as it was; the browser then shows these
    // bytes and reads the file no second time.
    const std::optional<QByteArray> bytes = ReadHelpFile(helpFile);
    if (!bytes)
        return false;
    // The document is HTML whatever its extension says (".hlp", ".HLP").
    documentUrl_ = QUrl::fromLocalFile(QFileInfo(helpFile).absoluteFilePath());
    browser_->SetDocument(documentUrl_, *bytes);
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
