// Where the settings file lives and what the window writes to it.
#include "window/settings/SettingsFile.h"

#include "window/shell/UnCalc.h"

#include "window/platform/SettingsFolders.h"

#include "core/text/Cp1251.h"
#include "window/memory/MemoryListModel.h"
#include "window/session/HistoryList.h"
#include "window/shell/TextCodec.h"
#include "core/settings/SettingsCodec.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace {

// Whether a file can be created in the folder. Asking the file system's
// permission bits is not enough (an administrator passes them everywhere,
// Windows folders answer through access lists), so a probe file is created
// and removed at once.
bool FolderTakesFiles(const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".quillar-probe-XXXXXX")));
    return probe.open();
}

void ReplaceUnmappable(std::string& text)
{
    std::replace(text.begin(), text.end(), cp1251::kUnmappable, '?');
}

settings::CheckBoxState StateOf(const QCheckBox& box)
{
    switch (box.checkState()) {
    case Qt::Checked:
        return settings::CheckBoxState::Checked;
    case Qt::PartiallyChecked:
        return settings::CheckBoxState::Grayed;
    case Qt::Unchecked:
        break;
    }
    return settings::CheckBoxState::Unchecked;
}

// The protocol's lines as plain text: one per paragraph, and a line break
// inside a paragraph ends a line too. Pictures pasted in are not text.
std::vector<std::string> ProtocolLines(const QPlainTextEdit& protocol)
{
    std::vector<std::string> lines;
    const QTextDocument* document = protocol.document();
    lines.reserve(static_cast<std::size_t>(document->blockCount()));
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        QString text = block.text();
        text.remove(QChar::ObjectReplacementCharacter);
        for (const QString& line : text.split(QChar::LineSeparator))
            lines.push_back(SettingsText(line));
    }
    // An empty protocol is one empty paragraph: no lines at all.
    if (lines.size() == 1 && lines.front().empty())
        lines.clear();
    return lines;
}

std::vector<std::string> HistoryLines(const HistoryList& history)
{
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(history.Count()));
    for (int row = 0; row < history.Count(); ++row)
        lines.push_back(SettingsText(history.At(row)));
    return lines;
}

void WriteProperty(const TForm1& form, settings::PropertyStore& store, const settings::StoredProperty& property)
{
    const QString name = QString::fromLatin1(property.component.data(), static_cast<qsizetype>(property.component.size()));
    QObject* control = form.NamedObject(name);
    if (!control)
        return;
    const std::string_view component = property.component;
    const std::string_view key = property.property;

    switch (property.kind) {
    case settings::PropertyKind::Boolean:
        if (key == "Visible") {
            // The control's own flag, not whether the window shows it now.
            store.WriteBoolean(component, key, !static_cast<QWidget*>(control)->isHidden());
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            store.WriteBoolean(component, key, button->isChecked());
        }
        break;
    case settings::PropertyKind::CheckBox:
        if (auto* box = qobject_cast<QCheckBox*>(control))
            store.WriteCheckBoxState(component, key, StateOf(*box));
        break;
    case settings::PropertyKind::Text:
        if (auto* label = qobject_cast<QLabel*>(control))
            store.WriteText(component, key, SettingsText(label->text()));
        else if (auto* combo = qobject_cast<QComboBox*>(control))
            store.WriteText(component, key, SettingsText(combo->currentText()));
        break;
    case settings::PropertyKind::List:
        if (control == form.CB1 && form.History) {
            store.WriteList(component, key, HistoryLines(*form.History));
        } else if (control == form.CB2 && form.MemoryItems) {
            // The items are Windows-1251 already; a character the file
            // cannot carry is replaced.
            std::vector<std::string> items = form.MemoryItems->Items().ToStrings();
            for (std::string& item : items)
                ReplaceUnmappable(item);
            store.WriteList(component, key, items);
        } else if (control == form.M1) {
            store.WriteList(component, key, ProtocolLines(*form.M1));
        }
        break;
    }
}

} // namespace

QString SettingsFileFor(const QString& programFile)
{
    const QFileInfo program(programFile);
    const QString name = program.completeBaseName() + QStringLiteral(".INI");
    if (!IsUnderProgramsFolder(program.absolutePath()) && FolderTakesFiles(program.absolutePath()))
        return QDir(program.absolutePath()).filePath(name);
    return QDir(UserSettingsFolder()).filePath(name);
}

QString FileDialogFolder(const QString& programFile, const QString& settingsFile)
{
    const QString programFolder = QFileInfo(programFile).absolutePath();
    if (QFileInfo(settingsFile).absolutePath() == programFolder)
        return programFolder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

std::string SettingsText(const QString& text)
{
    std::string bytes = ToCp1251(text);
    ReplaceUnmappable(bytes);
    return bytes;
}

int ScreenPixelsPerInch(const TForm1& form)
{
    QScreen* screen = form.screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // The screen's own pixels to the inch, as the window system counts them:
    // 96 at the normal scale, 144 at 150 %, 192 at 200 %. The window's
    // positions are kept in the scaled pixels of that scale, so a position
    // taken at another scale is not applied.
    return screen ? qRound(screen->logicalDotsPerInch() * screen->devicePixelRatio()) : 96;
}

IniFile StoredSettings(const TForm1& form, bool destroyedWithoutClose)
{
    IniFile ini;
    settings::Placement placement;
    placement.flags = 0;
    placement.showCmd = form.isMinimized() ? 2 : 1;
    placement.pixelsPerInch = ScreenPixelsPerInch(form);
    // The window is never maximized and the window system chooses where a
    // minimized window goes: no positions of their own, as Windows reports
    // for a window that has none.
    placement.minPosition = {-1, -1};
    placement.maxPosition = {-1, -1};
    const QRect frame = form.frameGeometry();
    placement.normalPosition = {frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
    settings::WritePlacement(ini, placement, destroyedWithoutClose);

    settings::PropertyStore store(ini);
    for (const settings::StoredProperty& property : settings::kStoredProperties)
        WriteProperty(form, store, property);
    return ini;
}
