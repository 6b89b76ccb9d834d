/*
 * Joins a font chooser and a colour list in one dialog that keeps no separate copy of the choice:
 * the font is read back from the embedded QFontDialog, the colour from the data of the current
 * list entry. The constructor must fill the list before it sets the starting colour, because
 * SelectColour looks for the colour among the entries. Select repeats the same two settings on a
 * finished dialog.
 */
#include "window/protocol/ProtocolFontDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct NamedColour {
    const char16_t* name;
    QRgb rgb;
};

// The colours a Windows font dialog offers, in its order.
constexpr NamedColour kColours[] = {
    {u"Черный", 0x000000},
    {u"Темно-бордовый", 0x800000},
    {u"Зеленый", 0x008000},
    {u"Оливковый", 0x808000},
    {u"Темно-синий", 0x000080},
    {u"Фиолетовый", 0x800080},
    {u"Сине-зеленый", 0x008080},
    {u"Серый", 0x808080},
    {u"Серебряный", 0xC0C0C0},
    {u"Красный", 0xFF0000},
    {u"Светло-зеленый", 0x00FF00},
    {u"Желтый", 0xFFFF00},
    {u"Синий", 0x0000FF},
    {u"Фуксия", 0xFF00FF},
    {u"Аква", 0x00FFFF},
    {u"Белый", 0xFFFFFF},
};

QIcon Swatch(const QColor& colour)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

} // namespace

ProtocolFontDialog::ProtocolFontDialog(QWidget* parent, const QFont& font, const QColor& colour)
    : QDialog(parent)
    , fonts_(new QFontDialog(this))
    , colours_(new QComboBox(this))
{
    setObjectName(QStringLiteral("FD1"));
    setWindowTitle(QStringLiteral("Шрифт"));

    // Qt's font dialog embedded as a part of this one.
    fonts_->setWindowFlags(Qt::Widget);
    // A native dialog would be a window of its own and could not sit in the layout. The embedded
    // part's buttons are dropped because the row below accepts or rejects the whole.
    fonts_->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    fonts_->setCurrentFont(font);
    // Escape in the embedded part closes the whole dialog.
    connect(fonts_, &QDialog::finished, this, [this](int result) { done(result); });

    colours_->setObjectName(QStringLiteral("FD1Colour"));
    for (const NamedColour& named : kColours) {
        // The table leaves the alpha byte at 0; fromRgb ignores it, so the colours are opaque.
        const QColor value = QColor::fromRgb(named.rgb);
        colours_->addItem(Swatch(value), QString::fromUtf16(named.name), value);
    }
    SelectColour(colour);

    auto* colourRow = new QHBoxLayout;
    auto* colourLabel = new QLabel(QStringLiteral("&Цвет:"), this);
    colourLabel->setBuddy(colours_);
    colourRow->addWidget(colourLabel);
    colourRow->addWidget(colours_);
    colourRow->addStretch();

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fonts_);
    layout->addLayout(colourRow);
    layout->addWidget(buttons);
}

QFont ProtocolFontDialog::SelectedFont() const
{
    return fonts_->currentFont();
}

QColor ProtocolFontDialog::SelectedColour() const
{
    return colours_->currentData().value<QColor>();
}

void ProtocolFontDialog::Select(const QFont& font, const QColor& colour)
{
    fonts_->setCurrentFont(font);
    SelectColour(colour);
}

// Converts to RGB first, since QColor equality also compares the colour model, and an HSV red
// would miss the red entry. An unlisted colour such as #123456 is appended as "Другой (#123456)",
// at index 16 if it is the first; choosing it again finds that entry, so no duplicate appears.
void ProtocolFontDialog::SelectColour(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    int index = colours_->findData(rgb);
    if (index < 0) {
        colours_->addItem(Swatch(rgb), QStringLiteral("Другой (%1)").arg(rgb.name()), rgb);
        index = colours_->count() - 1;
    }
    colours_->setCurrentIndex(index);
}
