// The protocol's rich text on the Windows clipboard as other Windows programs
// (WordPad, Word) see it: the program runs on the windows platform, and the
// test reads and fills the system's clipboard through Win32 itself, in the
// clipboard format "Rich Text Format", never through Qt.
#include "core/protocol/ProtocolDocument.h"
#include "core/protocol/RtfReader.h"
#include "window/protocol/DocumentConversion.h"
#include "window/protocol/ProtocolLineWriter.h"
#include "window/shell/UnCalc.h"
#include "tests/window/platform/FakePlatform.h"
#include "tests/window/platform/windows/WineDisplay.h"
#include "tests/window/shell/QtTestApp.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Chosen before the application object is made.
const bool kOnTheWindowsPlatform = UseTheWindowsPlatform();

UINT RichTextFormat()
{
    return ::RegisterClipboardFormatW(L"Rich Text Format");
}

UINT HtmlFormat()
{
    return ::RegisterClipboardFormatW(L"HTML Format");
}

// The clipboard, opened for the owner window given; another program may
// hold it for a moment.
bool OpenClipboardFor(HWND owner)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (::OpenClipboard(owner))
            return true;
        ::Sleep(20);
    }
    return false;
}

// The bytes the clipboard holds in a format, as a program reading it gets
// them; nothing when it has no such format.
std::optional<std::string> NativeClipboardBytes(UINT format)
{
    if (!OpenClipboardFor(nullptr))
        return std::nullopt;
    std::optional<std::string> bytes;
    if (HANDLE data = ::GetClipboardData(format)) {
        if (const void* locked = ::GlobalLock(data)) {
            bytes = std::string(static_cast<const char*>(locked), ::GlobalSize(data));
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return bytes;
}

// Text formats are ended by a NUL; the memory block may be larger.
std::string UpToNul(const std::string& bytes)
{
    return bytes.substr(0, bytes.find('\0'));
}

std::wstring NativeClipboardText()
{
    const std::optional<std::string> bytes = NativeClipboardBytes(CF_UNICODETEXT);
    if (!bytes)
        return {};
    std::wstring text(bytes->size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), bytes->data(), text.size() * sizeof(wchar_t));
    return text.substr(0, text.find(L'\0'));
}

// Another program's copy: the clipboard emptied and given these formats,
// owned by a window of that "program" (a clipboard opened without a window
// takes no data).
class NativeCopy {
public:
    NativeCopy()
        : owner_(::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   ::GetModuleHandleW(nullptr), nullptr))
    {
    }
    ~NativeCopy()
    {
        if (owner_)
            ::DestroyWindow(owner_);
    }
    NativeCopy(const NativeCopy&) = delete;
    NativeCopy& operator=(const NativeCopy&) = delete;

    bool Put(const std::vector<std::pair<UINT, std::string>>& formats)
    {
        if (!owner_ || !OpenClipboardFor(owner_))
            return false;
        bool put = ::EmptyClipboard() != 0;
        for (const auto& [format, bytes] : formats) {
            HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
            if (!block) {
                put = false;
                continue;
            }
            std::memcpy(::GlobalLock(block), bytes.data(), bytes.size());
            ::GlobalUnlock(block);
            if (!::SetClipboardData(format, block)) {
                ::GlobalFree(block);
                put = false;
            }
        }
        ::CloseClipboard();
        return put;
    }

private:
    HWND owner_;
};

std::string Utf16Bytes(const std::wstring& text)
{
    const std::wstring ended = text + L'\0';
    return std::string(reinterpret_cast<const char*>(ended.data()), ended.size() * sizeof(wchar_t));
}

class RichTextClipboardWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestApplication();
        if (!kOnTheWindowsPlatform || QGuiApplication::platformName() != QLatin1String("windows"))
            GTEST_SKIP() << "no windows can be created here (Wine without an X display)";
        TForm1::Options options;
        options.singleInstance = false;
        form = std::make_unique<TForm1>(platform, options);
        form->show();
        form->RSB19Click();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    void SetProtocol(const QStringList& lines)
    {
        form->M1->clear();
        for (const QString& line : lines)
            form->AppendProtocolLine(line);
        form->ProtocolLines->Flush();
    }

    FakePlatform platform;
    std::unique_ptr<TForm1> form;
};

