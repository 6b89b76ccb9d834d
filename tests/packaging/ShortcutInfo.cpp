// Prints what a Windows shortcut (.lnk) holds as the Windows shell reads it:
// its target, both as its path ("target") and as the shell's item list
// ("target-items", the Unicode names Windows resolves a shortcut by), its
// arguments, working folder, icon and description, one "name=value" line
// each, in UTF-8. scripts/windows-install-check.sh builds
// it with MinGW-w64 and runs it under Wine on the shortcuts the installer
// makes, so that the check sees what Explorer and the Start menu see.
//
//   shortcut-info.exe FILE.lnk
#include <windows.h>

#include <objbase.h>
#include <shlobj.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const wchar_t* text)
{
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string bytes(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    bytes.pop_back();
    return bytes;
}

void Print(const char* name, const wchar_t* value)
{
    std::printf("%s=%s\n", name, Utf8(value).c_str());
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        std::fputs("usage: shortcut-info FILE.lnk\n", stderr);
        return 2;
    }
    if (FAILED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
        return 1;
    IShellLinkW* link = nullptr;
    IPersistFile* file = nullptr;
    int status = 1;
    if (SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                     reinterpret_cast<void**>(&link))) &&
        SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
        SUCCEEDED(file->Load(argv[1], STGM_READ))) {
        constexpr int kLength = 4 * MAX_PATH;
        wchar_t text[kLength] = {};
        int icon = 0;
        if (SUCCEEDED(link->GetPath(text, kLength, nullptr, SLGP_RAWPATH)))
            Print("target", text);
        text[0] = L'\0';
        PIDLIST_ABSOLUTE items = nullptr;
        if (SUCCEEDED(link->GetIDList(&items)) && items && ::SHGetPathFromIDListW(items, text))
            Print("target-items", text);
        ::CoTaskMemFree(items);
        text[0] = L'\0';
        if (SUCCEEDED(link->GetArguments(text, kLength)))
            Print("arguments", text);
        text[0] = L'\0';
        if (SUCCEEDED(link->GetWorkingDirectory(text, kLength)))
            Print("folder", text);
        text[0] = L'\0';
        if (SUCCEEDED(link->GetIconLocation(text, kLength, &icon))) {
            Print("icon", text);
            std::printf("icon-index=%d\n", icon);
        }
        text[0] = L'\0';
        if (SUCCEEDED(link->GetDescription(text, kLength)))
            Print("description", text);
        status = 0;
    } else {
        std::fputs("shortcut-info: cannot read the shortcut\n", stderr);
    }
    if (file)
        file->Release();
    if (link)
        link->Release();
    ::CoUninitialize();
    return status;
}
