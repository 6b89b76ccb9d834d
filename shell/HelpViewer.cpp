/*
 * Shows a local HTML file in a window of its own. Open reads the file before it touches the
 * browser, then sets the base address, the content and the position, in that order; closing the
 * window emits closed().
 */
#include "shell/HelpViewer.h"

#include "shell/AppTitle.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

HelpViewer::HelpViewer(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , browser_(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(kAppTitle + QStringLiteral(" - Справка"));
    // The help never keeps the program alive once the main window is gone.
    setAttribute(Qt::WA_QuitOnClose, false);
    browser_->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(560, 480);
}

QString HelpViewer::TopicAnchor(int helpContext)
{
    return QStringLiteral("context-%1").arg(helpContext);
}

bool HelpViewer::Open(const QString& helpFile, int helpContext)
{
    QFile file(helpFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString html = QString::fromUtf8(file.readAll());
    // Relative links and pictures resolve against this folder. Without the final slash its last
    // part would be taken for a file name and dropped.
    browser_->document()->setBaseUrl(QUrl::fromLocalFile(QFileInfo(helpFile).absolutePath() + '/'));
    browser_->setHtml(html);
    document_ = helpFile;
    // Context 12 scrolls to "context-12"; zero or a negative number goes to the start.
    if (helpContext > 0)
        browser_->scrollToAnchor(TopicAnchor(helpContext));
    else
        browser_->moveCursor(QTextCursor::Start);
    return true;
}

void HelpViewer::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    emit closed();
}