// A copy in the protocol puts the system's own formats on the clipboard:
// "Rich Text Format" with the lines and their formats, as a file of the
// protocol has them, "HTML Format" and Unicode text with CR LF line ends.
TEST_F(RichTextClipboardWindows, ACopyOffersRichTextUnderTheSystemsName)
{
    SetProtocol({QStringLiteral("2+2 = 4"), QStringLiteral("Сумма чисел = 6")});
    QTextCursor cursor(form->M1->document());
    cursor.setPosition(8);
    cursor.setPosition(13, QTextCursor::KeepAnchor);
    QTextCharFormat serif;
    serif.setFontFamilies({QStringLiteral("Times New Roman")});
    serif.setFontWeight(QFont::Normal);
    serif.setFontItalic(true);
    serif.setForeground(QColor(255, 0, 0));
    cursor.mergeCharFormat(serif);
    const protocol::Document shown = protocol::FromTextDocument(*form->M1->document());

    form->RxSpeedButton4Click();
    QCoreApplication::processEvents();

    const std::optional<std::string> rtf = NativeClipboardBytes(RichTextFormat());
    ASSERT_TRUE(rtf.has_value()) << "no \"Rich Text Format\" on the clipboard";
    const std::string document = UpToNul(*rtf);
    EXPECT_EQ(document.rfind("{\\rtf1", 0), 0u) << document.substr(0, 40);
    const std::optional<protocol::Document> read = protocol::ReadRtf(document);
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(*read == shown);
    ASSERT_EQ(read->lines.size(), 2u);
    ASSERT_GE(read->lines[1].runs.size(), 2u);
    EXPECT_EQ(read->lines[1].runs[0].text, "Сумма");
    EXPECT_EQ(read->lines[1].runs[0].format.face, "Times New Roman");
    EXPECT_TRUE(read->lines[1].runs[0].format.italic);

    EXPECT_EQ(NativeClipboardText(), std::wstring(L"2+2 = 4\r\nСумма чисел = 6"));
    const std::optional<std::string> html = NativeClipboardBytes(HtmlFormat());
    ASSERT_TRUE(html.has_value()) << "no \"HTML Format\" on the clipboard";
    EXPECT_NE(html->find("StartFragment"), std::string::npos);
}

// Rich text another program copied, as WordPad puts it on the clipboard
// (Windows-1251 escapes, a NUL at its end, plain text beside it), pastes into
// the protocol with its formats; and the protocol's own copy pastes back the
// same lines.
TEST_F(RichTextClipboardWindows, RichTextAnotherProgramCopiedPastesWithItsFormats)
{
    const std::string wordPad = std::string("{\\rtf1\\ansi\\ansicpg1251\\deff0\\nouicompat\\deflang1049"
                                            "{\\fonttbl{\\f0\\fnil\\fcharset204 Arial;}}\r\n"
                                            "{\\colortbl ;\\red0\\green128\\blue0;}\r\n"
                                            "\\viewkind4\\uc1\\pard\\sa200\\sl276\\slmult1\\cf1\\b\\f0\\fs28 "
                                            "\\'c6\\'e8\\'f0\\'ed\\'fb\\'e9\\b0  \\i\\'ea\\'f3\\'f0\\'f1\\'e8\\'e2\\i0\\par\r\n"
                                            "}\r\n") +
                                std::string(1, '\0');
    NativeCopy other;
    ASSERT_TRUE(other.Put({{RichTextFormat(), wordPad}, {CF_UNICODETEXT, Utf16Bytes(L"Жирный курсив\r\n")}}));
    QCoreApplication::processEvents();

    SetProtocol({});
    form->N29Click();
    const protocol::Document pasted = protocol::FromTextDocument(*form->M1->document());
    ASSERT_GE(pasted.lines.size(), 1u);
    EXPECT_EQ(QString::fromStdString(pasted.lines[0].Text()), QStringLiteral("Жирный курсив"));
    for (const protocol::Run& run : pasted.lines[0].runs) {
        const QString text = QString::fromStdString(run.text).trimmed();
        EXPECT_EQ(run.format.face, "Arial") << run.text;
        EXPECT_EQ(run.format.halfPoints, 28) << run.text;
        EXPECT_TRUE((run.format.color == protocol::Rgb{0, 128, 0})) << run.text;
        EXPECT_EQ(run.format.bold, text == QStringLiteral("Жирный")) << run.text;
        EXPECT_EQ(run.format.italic, text == QStringLiteral("курсив")) << run.text;
    }

    // The protocol's own copy, through the system's clipboard and back.
    SetProtocol({QStringLiteral("2+2 = 4"), QStringLiteral("Сумма чисел = 6")});
    const protocol::Document shown = protocol::FromTextDocument(*form->M1->document());
    form->RxSpeedButton4Click();
    QCoreApplication::processEvents();
    const std::optional<std::string> copied = NativeClipboardBytes(RichTextFormat());
    ASSERT_TRUE(copied.has_value());
    ASSERT_TRUE(other.Put({{RichTextFormat(), *copied}, {CF_UNICODETEXT, Utf16Bytes(L"plain")}}));
    QCoreApplication::processEvents();
    form->M1->clear();
    form->N29Click();
    EXPECT_TRUE(protocol::FromTextDocument(*form->M1->document()) == shown)
        << "the lines or their formats changed on the way";
}

} // namespace
