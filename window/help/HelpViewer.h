#pragma once

#include <QSet>
#include <QUrl>
#include <QWidget>

#include <cstdint>
#include <optional>

class HelpBrowser;
class QTextBrowser;
class QToolButton;

// The program's own help viewer: an HTML help document shown at the topic of
// a help context (the anchor "context-N"; 0 is the top of the document),
// with back, forward and contents buttons over the links the user followed.
//
// Every file the viewer shows goes through the program's one file reader:
// only a regular file of at most kMaxHelpBytes is read, and it is opened
// without waiting, so a help name that is a named pipe, a device or a huge
// file is a document that cannot be read, never a window that hangs or
// fills the memory.
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    // A help document is some tens of kilobytes; this leaves room for far
    // larger ones and keeps the layout of any document short.
    static constexpr std::uintmax_t kMaxHelpBytes = std::uintmax_t{4} << 20;

    explicit HelpViewer(QWidget* parent = nullptr);

    // Loads the document and scrolls to the topic. False when the document
    // cannot be read; the viewer then keeps what it showed.
    bool Open(const QString& helpFile, int helpContext);

    QString Document() const { return document_; }
    QTextBrowser* Browser() const;
    QToolButton* BackButton() const { return back_; }
    QToolButton* ForwardButton() const { return forward_; }
    QToolButton* ContentsButton() const { return contents_; }

    static QString TopicAnchor(int helpContext);
    // The help contexts that have a topic in the document, as the viewer
    // lays it out; nothing when the document cannot be read.
    static std::optional<QSet<int>> TopicContexts(const QString& helpFile);
    // The anchor of the document's table of contents.
    static QString ContentsAnchor();

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowContents();

    HelpBrowser* browser_;
    QToolButton* back_;
    QToolButton* forward_;
    QToolButton* contents_;
    QString document_;
    QUrl documentUrl_;
};
