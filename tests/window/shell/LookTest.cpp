/*
 * Checks how the window looks by reading back what it paints: cursor bitmaps, fonts, palettes and
 * icon pixels. The LookTest cases work on the fixture's form and reach its controls by object name
 * or by type, while the cursor image and symbol text cases stand alone. Colours are judged pixel
 * by pixel in a QImage, so SameCursor and PaintedCaption first turn a cursor or a button into an
 * image. Several lists and counts mirror the form, so a new button or cursor there has to be
 * entered here too.
 */
#include "tests/window/shell/WindowTest.h"

#include "window/memory/MemoryListModel.h"
#include "window/widgets/Cursors.h"
#include "window/widgets/PictureIcon.h"
#include "window/widgets/SymbolFace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleFactory>
#include <QToolButton>

#include <algorithm>
#include <memory>

using LookTest = WindowTest;

namespace {

// Bitmap cursors all report the shape BitmapCursor, so the shape alone cannot tell two of them
// apart; the hot spot and the pixels decide.
bool SameCursor(const QCursor& a, const QCursor& b)
{
    return a.shape() == b.shape() && a.hotSpot() == b.hotSpot() && a.pixmap().toImage() == b.pixmap().toImage();
}

} // namespace

TEST(CursorImageTest, TwoMonochromeHandsWithTheirHotSpots)
{
    // Without the window fixture the test sets up the application itself, first of all, because
    // the cursors are built from pixmaps and QPixmap needs a GUI application.
    TestApplication();
    const QCursor open = ProgramCursor(CursorId::Hand13);
    const QCursor pointing = ProgramCursor(CursorId::Hand14);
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
                // Comparing with Qt::black or Qt::white also compares alpha, so a half-transparent
                // edge pixel fails. The assertion ends the test at the first bad pixel instead of
                // reporting up to 1024 of them.
                ASSERT_TRUE(c.alpha() == 0 || c == Qt::black || c == Qt::white) << x << "," << y;
            }
    }
}

TEST_F(LookTest, CursorsGoToExactlyTheListedControls)
{
    // A name in these lists must be the object name of a widget in the form, since the loops use
    // the result of findChild directly.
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

    // Gathers the names of both hand lists, so that the last loop can check the opposite
    // direction: a control with a program cursor must be in one of them.
    QSet<QString> named;
    for (const char* name : hand13) {
        named << name;
        EXPECT_TRUE(SameCursor(form->findChild<QWidget*>(name)->cursor(), ProgramCursor(CursorId::Hand13))) << name;
    }
    for (const char* name : hand14) {
        named << name;
        EXPECT_TRUE(SameCursor(form->findChild<QWidget*>(name)->cursor(), ProgramCursor(CursorId::Hand14))) << name;
    }
    // A widget with no cursor of its own returns its parent's, so this also notices a program
    // cursor inherited from a container.
    for (const char* name : standard)
        EXPECT_NE(form->findChild<QWidget*>(name)->cursor().shape(), Qt::BitmapCursor) << name;
    // No other control of the window carries a program cursor.
    for (QWidget* control : form->findChildren<QWidget*>()) {
        // The property is asked rather than cursor(), because a child without its own cursor would
        // show that of a listed parent, whereas a property is not inherited.
        if (control->property(kCursorProperty).isValid()) {
            EXPECT_TRUE(named.contains(control->objectName())) << control->objectName().toStdString();
        }
    }
}

TEST_F(LookTest, FontsAndPicturesComeFromTheInstalledSet)
{
    // QFontInfo gives the family really matched on this machine, not the one requested.
    const QFontInfo window(form->font());
    EXPECT_TRUE(window.family() == "Liberation Sans" || window.family() == "DejaVu Sans")
        << window.family().toStdString();
    // pixelSize() is -1 for a font set in points, so this also requires the size to be given in
    // pixels.
    EXPECT_EQ(form->font().pixelSize(), 11);
    EXPECT_TRUE(form->M1->font().bold());
    EXPECT_EQ(form->M1->font().pixelSize(), 13);
    EXPECT_EQ(form->M1->palette().color(QPalette::Text), QColor(0, 0, 128));

    // Every button with a picture shows one.
    int pictures = 0;
    for (QToolButton* button : form->findChildren<QToolButton*>()) {
        if (button->toolButtonStyle() == Qt::ToolButtonTextOnly || button->arrowType() != Qt::NoArrow)
            continue;
        ++pictures;
        const QImage image = button->icon().pixmap(16, 16).toImage();
        ASSERT_FALSE(image.isNull()) << button->objectName().toStdString();
        bool drawn = false;
        for (int y = 0; y < 16 && !drawn; ++y)
            for (int x = 0; x < 16 && !drawn; ++x)
                drawn = image.pixelColor(x, y).alpha() > 0;
        EXPECT_TRUE(drawn) << button->objectName().toStdString();
    }
    // The exact count keeps the loop from passing when buttons lose their pictures and are
    // skipped. It changes with each picture button added or removed.
    EXPECT_EQ(pictures, 15);
}

