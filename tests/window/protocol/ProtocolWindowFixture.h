#pragma once

#include "fuzz/DescribeDocument.h"
#include "window/protocol/ProtocolFontDialog.h"
#include "window/protocol/ProtocolLineWriter.h"
#include "window/shell/UnCalc.h"
#include "tests/window/platform/FakePlatform.h"
#include "tests/window/shell/QtTestApp.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

// Texts in the failure messages of the tests.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// The scripted platform, which also prints for real to a PDF file and lets a
// test act in the protocol's font dialog.
class ProtocolPlatform : public FakePlatform {
public:
    // Where a confirmed print goes; nothing is printed while empty.
    QString pdfFile;
    // What the user does in the font dialog before it closes.
    std::function<void(ProtocolFontDialog&)> inFontDialog;
    // The font and colour the font dialog opened with.
    QFont fontShown;
    QColor colourShown;
    // Looks at the document handed to the printer.
    std::function<void(QTextDocument&)> inPrint;

    bool Print(QWidget* owner, QTextDocument& document, const QString& documentName) override
    {
        if (inPrint)
            inPrint(document);
        const bool confirmed = FakePlatform::Print(owner, document, documentName);
        if (confirmed && !pdfFile.isEmpty()) {
            QPrinter printer;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdfFile);
            printer.setDocName(documentName);
            document.print(&printer);
        }
        return confirmed;
    }

    int ShowModal(QDialog& dialog) override
    {
        if (auto* fonts = dynamic_cast<ProtocolFontDialog*>(&dialog)) {
            fontShown = fonts->SelectedFont();
            colourShown = fonts->SelectedColour();
            if (inFontDialog)
                inFontDialog(*fonts);
        }
        return FakePlatform::ShowModal(dialog);
    }
};

// Ends the test program with a message when what it guards has not ended in
// time: a layout that loops forever would otherwise hold the whole run
// until the test runner's own limit, long after.
class HangGuard {
public:
    HangGuard(std::chrono::seconds limit, std::string what)
        : watcher_([this, limit, what = std::move(what)] {
            std::unique_lock<std::mutex> lock(mutex_);
            if (!ended_.wait_for(lock, limit, [this] { return done_; })) {
                std::fprintf(stderr, "%s did not end within %lld s: the window hangs\n", what.c_str(),
                             static_cast<long long>(limit.count()));
                std::_Exit(1);
            }
        })
    {
    }

    ~HangGuard()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        ended_.notify_one();
        watcher_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::thread watcher_;
};

// A shown, active main window in the maximum size mode with the protocol
// view, on the scripted platform.
class ProtocolWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        TForm1::Options options;
        options.singleInstance = false;
        form = std::make_unique<TForm1>(platform, options);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        form->RSB19Click();
        ASSERT_TRUE(form->M1->isVisible());
        ASSERT_TRUE(folder.isValid());
        QGuiApplication::clipboard()->clear();
    }

    void TearDown() override { form.reset(); }

    // The protocol as the program writes it: one appended line each.
    void SetProtocol(const QStringList& lines)
    {
        form->M1->clear();
        for (const QString& line : lines)
            form->AppendProtocolLine(line);
        // As when the event loop turns: the lines are laid out, the caret
        // at the end.
        form->ProtocolLines->Flush();
    }

    QStringList ProtocolLines() const
    {
        QStringList lines;
        for (QTextBlock block = form->M1->document()->begin(); block.isValid(); block = block.next())
            lines << block.text();
        return lines;
    }

    void SelectInProtocol(int start, int length)
    {
        QTextCursor cursor(form->M1->document());
        cursor.setPosition(start);
        cursor.setPosition(start + length, QTextCursor::KeepAnchor);
        form->M1->setTextCursor(cursor);
    }

    void SetLine(const QString& text, int selStart, int selLength)
    {
        QLineEdit* edit = form->CB1->lineEdit();
        edit->setText(text);
        if (selLength > 0)
            edit->setSelection(selStart, selLength);
        else
            edit->setCursorPosition(selStart);
    }

    QString LineText() const { return form->CB1->lineEdit()->text(); }
    QStringList Messages() const { return platform.Texts(FakePlatform::Kind::Message); }
    QString Path(const QString& name) const { return folder.filePath(name); }

    ProtocolPlatform platform;
    std::unique_ptr<TForm1> form;
    QTemporaryDir folder;
};
