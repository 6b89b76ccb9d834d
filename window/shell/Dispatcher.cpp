#include "window/shell/Dispatcher.h"

#include "core/text/Exceptions.h"
#include "window/platform/Platform.h"
#include "window/shell/TextCodec.h"

#include <new>

QString ErrorReportFor(const std::exception& error)
{
    // The standard library names running out of memory in English.
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return QStringLiteral("Недостаточно памяти для выполнения операции.");
    // Our own exceptions carry Windows-1251 text; the standard library's
    // messages are plain ASCII, which the same codec reads unchanged.
    if (const auto* own = dynamic_cast<const Exception*>(&error))
        return ToQString(ErrorReportText(own->Message()));
    return ToQString(ErrorReportText(error.what()));
}

void RunCommand(Platform& platform, QWidget* owner, const std::function<void()>& command)
{
    try {
        command();
    } catch (const std::exception& error) {
        platform.ShowError(owner, ErrorReportFor(error));
    } catch (...) {
        platform.ShowError(owner, QStringLiteral("Неизвестная ошибка."));
    }
}
