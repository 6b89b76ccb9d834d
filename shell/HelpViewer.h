#pragma once

#include <QWidget>

class QTextBrowser;

// The program's own help viewer: an HTML help document shown at the topic of
// a help context (the anchor "context-N"; 0 is the top of the document).
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);

    // Loads the document and scrolls to the topic. False when the document
    // cannot be read; the viewer then keeps what it showed.
    bool Open(const QString& helpFile, int helpContext);

    QString Document() const { return document_; }
    QTextBrowser* Browser() const { return browser_; }

    static QString TopicAnchor(int helpContext);

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QTextBrowser* browser_;
    QString document_;
};
