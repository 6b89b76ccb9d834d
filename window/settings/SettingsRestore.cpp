// The restore of the settings at the window's first show and the
// post-restore step that runs after it, with or without a settings file.
#include "window/settings/SettingsFile.h"

#include "window/shell/UnCalc.h"

#include "window/memory/MemoryListModel.h"
#include "window/protocol/ProtocolLineWriter.h"
#include "window/session/HistoryList.h"
#include "window/shell/TextCodec.h"
#include "core/format/IncomingText.h"
#include "core/settings/SettingsCodec.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QToolButton>

#include <filesystem>

namespace {

constexpr int kMaxPrecision = 32;

Qt::CheckState ToCheckState(settings::CheckBoxState state)
{
    switch (state) {
    case settings::CheckBoxState::Checked:
        return Qt::Checked;
    case settings::CheckBoxState::Grayed:
        return Qt::PartiallyChecked;
    case settings::CheckBoxState::Unchecked:
        break;
    }
    return Qt::Unchecked;
}

// Replaces a combo box's items and leaves its edit text as it was: the list
// and the text are stored apart, and filling a list would otherwise put its
// first item into the field.
template <class Fill>
void ReplaceItemsKeepingText(QComboBox& combo, Fill fill)
{
    const QString text = combo.currentText();
    {
        // What passes through the field meanwhile is no text of the line's.
        const QSignalBlocker quiet(combo.lineEdit());
        fill();
        combo.setCurrentIndex(-1);
    }
    combo.setEditText(text);
}

void ApplyList(TForm1& form, QObject* control, std::vector<std::string> items)
{
    if (control == form.CB1 && form.History) {
        ReplaceItemsKeepingText(*form.CB1, [&] {
            form.History->Clear();
            // The history holds each text once. The file may hold one twice:
            // an entry with line breaks is stored as one item per line, a
            // character without a Windows-1251 code as "?", and the file may
            // have been edited. An entry is one line, as the line is: a tab
            // in the file becomes a blank.
            for (const std::string& item : items) {
                const QString text = QString::fromStdU16String(OneLineText(ToQString(item).toStdU16String()));
                if (!form.History->Contains(text))
                    form.History->Append(text);
            }
        });
    } else if (control == form.CB2 && form.MemoryItems) {
        ReplaceItemsKeepingText(*form.CB2, [&] { form.MemoryItems->Replace(std::move(items)); });
    } else if (control == form.M1) {
        // The protocol comes back as plain lines; its formatting is not stored.
        if (form.ProtocolLines)
            form.ProtocolLines->Flush();
        // The text is made at its size at once: grown as it is made, it
        // would take up to twice that, beside the protocol's own copy.
        std::size_t size = items.size();
        for (const std::string& item : items)
            size += item.size();
        QString text;
        text.reserve(static_cast<qsizetype>(size));
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i > 0)
                text += QLatin1Char('\n');
            text += ToQString(settings::RestoredProtocolLine(std::move(items[i])));
        }
        form.M1->setPlainText(text);
        // Shown as after every line the program writes: at its end.
        form.M1->moveCursor(QTextCursor::End);
    }
}

void ApplyText(TForm1& form, QObject* control, const std::string& text)
{
    if (control == form.RL2) {
        // The precision caption is a number of digits; anything else would
        // make every later result picture meaningless.
        const std::optional<int> digits = settings::ParseInteger(text);
        if (digits && *digits >= 0 && *digits <= kMaxPrecision)
            form.RL2->setText(QString::number(*digits));
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        label->setText(ToQString(text));
    } else if (control == form.CB1) {
        form.SetLineText(QString::fromStdU16String(OneLineText(ToQString(text).toStdU16String())));
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        combo->setEditText(ToQString(text));
    }
}

