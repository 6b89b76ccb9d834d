#pragma once

#include <QSet>
#include <QUrl>
#include <QWidget>

#include <optional>

class QTextBrowser;
class QToolButton;

// The program's own help viewer: an HTML help document shown at the topic of
// a help context (the anchor "context-N"; 0 is the top of the document),
// with back, forward and contents buttons over the links the user followed.
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);

    // Loads the document and scrolls to the topic. False when the document
    // cannot be read; the viewer then keeps what it showed.
    bool Open(const QString& helpFile, int helpContext);

    QString Document() const { return document_; }
    QTextBrowser* Browser() const { return browser_; }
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

    QTextBrowser* browser_;
    QToolButton* back_;
    QToolButton* forward_;
    QToolButton* contents_;
    QString document_;
    QUrl documentUrl_;
};
