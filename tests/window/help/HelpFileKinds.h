#pragma once

#include "window/help/HelpViewer.h"
#include "window/platform/QtPlatform.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

// A help document of one topic, context 3.
inline const QByteArray kHelpPage = "<html><body><a name=\"context-3\"></a><p>settings</p></body></html>";

inline QString WriteHelpFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// What the help commands make of a help name: a document that is read shows
// its topic, and the contents command waits for the viewer's close; one that
// cannot be read shows nothing, names no topic, and the contents command
// says at once that it cannot.
inline void ExpectHelpDocument(const QString& help, bool readable)
{
    HelpViewer viewer;
    EXPECT_EQ(viewer.Open(help, 3), readable);
    if (readable) {
        EXPECT_TRUE(viewer.Browser()->toPlainText().contains(QStringLiteral("settings")));
        EXPECT_EQ(HelpViewer::TopicContexts(help), QSet<int>{3});
    } else {
        EXPECT_EQ(viewer.Browser()->toPlainText(), QString());
        EXPECT_EQ(HelpViewer::TopicContexts(help), std::nullopt);
    }

    QTimer closer;
    closer.setSingleShot(true);
    QObject::connect(&closer, &QTimer::timeout, [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* shown = qobject_cast<HelpViewer*>(window); shown && shown->isVisible())
                shown->close();
    });
    closer.start(0);
    QtPlatform platform;
    EXPECT_EQ(platform.ShowHelpAndWait(help), readable);
}
