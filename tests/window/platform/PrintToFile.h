#pragma once

#include "core/text/Exceptions.h"
#include "window/platform/QtPlatform.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QString>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <string>

// Printing to a file: the document goes to the file whole, or the print
// reports "Cannot create file <path>" and no success.
struct PrintToFileCase {
    const char* name;
    QString output;
    bool printed;
};

inline void ExpectPrintedToFile(const PrintToFileCase& c)
{
    SCOPED_TRACE(c.name);
    QTextDocument document(QStringLiteral("2+2 = 4"));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(c.output);
    std::string error;
    try {
        PrintDocument(printer, document);
    } catch (const Exception& e) {
        error = e.Message();
    }
    if (c.printed) {
        EXPECT_EQ(error, "");
        QFile file(c.output);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.read(5) == "%PDF-");
    } else {
        EXPECT_EQ(error, "Cannot create file " + QDir::toNativeSeparators(c.output).toStdString());
    }
}
