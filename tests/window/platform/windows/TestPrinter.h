/*
 * Installs a PostScript printer for the lifetime of one object. The constructor works in a fixed
 * order: it writes the printer description into the driver folder, registers the driver that uses
 * it, adds a printer on that driver, and opens a device context as a final check. Each step needs
 * the one before it, so the first failure returns early and leaves installed_ false. The
 * destructor does not look at that flag and attempts both removals however far the constructor
 * came.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <windows.h>

#include <winspool.h>

#include <string>

// A printer of the test's own under Wine: Wine's PostScript driver with a
// small printer description, on the port "FILE:", so that a print given a
// file name writes the driver's PostScript there. Removed again at the end.
// Not there on a Windows without Wine's driver (Installed() is false).
class TestPrinter {
public:
    // The name must belong to no other printer, because the destructor deletes whatever printer it
    // can open under it.
    explicit TestPrinter(const QString& name)
        : name_(name.toStdWString())
    {
        wchar_t folder[MAX_PATH] = {};
        DWORD size = 0;
        // The size is passed in bytes, not characters, so sizeof on the wide array is what the
        // call expects.
        if (!::GetPrinterDriverDirectoryW(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), sizeof folder, &size))
            return;
        // Version 3 drivers' files live in the folder "3" of it.
        const QString files = QDir::fromNativeSeparators(QString::fromWCharArray(folder)) + QStringLiteral("/3");
        // The folder may not exist before a first driver is installed, and opening the file would
        // then fail.
        QDir().mkpath(files);
        QFile description(files + QStringLiteral("/quillar-test.ppd"));
        // The count leaves out the terminating zero, which write() does not put into the file; a
        // short write ends the setup.
        if (!description.open(QIODevice::WriteOnly) || description.write(kDescription) != sizeof kDescription - 1)
            return;
        // Closed before the driver is registered, so that the buffered text is on disk when the
        // spooler looks for the file.
        description.close();

        // Members not set below stay null, which the call takes as not given.
        DRIVER_INFO_3W driver{};
        // Has to agree with the folder "3" that the description was written to.
        driver.cVersion = 3;
        driver.pName = const_cast<LPWSTR>(kDriver);
        driver.pEnvironment = const_cast<LPWSTR>(L"Windows x64");
        driver.pDriverPath = const_cast<LPWSTR>(L"wineps.drv");
        driver.pConfigFile = const_cast<LPWSTR>(L"wineps.drv");
        // A bare file name, the same as the one opened above; the file is already in the driver
        // folder.
        driver.pDataFile = const_cast<LPWSTR>(L"quillar-test.ppd");
        if (!::AddPrinterDriverExW(nullptr, 3, reinterpret_cast<BYTE*>(&driver), APD_COPY_NEW_FILES))
            return;
        PRINTER_INFO_2W printer{};
        printer.pPrinterName = name_.data();
        printer.pDriverName = const_cast<LPWSTR>(kDriver);
        printer.pPortName = const_cast<LPWSTR>(L"FILE:");
        printer.pPrintProcessor = const_cast<LPWSTR>(L"WinPrint");
        printer.pDatatype = const_cast<LPWSTR>(L"RAW");
        HANDLE added = ::AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
        if (!added)
            return;
        ::ClosePrinter(added);
        // Adding a printer does not show that its driver loads; creating a device context does, so
        // this result decides installed_.
        HDC context = ::CreateDCW(nullptr, name_.c_str(), nullptr, nullptr);
        installed_ = context != nullptr;
        if (context)
            ::DeleteDC(context);
    }
    // The printer goes before its driver, since a driver still used by a printer cannot be
    // deleted. DeletePrinter does not close the handle, so ClosePrinter follows it.
    ~TestPrinter()
    {
        HANDLE printer = nullptr;
        if (::OpenPrinterW(name_.data(), &printer, nullptr)) {
            ::DeletePrinter(printer);
            ::ClosePrinter(printer);
        }
        ::DeletePrinterDriverW(nullptr, const_cast<LPWSTR>(L"Windows x64"), const_cast<LPWSTR>(kDriver));
    }
    // A copy would remove the same printer a second time, or while the first object still needs
    // it.
    TestPrinter(const TestPrinter&) = delete;
    TestPrinter& operator=(const TestPrinter&) = delete;

    bool Installed() const { return installed_; }

private:
    // Registration, the printer's entry and the removal have to use the same driver name.
    static constexpr const wchar_t* kDriver = L"Quillar Test PostScript";
    // An array rather than a pointer, so that sizeof gives the text's length. Sizes are in points:
    // A4 is 595 by 842, and the printable area keeps 18 free on each side (595 - 18 = 577, 842 -
    // 18 = 824).
    static constexpr char kDescription[] = "*PPD-Adobe: \"4.3\"\n"
                                           "*FormatVersion: \"4.3\"\n"
                                           "*FileVersion: \"1.0\"\n"
                                           "*LanguageVersion: English\n"
                                           "*LanguageEncoding: ISOLatin1\n"
                                           "*PCFileName: \"QTEST.PPD\"\n"
                                           "*Manufacturer: \"Quillar\"\n"
                                           "*Product: \"(Test printer)\"\n"
                                           "*ModelName: \"Test printer\"\n"
                                           "*ShortNickName: \"Test printer\"\n"
                                           "*NickName: \"Test printer\"\n"
                                           "*PSVersion: \"(3010.000) 0\"\n"
                                           "*LanguageLevel: \"3\"\n"
                                           "*ColorDevice: True\n"
                                           "*DefaultColorSpace: RGB\n"
                                           "*TTRasterizer: Type42\n"
                                           "*DefaultResolution: 300dpi\n"
                                           "*OpenUI *PageSize: PickOne\n"
                                           "*DefaultPageSize: A4\n"
                                           "*PageSize A4/A4: \"<</PageSize[595 842]/ImagingBBox null>>setpagedevice\"\n"
                                           "*CloseUI: *PageSize\n"
                                           "*DefaultImageableArea: A4\n"
                                           "*ImageableArea A4/A4: \"18 18 577 824\"\n"
                                           "*DefaultPaperDimension: A4\n"
                                           "*PaperDimension A4/A4: \"595 842\"\n";

    // Not const, because the printer structure and OpenPrinterW take a pointer to writable
    // characters.
    std::wstring name_;
    bool installed_ = false;
};