namespace {

// Pixels of a button's face, inside its raised border, that are darker or
// lighter than the face itself, and those that are blue or red rather than
// grey.
struct CaptionPixels {
    int dark = 0, light = 0, coloured = 0;
};

CaptionPixels PaintedCaption(QToolButton* button)
{
    // The window runs in the raised three-dimensional "Windows" style.
    std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
    // setStyle does not take ownership, so the button must be given back its default style before
    // the local style is destroyed on return.
    button->setStyle(windows.get());
    const QImage image = button->grab().toImage();
    button->setStyle(nullptr);
    const int face = qGray(button->palette().color(QPalette::Button).rgb());
    CaptionPixels pixels;
    for (int y = 3; y < image.height() - 3; ++y)
        for (int x = 3; x < image.width() - 3; ++x) {
            const QColor c = image.pixelColor(x, y);
            const int grey = qGray(c.rgb());
            // Each comparison adds 0 or 1, and one pixel can count twice. With a face of grey 240,
            // navy (0, 0, 128) has grey 20 and a channel spread of 128, so it is both dark and
            // coloured; (128, 128, 128) is dark only.
            pixels.dark += grey < face - 40;
            pixels.light += grey > face + 4;
            pixels.coloured += std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 40;
        }
    return pixels;
}

} // namespace

// With an empty memory list M->X, MC and LMC are disabled and must look it:
// the caption greyed and etched, not navy or red as when they work.
TEST_F(LookTest, DisabledButtonsShowTheirState)
{
    // The list is emptied before IsMem is called; the assertion in the loop then confirms that the
    // buttons are off.
    form->MemoryItems->Replace(TextList());
    form->IsMem();
    for (QToolButton* button : {form->RxSpeedButton33, form->RxSpeedButton1, form->RxSpeedButton17}) {
        SCOPED_TRACE(button->objectName().toStdString());
        ASSERT_FALSE(button->isEnabled());
        const QPalette palette = button->palette();
        EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::ButtonText), palette.color(QPalette::Disabled, QPalette::Dark));
        EXPECT_NE(palette.color(QPalette::Active, QPalette::ButtonText), palette.color(QPalette::Disabled, QPalette::ButtonText));

        const CaptionPixels disabled = PaintedCaption(button);
        EXPECT_EQ(disabled.coloured, 0) << "the caption keeps its colour";
        EXPECT_GT(disabled.dark, 10) << "the caption in the shadow colour";
        EXPECT_GT(disabled.light, 10) << "the highlight copy of the caption";

        // The same caption painted enabled is the control sample: it has colour and no highlight,
        // so the disabled counts come from the state. The button is then switched off again.
        button->setEnabled(true);
        const CaptionPixels enabled = PaintedCaption(button);
        button->setEnabled(false);
        EXPECT_GT(enabled.coloured, 10);
        EXPECT_EQ(enabled.light, 0);
    }
}

// A disabled button's picture: its shape in the shadow colour over a copy in
// the highlight colour, one pixel below and to the right.
TEST_F(LookTest, DisabledPicturesAreEmbossed)
{
    QImage picture(4, 3, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    picture.setPixelColor(0, 0, Qt::black);
    picture.setPixelColor(1, 0, QColor(0, 0, 128));
    // Were this pixel part of the shape, (2, 1) would be shadow and (3, 2) highlight. Instead (2,
    // 1) takes the highlight of the navy pixel at (1, 0), and (3, 2) stays empty.
    picture.setPixelColor(2, 1, Qt::white); // light: not part of the shape
    const QColor shadow(128, 128, 128), highlight(255, 255, 255);
    const QImage out = EmbossedPicture(QPixmap::fromImage(picture), shadow, highlight).toImage();
    const QColor none(0, 0, 0, 0);
    const QColor expected[3][4] = {
        {shadow, shadow, none, none},
        {none, highlight, highlight, none},
        {none, none, none, none},
    };
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(out.pixelColor(x, y).rgba(), expected[y][x].rgba()) << x << "," << y;

    // Every picture of the window has its embossed look.
    for (QToolButton* button : form->findChildren<QToolButton*>()) {
        if (button->icon().isNull())
            continue;
        const QImage image = button->icon().pixmap(16, 16, QIcon::Disabled).toImage();
        // The icon is asked for its pixmap without a widget, so the expected colours are those of
        // the application palette, not of the button's own.
        const QPalette palette = QGuiApplication::palette();
        int shadows = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                shadows += c == palette.color(QPalette::Disabled, QPalette::Dark);
                ASSERT_TRUE(c.alpha() == 0 || c == palette.color(QPalette::Disabled, QPalette::Dark) || c == palette.color(QPalette::Disabled, QPalette::Light))
                    << button->objectName().toStdString() << " " << x << "," << y;
            }
        // A wholly transparent picture would pass the colour check above, so some shadow pixels
        // are required as well.
        EXPECT_GT(shadows, 0) << button->objectName().toStdString();
    }
}

TEST(SymbolFaceTest, FieldNamesOfThePolarFormReadAsGreek)
{
    // The letter changes while the digit and the equals sign stay; the A of the third name remains
    // Latin, so not every letter is replaced.
    EXPECT_EQ(SymbolFaceText(QStringLiteral("r1 =")), QString::fromUtf8("ρ1 ="));
    EXPECT_EQ(SymbolFaceText(QStringLiteral("j =")), QString::fromUtf8("φ ="));
    EXPECT_EQ(SymbolFaceText(QStringLiteral("A1 =")), QStringLiteral("A1 ="));
}