// Sets a property through its control. Checking a radio button and changing
// a check box's state run their handlers through the window's connections;
// putting a size button down runs nothing.
void ApplyProperty(TForm1& form, const settings::StoredProperty& property, settings::PropertyValue value)
{
    const QString name = QString::fromLatin1(property.component.data(), static_cast<qsizetype>(property.component.size()));
    QObject* control = form.NamedObject(name);
    if (!control)
        return;
    switch (property.kind) {
    case settings::PropertyKind::Boolean:
        if (property.property == "Visible") {
            static_cast<QWidget*>(control)->setVisible(std::get<bool>(value));
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            button->setChecked(std::get<bool>(value));
        }
        break;
    case settings::PropertyKind::CheckBox:
        if (auto* box = qobject_cast<QCheckBox*>(control))
            box->setCheckState(ToCheckState(std::get<settings::CheckBoxState>(value)));
        break;
    case settings::PropertyKind::Text:
        ApplyText(form, control, std::get<std::string>(value));
        break;
    case settings::PropertyKind::List:
        ApplyList(form, control, std::move(std::get<std::vector<std::string>>(value)));
        break;
    }
}

std::filesystem::path FilePath(const QString& file)
{
    return std::filesystem::path(file.toStdU16String());
}

} // namespace

void ApplyStoredPosition(TForm1& form, const IniFile& ini)
{
    const QRect frame = form.frameGeometry();
    const settings::Rect current{frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
    const settings::StoredPlacement stored = settings::ReadPlacement(ini, current);
    if (!stored.hasMinMaxPos && !stored.hasNormPos)
        return;
    // Positions are in the pixels of the screen they were taken on.
    if (stored.placement.pixelsPerInch != ScreenPixelsPerInch(form))
        return;
    // The stored corner is the frame's.
    const settings::Rect& norm = stored.placement.normalPosition;
    const QRect wanted(QPoint(norm.left, norm.top), form.size().grownBy(form.FrameMargins()));
    // A position whose title bar the user cannot reach (a screen no longer
    // there, a smaller one) would leave the window out of reach; it then
    // stays centred.
    if (form.TitleBarReachable(wanted))
        form.MoveFrameTo(wanted.topLeft());
}

void ApplyStoredProperties(TForm1& form, const IniFile& ini)
{
    // The store only reads here.
    const settings::PropertyStore store(const_cast<IniFile&>(ini));
    for (const settings::StoredProperty& property : settings::kStoredProperties) {
        // A property that cannot be read or applied is skipped, and the
        // following ones still apply.
        try {
            if (std::optional<settings::PropertyValue> value = store.Read(property))
                ApplyProperty(form, property, std::move(*value));
        } catch (const std::exception&) {
        }
    }
}

void TForm1::RestoreSettings()
{
    // The saving flag is always on here; the post-restore step sets it.
    if (SaveSettings) {
        Dispatch([this] {
            IniFile ini;
            // A file that cannot be read is as no file: the form's own
            // values stand, and the program starts without a word about it.
            try {
                ini = IniFile::ReadFromFile(FilePath(IniFileName));
            } catch (const std::exception&) {
            }
            // The layout the file was written for: never older than this one.
            const std::optional<std::string> version = ini.Find(settings::MainSection(), "FormVersion");
            if (version && settings::ParseInteger(*version).value_or(0) < 0)
                return;
            ApplyStoredPosition(*this, ini);
            ApplyStoredProperties(*this, ini);
        });
    }
    // Whatever happened above, the window gets its mode, its result picture
    // and its angle unit.
    Dispatch([this] { FS1RestorePlacement(); });
    SettingsRestored = true;
}

void TForm1::IsSetup()
{
    SaveSettings = RB1->isChecked();
    DegreeMode = RB5->isChecked();
}

void TForm1::FS1RestorePlacement()
{
    M1->setLineWrapMode(ChB4->isChecked() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    IsSetup();
    IsExpFmt();
    IsMem();
    if (ChB5->isChecked())
        SetHint(ChB5, QStringLiteral("Экспоненциальная нотация включена"));
    if (!ChB6->isChecked())
        SetHint(ChB6, QStringLiteral("Окно не центрируется при смене размера"));
    if (RSB18->isChecked())
        RSB18Click();
    if (RSB19->isChecked())
        RSB19Click();
    if (RSB20->isChecked())
        RSB20Click();
    CB1->setFocus(Qt::OtherFocusReason);
    UndoText = CB1->lineEdit()->text();
    IsBtnClick();
}
