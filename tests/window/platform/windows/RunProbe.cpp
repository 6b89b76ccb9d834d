// run-probe CODE [REPORT [MILLISECONDS]]
//
// A Windows program for the tests of starting and awaiting a program: writes
// its process id, its working folder and its arguments after CODE (one per
// line, UTF-8) to REPORT, waits MILLISECONDS, then ends with the exit code
// CODE (decimal, 0 to 4294967295).
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

std::string Utf8(const std::wstring& text)
{
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
}

} // namespace

int main()
{
    int count = 0;
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!arguments || count < 2)
        return 2;
    const unsigned long code = std::wcstoul(arguments[1], nullptr, 10);
    if (count >= 3) {
        FILE* report = _wfopen(arguments[2], L"wb");
        if (!report)
            return 3;
        wchar_t folder[MAX_PATH * 2] = {};
        ::GetCurrentDirectoryW(MAX_PATH * 2, folder);
        std::fprintf(report, "pid=%lu\ncwd=%s\n", ::GetCurrentProcessId(), Utf8(folder).c_str());
        for (int i = 4; i < count; ++i)
            std::fprintf(report, "%s\n", Utf8(arguments[i]).c_str());
        std::fclose(report);
    }
    if (count >= 4)
        ::Sleep(std::wcstoul(arguments[3], nullptr, 10));
    ::LocalFree(arguments);
    return static_cast<int>(code);
}
