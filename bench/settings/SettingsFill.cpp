/*
 * Brings up the real main window and loads it with known contents, so that saving and restoring
 * settings can be measured or compared. StartApplication has to run first, since widgets need an
 * application object; OpenWindow then returns a shown form for one of the two fill functions. The
 * fills change only the form and write no file themselves. They append to the history but replace
 * the memory list, so a form that has restored an earlier history ends up with more entries than
 * the fill adds.
 */
#include "SettingsFill.h"

#include "window/memory/MemoryListModel.h"
#include "window/session/HistoryList.h"
#include "window/shell/UnCalc.h"
#include "tests/window/platform/FakePlatform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextCursor>

#include <string>
#include <vector>

void StartApplication()
{
    // QApplication keeps references to argc and argv for its whole life, hence the static storage.
    static int argc = 1;
    static char name[] = "quillar-settings";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance())
        return;
    // Qt picks the platform while the application object is constructed, so the variable has to be
    // set before that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never deleted: the object lasts until the process ends, and later calls find it through
    // instance().
    new QApplication(argc, argv);
}

std::unique_ptr<TForm1> OpenWindow(FakePlatform& platform, const QString& folder)
{
    TForm1::Options options;
    options.singleInstance = false;
    options.programFile = QDir(folder).filePath(QStringLiteral("quillar"));
    auto form = std::make_unique<TForm1>(platform, options);
    form->show();
    QApplication::processEvents();
    return form;
}

void FillAtScale(TForm1& form, const SettingsScale& scale)
{
    form.RB1->setChecked(true);
    form.RSB19Click();

    // Entry 1000 reads 1000*23+sin(280). The leading number makes each entry different.
    for (std::size_t i = 0; i < scale.history; ++i)
        form.History->Append(QStringLiteral("%1*%2+sin(%3)").arg(i).arg(i % 977).arg(i % 360));

    std::vector<std::string> items;
    items.reserve(scale.memory);
    // Item 10000 is "10000.27", as 10000 % 9973 is 27.
    for (std::size_t i = 0; i < scale.memory; ++i)
        items.push_back(std::to_string(i) + "." + std::to_string(i % 9973));
    form.MemoryItems->Replace(std::move(items));
    form.CB2->setEditText(QStringLiteral("12.5"));

    QString protocol;
    // 32 characters a line is ample at the default scale: the last line, "99999*345 = 34499655",
    // has 20 and its line break.
    protocol.reserve(static_cast<qsizetype>(scale.protocol) * 32);
    for (std::size_t i = 0; i < scale.protocol; ++i) {
        // The break goes before each line but the first. One at the end would add an empty block,
        // and the restore benchmark compares the block count with scale.protocol.
        if (i > 0)
            protocol += QLatin1Char('\n');
        protocol += QStringLiteral("%1*%2 = %3").arg(i).arg(i % 977).arg(static_cast<qulonglong>(i) * (i % 977));
    }
    form.M1->setPlainText(protocol);
    form.CB1->lineEdit()->setText(QStringLiteral("2+2"));
}

void FillSample(TForm1& form)
{
    form.RB1->setChecked(true);
    form.RSB19Click();
    form.RB7->setChecked(true);
    form.RB6->setChecked(true);
    for (QCheckBox* box : {form.ChB1, form.ChB2, form.ChB3, form.ChB4, form.ChB6})
        box->setChecked(false);
    form.ChB5->setChecked(true);
    form.ChB7->setChecked(true);
    form.RL2->setText(QStringLiteral("12"));

    // The same texts go into the history and the protocol. The last one is 6001 characters long.
    const QString awkward[] = {
        QStringLiteral("2+2"),
        QStringLiteral("a=b=c"),
        QStringLiteral("key: value"),
        QStringLiteral("[Настройки программы Квиллар]"),
        QStringLiteral("; not a comment"),
        QStringLiteral("# not a comment either"),
        QStringLiteral("%(interpolation)s and 100%"),
        QStringLiteral("\"quoted\" and 'quoted'"),
        QStringLiteral("   blanks before"),
        QStringLiteral("blanks after   "),
        QString(),
        QStringLiteral("Ёлка, ёжик, №5, «кавычки» — тире"),
        QStringLiteral("sum ∑ and arrow →"),
        QStringLiteral("tab\tinside"),
        QStringLiteral("1+").repeated(3000) + QStringLiteral("1"),
    };
    for (const QString& text : awkward)
        form.History->Append(text);

    form.MemoryItems->Replace(TextList{"1", "-2.5", "3E10", "0.000001"});
    form.CB2->setEditText(QStringLiteral("-2.5"));

    QTextCursor cursor(form.M1->document());
    cursor.movePosition(QTextCursor::End);
    for (const QString& text : awkward) {
        // An empty document already has one block, which the first text fills. The empty text must
        // therefore not come first in the array: the document would still be empty after it, and
        // the next text would take its line.
        if (!form.M1->document()->isEmpty())
            cursor.insertBlock();
        cursor.insertText(text);
    }
    cursor.insertBlock();
    // A line separator breaks the line within one block, so this is a single block shown as two
    // lines.
    cursor.insertText(QStringLiteral("одна") + QChar(QChar::LineSeparator) + QStringLiteral("строка"));
    form.CB1->lineEdit()->setText(QStringLiteral("  =x; [y] %z  "));
}
