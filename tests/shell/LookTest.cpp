/*
 * Checks the look of the main window against fixed expectations: which controls carry the two hand
 * cursors, which fonts are in use, and that picture buttons really draw something. The cursor
 * images are examined first by themselves, then compared with the cursors found on the controls by
 * object name. A last test covers the Greek letters in field names.
 */
#include "tests/shell/WindowTest.h"

#include "shell/Cursors.h"
#include "shell/SymbolFace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QImage>
#include <QPlainTextEdit>
#include <QToolButton>

using LookTest = WindowTest;

namespace {

// Compares the pixels as images, so two cursors built separately count as the same when they look
// the same and point with the same spot.
bool SameCursor(const QCursor& a, const QCursor& b)
{
    return a.shape() == b.shape() && a.hotSpot() == b.hotSpot()
           && a.pixmap().toImage() == b.pixmap().toImage();
}

} // namespace

TEST(CursorImageTest, TwoMonochromeHandsWithTheirHotSpots)
{
    TestApplication();
    const QCursor open = ProgramCursor(CursorId::Hand13);
    const QCursor pointing = ProgramCursor(CursorId::Hand14);
    // Both images must have the same size, but their hot spots differ: the open hand uses its
    // corner, the pointing one the tip of its finger.
    EXPECT_EQ(open.pixmap().size(), QSize(32, 32));
    EXPECT_EQ(pointing.pixmap().size(), QSize(32, 32));
    EXPECT_EQ(open.hotSpot(), QPoint(0, 0));
    EXPECT_EQ(pointing.hotSpot(), QPoint(4, 1));
    // The fingertip is drawn where the hot spot is.
    EXPECT_EQ(pointing.pixmap().toImage().pixelColor(4, 1), QColor(Qt::black));
    for (const QCursor& cursor : {open, pointing}) {
        const QImage image = cursor.pixmap().toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Allows transparent, black and white pixels and nothing between, so smoothed
                // edges or a scaled picture would fail. The assertion stops at the first bad pixel
                // rather than reporting hundreds.
                ASSERT_TRUE(c.alpha() == 0 || c == Qt::black || c == Qt::white) << x << "," << y;
            }
    }
}

TEST_F(LookTest, CursorsGoToExactlyTheListedControls)
{
    // The two lists are the full assignment. A control that gains or loses a hand cursor has to be
    // entered or removed here, or the test fails.
    const char* const hand13[] = {"RxSpeedButton1", "RxSpeedButton9", "RxSpeedButton17",
                                  "RxSpeedButton19", "RxSpeedButton5", "RS16", "RSp11"};
    const char* const hand14[] = {
        "RxSpeedButton30", "RxSpeedButton31", "RxSpeedButton32", "RxSpeedButton33",
        "RxSpeedButton2", "RxSpeedButton3", "RxSpeedButton4", "RxSpeedButton6",
        "RxSpeedButton22", "RxSpeedButton23", "RxSpeedButton24", "RxSpeedButton25",
        "RxSpeedButton28", "RxSpeedButton29", "RSPB7", "RSPB8", "RxSB8", "RxSB9",
        "SB1", "SB2", "SB3", "SB4", "SB5", "SB6", "SB7", "SB8", "SB9", "SB10", "SB11",
        "SB12", "SB13", "SB14", "SB15", "SB16", "SB17", "RS6", "RS7", "RS8", "RS10",
        "RS11", "RS12", "RS13", "RS14", "RS15", "RS18", "RS20", "RS21", "RS34", "RS35",
        "RSB18", "RSB19", "RSB20", "RSB1", "RxSB7", "RSp6", "RSp7", "RSp8", "RSp10",
        "RSp12", "RSp13", "RSp14", "RB1", "RB2", "RB3", "RB4", "RB5", "RB6", "RB7", "CV1",
        "ChB1", "ChB2", "ChB3", "ChB4", "ChB5", "ChB6", "ChB7", "CB1", "CB2"};
    const char* const standard[] = {"CB3", "M1", "E1", "E2", "Panel1", "Panel5", "RxSplitter1",
                                    "GB2", "Label1", "RL2", "Lb1", "SBar"};

    // Gathers the names of both lists for the search in the other direction at the end of the
    // test.
    QSet<QString> named;
    for (const char* name : hand13) {
        named << name;
        EXPECT_TRUE(SameCursor(form->findChild<QWidget*>(name)->cursor(), ProgramCursor(CursorId::Hand13))) << name;
    }
    for (const char* name : hand14) {
        named << name;
        EXPECT_TRUE(SameCursor(form->findChild<QWidget*>(name)->cursor(), ProgramCursor(CursorId::Hand14))) << name;
    }
    // For these the kind of cursor does not matter, as long as it is not drawn from a picture.
    for (const char* name : standard)
        EXPECT_NE(form->findChild<QWidget*>(name)->cursor().shape(), Qt::BitmapCursor) << name;
    // No other control of the window carries a program cursor.
    for (QWidget* control : form->findChildren<QWidget*>()) {
        // A property that was not set reads as an invalid value, so controls without a program
        // cursor are passed over. This finds a cursor given to a control that neither list names.
        if (control->property(kCursorProperty).isValid()) {
            EXPECT_TRUE(named.contains(control->objectName())) << control->objectName().toStdString();
        }
    }
}

TEST_F(LookTest, FontsAndPicturesComeFromTheInstalledSet)
{
    // QFontInfo tells which font is really used, while QFont repeats the one asked for. A missing
    // font that was silently replaced shows up here.
    const QFontInfo window(form->font());
    EXPECT_TRUE(window.family() == "Liberation Sans" || window.family() == "DejaVu Sans")
        << window.family().toStdString();
    EXPECT_EQ(form->font().pixelSize(), 11);
    EXPECT_TRUE(form->M1->font().bold());
    EXPECT_EQ(form->M1->font().pixelSize(), 13);
    EXPECT_EQ(form->M1->palette().color(QPalette::Text), QColor(0, 0, 128));

    // Every button with a picture shows one.
    int pictures = 0;
    for (QToolButton* button : form->findChildren<QToolButton*>()) {
        // Buttons that show text only or one of Qt's arrows have no picture to check.
        if (button->toolButtonStyle() == Qt::ToolButtonTextOnly || button->arrowType() != Qt::NoArrow)
            continue;
        // The count keeps the loop honest: if the filter passed over too many buttons, the checks
        // below would not run, and the total of 15 would not be reached.
        ++pictures;
        const QImage image = button->icon().pixmap(16, 16).toImage();
        ASSERT_FALSE(image.isNull()) << button->objectName().toStdString();
        // One pixel that is not fully transparent is enough. The flag in both loop conditions ends
        // the search as soon as one is found.
        bool drawn = false;
        for (int y = 0; y < 16 && !drawn; ++y)
            for (int x = 0; x < 16 && !drawn; ++x)
                drawn = image.pixelColor(x, y).alpha() > 0;
        EXPECT_TRUE(drawn) << button->objectName().toStdString();
    }
    EXPECT_EQ(pictures, 15);
}

TEST(SymbolFaceTest, FieldNamesOfThePolarFormReadAsGreek)
{
    // Only the letters change, r to ρ and j to φ; the digit, the blank and the equals sign stay. A
    // capital A comes back as it was.
    EXPECT_EQ(SymbolFaceText(QStringLiteral("r1 =")), QString::fromUtf8("ρ1 ="));
    EXPECT_EQ(SymbolFaceText(QStringLiteral("j =")), QString::fromUtf8("φ ="));
    EXPECT_EQ(SymbolFaceText(QStringLiteral("A1 =")), QStringLiteral("A1 ="));
}
