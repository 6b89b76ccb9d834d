// Help names that are no help document on Windows: the devices that every
// folder holds under their reserved names, with an extension as well
// ("nul.hlp" is the null device wherever it is named), and a named pipe.
// Each is a document that cannot be read, never a viewer that waits.
#include "tests/window/help/HelpFileKinds.h"
#include "tests/window/shell/QtTestApp.h"

#include <QDir>
#include <QTemporaryDir>

#include <windows.h>

namespace {

TEST(HelpFileKinds, ADeviceOrAPipeIsNoHelpDocument)
{
    TestApplication();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir dir(folder.path());
    for (const QString& device : {QStringLiteral("NUL"), dir.filePath(QStringLiteral("nul.hlp")),
                                  dir.filePath(QStringLiteral("AUX.HLP"))}) {
        SCOPED_TRACE(device.toStdString());
        ExpectHelpDocument(device, false);
    }

    // A pipe whose server waits for a client and never writes.
    const QString pipe = QStringLiteral("\\\\.\\pipe\\quillar-help-%1").arg(::GetCurrentProcessId());
    const HANDLE server = ::CreateNamedPipeW(reinterpret_cast<const wchar_t*>(pipe.utf16()), PIPE_ACCESS_OUTBOUND,
                                             PIPE_TYPE_BYTE | PIPE_WAIT, PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0,
                                             nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    {
        SCOPED_TRACE("a named pipe");
        ExpectHelpDocument(pipe, false);
    }
    ::CloseHandle(server);
}

} // namespace
