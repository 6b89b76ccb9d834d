#include "window/protocol/ProtocolTextDocument.h"

#include <QPlainTextDocumentLayout>

ProtocolTextDocument::ProtocolTextDocument(QObject* parent)
    : QTextDocument(parent)
{
    setDocumentLayout(new QPlainTextDocumentLayout(this));
}

QVariant ProtocolTextDocument::loadResource(int, const QUrl&)
{
    // Whatever asks (a picture, a background, a style sheet of pasted HTML)
    // gets nothing and is left out.
    return QVariant();
}
