/*
 * Keeps the wording in inline functions that build a fresh QString per call, so the commands share
 * one text and the header can be included in several sources.
 */
#pragma once

#include <QString>

// What the protocol and clipboard commands say, word for word.
namespace protocol_texts {

inline QString Inactive() { return QStringLiteral("К сожалению Протокол неактивен"); }
inline QString ProtocolTitle() { return QStringLiteral("П Р О Т О К О Л"); }
// The letters are spaced out by hand, with three blanks between the words so that the gap still
// reads as a word break.
inline QString ClipboardTitle() { return QStringLiteral("Б У Ф Е Р   О Б М Е Н А"); }
inline QString NothingToSave() { return QStringLiteral("Операция сохранения невозможна.\nПротокол пуст"); }
// The path goes on a line of its own. It is appended rather than put in through arg(), so a
// percent sign in it stays as it is.
inline QString SavedTo(const QString& file) { return QStringLiteral("Протокол сохранен в файле\n") + file; }
inline QString DeleteContent() { return QStringLiteral("Содержимое протокола будет удалено.\nУдалить?"); }
inline QString NothingToPrint() { return QStringLiteral("Печать невозможна. Протокол пуст"); }
inline QString PrintDocumentName() { return QStringLiteral("Печать протокола"); }
inline QString Printed() { return QStringLiteral("Передача протокола на печать завершена."); }
inline QString PrintCancelled() { return QStringLiteral("Операция печати отменена"); }
inline QString AlreadyEmpty() { return QStringLiteral("Протокол и так уже пуст!"); }
inline QString NoFragmentForFont() { return QStringLiteral("Изменяемый фрагмент не выбран. Выделите пожалуйста текст"); }
inline QString NoFragmentToCopy() { return QStringLiteral("Копируемый фрагмент не выбран. Выделите пожалуйста текст"); }
inline QString NoClipboardText() { return QStringLiteral("В буфере обмена нет текстовой информации"); }
inline QString ClipboardBlank() { return QStringLiteral("К сожалению в буфере обмена пуст"); }

} // namespace protocol_texts
