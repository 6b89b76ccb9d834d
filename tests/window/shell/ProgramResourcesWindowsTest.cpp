// What Windows reads from quillar.exe before the program runs: that it is a
// window program (no console opens beside it), its icon in the sizes the
// shell shows, its version information and its manifest. quillar-calc.exe
// stays a console program.
#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <set>
#include <string>

namespace {

// The subsystem field of a program's PE header (2 window, 3 console).
int Subsystem(const char* program)
{
    std::ifstream file(program, std::ios::binary);
    IMAGE_DOS_HEADER dos{};
    file.read(reinterpret_cast<char*>(&dos), sizeof dos);
    if (!file || dos.e_magic != IMAGE_DOS_SIGNATURE)
        return -1;
    IMAGE_NT_HEADERS64 nt{};
    file.seekg(dos.e_lfanew);
    file.read(reinterpret_cast<char*>(&nt), sizeof nt);
    if (!file || nt.Signature != IMAGE_NT_SIGNATURE)
        return -1;
    return nt.OptionalHeader.Subsystem;
}

// The program's resources, read as data (nothing of it runs).
class ProgramResources : public ::testing::Test {
protected:
    void SetUp() override
    {
        module = ::LoadLibraryExW(Path().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(module, nullptr);
    }
    void TearDown() override
    {
        if (module)
            ::FreeLibrary(module);
    }
    static std::wstring Path() { return QString::fromUtf8(QUILLAR_EXE).toStdWString(); }

    QByteArray Resource(LPCWSTR type, LPCWSTR name) const
    {
        HRSRC found = ::FindResourceW(module, name, type);
        if (!found)
            return {};
        HGLOBAL loaded = ::LoadResource(module, found);
        const void* data = loaded ? ::LockResource(loaded) : nullptr;
        return data ? QByteArray(static_cast<const char*>(data), static_cast<qsizetype>(::SizeofResource(module, found)))
                    : QByteArray();
    }

    HMODULE module = nullptr;
};

TEST(ProgramKind, TheWindowIsAWindowProgramAndTheCalculatorAConsoleOne)
{
    EXPECT_EQ(Subsystem(QUILLAR_EXE), IMAGE_SUBSYSTEM_WINDOWS_GUI);
    EXPECT_EQ(Subsystem(QUILLAR_CALC_EXE), IMAGE_SUBSYSTEM_WINDOWS_CUI);
}

TEST_F(ProgramResources, TheIconComesInEverySizeTheShellShows)
{
    // The icon group: a header of three words, then 14 bytes per image
    // whose first byte is the width (0 for 256).
    const QByteArray group = Resource(RT_GROUP_ICON, MAKEINTRESOURCEW(1));
    ASSERT_GE(group.size(), 6);
    const int count = static_cast<unsigned char>(group[4]) | (static_cast<unsigned char>(group[5]) << 8);
    ASSERT_EQ(group.size(), 6 + 14 * count);
    std::set<int> sizes;
    for (int i = 0; i < count; ++i) {
        const int width = static_cast<unsigned char>(group[6 + 14 * i]);
        sizes.insert(width == 0 ? 256 : width);
    }
    EXPECT_EQ(sizes, (std::set<int>{16, 24, 32, 48, 64, 128, 256}));
    for (const int size : {16, 32, 48, 256}) {
        HANDLE icon = ::LoadImageW(module, MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, 0);
        EXPECT_NE(icon, nullptr) << size;
        if (icon)
            ::DestroyIcon(static_cast<HICON>(icon));
    }
}

TEST_F(ProgramResources, TheVersionInformationNamesTheProductAndItsVersion)
{
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(Path().c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::string data(size, '\0');
    ASSERT_TRUE(::GetFileVersionInfoW(Path().c_str(), 0, size, data.data()));
    const auto text = [&](const wchar_t* name) {
        const std::wstring path = std::wstring(L"\\StringFileInfo\\041904B0\\") + name;
        wchar_t* value = nullptr;
        UINT length = 0;
        if (!::VerQueryValueW(data.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) || !value)
            return QString();
        return QString::fromWCharArray(value);
    };
    EXPECT_EQ(text(L"ProductName"), QStringLiteral("Квиллар"));
    EXPECT_EQ(text(L"ProductVersion"), QStringLiteral(QUILLAR_VERSION));
    EXPECT_EQ(text(L"FileVersion"), QStringLiteral(QUILLAR_VERSION));
    EXPECT_TRUE(text(L"FileDescription").contains(QStringLiteral("калькулятор"))) << text(L"FileDescription").toStdString();
    EXPECT_EQ(text(L"OriginalFilename"), QStringLiteral("quillar.exe"));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(::VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    const QString numbers = QStringLiteral("%1.%2.%3")
                                .arg(HIWORD(fixed->dwFileVersionMS))
                                .arg(LOWORD(fixed->dwFileVersionMS))
                                .arg(HIWORD(fixed->dwFileVersionLS));
    EXPECT_EQ(numbers, QStringLiteral(QUILLAR_VERSION));
}

// Windows refuses to start a program whose manifest is not well-formed XML,
// so the manifest is read as XML here, and what it promises is looked for.
TEST_F(ProgramResources, TheManifestIsWellFormedAndDeclaresTheSystemsAndTheDpiAwareness)
{
    const QByteArray manifest = Resource(MAKEINTRESOURCEW(24), MAKEINTRESOURCEW(1));
    ASSERT_FALSE(manifest.isEmpty());
    QXmlStreamReader xml(manifest);
    QStringList supported;
    QString awareness;
    QString level;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("supportedOS"))
            supported << xml.attributes().value(QLatin1String("Id")).toString();
        else if (xml.name() == QLatin1String("dpiAwareness"))
            awareness = xml.readElementText();
        else if (xml.name() == QLatin1String("requestedExecutionLevel"))
            level = xml.attributes().value(QLatin1String("level")).toString();
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // Windows 10 and 11, and 8.1, 8 and 7 before them.
    EXPECT_TRUE(supported.contains(QStringLiteral("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}")));
    EXPECT_TRUE(supported.contains(QStringLiteral("{1f676c76-80e1-4239-95bb-83d0f6d0da78}")));
    EXPECT_EQ(supported.size(), 4);
    // What Qt 6 sets for itself when the manifest says nothing.
    EXPECT_EQ(awareness, QStringLiteral("PerMonitorV2"));
    EXPECT_EQ(level, QStringLiteral("asInvoker"));
}

} // namespace
