#include "window/platform/QtPlatform.h"

#include <QDir>
#include <QEventLoop>
#include <QWinEventNotifier>

#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

#include <limits>
#include <string>

// The program (or a document, which starts its associated program) is
// started through the shell, which finds it as Explorer's Run box does
// ("NOTEPAD.EXE" on the search path and in the registered application
// paths), with its process handle kept. The wait is a nested event loop that
// ends when the handle is signalled or the application quits, so the window
// keeps answering meanwhile.

namespace {

// One argument as CommandLineToArgvW and the C run time read it back: in
// quotes when it holds a blank or a quote or is empty, with the backslashes
// before a quote (or before the closing quote) doubled and each quote
// escaped.
std::wstring Quoted(const std::wstring& argument)
{
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return argument;
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        if (c == L'"')
            quoted.append(backslashes * 2 + 1, L'\\');
        else
            quoted.append(backslashes, L'\\');
        backslashes = 0;
        quoted.push_back(c);
    }
    quoted.append(backslashes * 2, L'\\');
    quoted.push_back(L'"');
    return quoted;
}

// The shell may hand the start to extensions that need COM on this thread.
class ComForThisCall {
public:
    ComForThisCall()
        : initialized_(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)))
    {
    }
    ~ComForThisCall()
    {
        if (initialized_)
            ::CoUninitialize();
    }
    ComForThisCall(const ComForThisCall&) = delete;
    ComForThisCall& operator=(const ComForThisCall&) = delete;

private:
    bool initialized_;
};

} // namespace

int QtPlatform::RunAndWait(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    const std::wstring file = QDir::toNativeSeparators(program).toStdWString();
    std::wstring parameters;
    for (const QString& argument : arguments) {
        if (!parameters.empty())
            parameters.push_back(L' ');
        parameters += Quoted(argument.toStdWString());
    }
    const std::wstring folder = QDir::toNativeSeparators(workingFolder).toStdWString();

    const ComForThisCall com;
    SHELLEXECUTEINFOW start{};
    start.cbSize = sizeof start;
    // The shell shows no message of its own when the start fails: the
    // command reports it.
    start.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    start.lpFile = file.c_str();
    start.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
    start.lpDirectory = folder.empty() ? nullptr : folder.c_str();
    start.nShow = SW_SHOWNORMAL;
    if (!::ShellExecuteExW(&start))
        return -1;
    // A document handed to a program that was running already (through
    // DDE) leaves no process of its own to wait for.
    if (!start.hProcess)
        return 0;

    if (::WaitForSingleObject(start.hProcess, 0) != WAIT_OBJECT_0) {
        QWinEventNotifier ended(start.hProcess);
        QEventLoop loop;
        QObject::connect(&ended, &QWinEventNotifier::activated, &loop, &QEventLoop::quit);
        // Quitting the application ends every running event loop, this one
        // too; the program is then left running with the user's work.
        loop.exec();
    }
    DWORD code = STILL_ACTIVE;
    ::GetExitCodeProcess(start.hProcess, &code);
    ::CloseHandle(start.hProcess);
    // A program that ran never reads as one that could not start, not even
    // when it ends with the code 0xFFFFFFFF.
    if (code == static_cast<DWORD>(-1))
        return std::numeric_limits<int>::max();
    return static_cast<int>(code);
}
