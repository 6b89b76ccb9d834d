/*
 * Lets the user choose a face, style, size, effects, colour and character set, and reports the
 * result as the differences from the format it was opened with. The controls themselves hold the
 * current choice: Chosen() reads them back, and Changes(), SelectedFont() and ShowSample() build
 * on that. The constructor fills the boxes from the fixed tables and the system's font database
 * before it connects any signal. A new face refills the style and character set lists, so
 * FillStyles() and FillScripts() expect the face box to show the wanted face already. Select() and
 * SelectFamily() set the same controls from code.
 */
#include "window/protocol/ProtocolFontDialog.h"

#include "window/protocol/DocumentConversion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

struct NamedColour {
    const char16_t* name;
    // Written as 0xRRGGBB with no alpha byte; QColor::fromRgb ignores alpha and gives an opaque
    // colour.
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

// The styles the protocol holds, as a Windows font dialog names them.
struct NamedStyle {
    const char16_t* name;
    bool bold;
    bool italic;
};
// The order counts twice: it is the order of the style box, and the earlier entry wins when
// FillStyles() finds two styles equally near.
constexpr NamedStyle kStyles[] = {
    {u"Обычный", false, false},
    {u"Курсив", false, true},
    {u"Полужирный", true, false},
    {u"Полужирный курсив", true, true},
};

// The Windows character sets, and the writing system of the faces that
// have them.
struct NamedScript {
    // Stored as the item's data in the character set box and handed on by Changes() as the charset
    // property, so it must stay the numeric code and not an index into the table.
    int charset;
    const char16_t* name;
    QFontDatabase::WritingSystem system;
};
// Several sets can share one writing system: a face that supports Latin is offered 0, 238, 162 and
// 186 together.
constexpr NamedScript kScripts[] = {
    {0, u"Западноевропейский", QFontDatabase::Latin},
    {238, u"Центральноевропейский", QFontDatabase::Latin},
    {204, u"Кириллический", QFontDatabase::Cyrillic},
    {161, u"Греческий", QFontDatabase::Greek},
    {162, u"Турецкий", QFontDatabase::Latin},
    {186, u"Балтийский", QFontDatabase::Latin},
    {177, u"Иврит", QFontDatabase::Hebrew},
    {178, u"Арабский", QFontDatabase::Arabic},
    {163, u"Вьетнамский", QFontDatabase::Vietnamese},
    {222, u"Тайский", QFontDatabase::Thai},
    {128, u"Японский", QFontDatabase::Japanese},
    {129, u"Корейский", QFontDatabase::Korean},
    {134, u"Китайский (упрощенный)", QFontDatabase::SimplifiedChinese},
    {136, u"Китайский (традиционный)", QFontDatabase::TraditionalChinese},
    {2, u"Символьный", QFontDatabase::Symbol},
};

// A charset outside the table still gets a caption: 1 has a name of its own, and any other, say
// 77, is shown by its number.
QString ScriptName(int charset)
{
    for (const NamedScript& script : kScripts)
        if (script.charset == charset)
            return QString::fromUtf16(script.name);
    if (charset == 1)
        return QStringLiteral("По умолчанию");
    return QStringLiteral("Набор символов %1").arg(charset);
}

QIcon Swatch(const QColor& colour)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// Packs a style into 0 to 3: bold is bit 0, italic bit 1, so bold italic is 3. The key indexes the
// array in StylesOf() and is the item data of the style box, which Chosen() takes apart with the
// same bits.
int StyleKey(bool bold, bool italic)
{
    return (bold ? 1 : 0) | (italic ? 2 : 0);
}

// The styles of the four the face has; all four for a face the system does
// not know, which it draws in another face made bold or slanted as asked.
std::vector<NamedStyle> StylesOf(const QString& family)
{
    bool has[4] = {false, false, false, false};
    bool any = false;
    for (const QString& style : QFontDatabase::styles(family)) {
        // A face may have many weights, but the protocol holds just bold or not: DemiBold and
        // heavier count as bold, while Light or Medium count as regular.
        const bool bold = QFontDatabase::weight(family, style) >= QFont::DemiBold;
        has[StyleKey(bold, QFontDatabase::italic(family, style))] = true;
        any = true;
    }
    std::vector<NamedStyle> styles;
    // Walking the table rather than the system's list keeps the order fixed and drops duplicates,
    // such as Light and Regular both mapping to key 0. The result is never empty: either some key
    // was set or all four go in.
    for (const NamedStyle& style : kStyles)
        if (!any || has[StyleKey(style.bold, style.italic)])
            styles.push_back(style);
    return styles;
}

// Half points are the finest size the protocol's file holds.
std::optional<double> ParsePoints(QString text)
{
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double points = text.trimmed().toDouble(&ok);
    // The negated comparison also turns away NaN, for which points < 1 would be false.
    if (!ok || !(points >= 1) || points > 1638)
        return std::nullopt;
    // Rounds to the nearest half point: 10.3 becomes 20.6, then 21, then 10.5.
    return std::round(points * 2) / 2;
}

// The 'g' format drops trailing zeros, so 12.0 shows as "12" and 10.5 as "10.5"; six digits are
// enough for any half point size up to 1638.
QString PointsText(double points)
{
    return QString::number(points, 'g', 6);
}

} // namespace

ProtocolFontDialog::ProtocolFontDialog(QWidget* parent, const FontChoice& start)
    : QDialog(parent)
    , start_(start)
    , families_(new QComboBox(this))
    , styles_(new QComboBox(this))
    , sizes_(new QComboBox(this))
    , strikeOut_(new QCheckBox(QStringLiteral("З&ачеркнутый"), this))
    , underline_(new QCheckBox(QStringLiteral("П&одчеркнутый"), this))
    , colours_(new QComboBox(this))
    , scripts_(new QComboBox(this))
    , sample_(new QLabel(this))
{
    setObjectName(QStringLiteral("FD1"));
    setWindowTitle(QStringLiteral("Шрифт"));
    families_->setObjectName(QStringLiteral("FD1Family"));
    styles_->setObjectName(QStringLiteral("FD1Style"));
    sizes_->setObjectName(QStringLiteral("FD1Size"));
    strikeOut_->setObjectName(QStringLiteral("FD1StrikeOut"));
    underline_->setObjectName(QStringLiteral("FD1Underline"));
    colours_->setObjectName(QStringLiteral("FD1Colour"));
    scripts_->setObjectName(QStringLiteral("FD1Script"));
    sample_->setObjectName(QStringLiteral("FD1Sample"));

    // Every face the system has, screen and printer alike; the selection's
    // own among them even where the system does not list it.
    QStringList families = QFontDatabase::families();
    if (!start.family.isEmpty() && !families.contains(start.family))
        families.prepend(start.family);
    families_->addItems(families);
    families_->setCurrentText(start.family);
    families_->setMaxVisibleItems(16);

    // Comes after the face has been set, because the styles are looked up by the text of the face
    // box.
    FillStyles(start.bold, start.italic);

    // The usual sizes; any other can be typed.
    sizes_->setEditable(true);
    // Without this, pressing Enter on a typed size would add it to the list.
    sizes_->setInsertPolicy(QComboBox::NoInsert);
    for (const int points : QFontDatabase::standardSizes())
        sizes_->addItem(QString::number(points));
    sizes_->setCurrentText(PointsText(start.points));

    strikeOut_->setChecked(start.strikeOut);
    underline_->setChecked(start.underline);

    for (const NamedColour& named : kColours) {
        const QColor value = QColor::fromRgb(named.rgb);
        colours_->addItem(Swatch(value), QString::fromUtf16(named.name), value);
    }
    SelectColour(start.colour);

    FillScripts(start.charset);

    sample_->setText(QStringLiteral("АаБбЯя AaBbYyZz"));
    sample_->setAlignment(Qt::AlignCenter);
    // The fixed size keeps a large sample font from stretching the dialog.
    sample_->setFixedSize(220, 60);
    sample_->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    auto* grid = new QGridLayout;
    // The buddy makes the letter marked with & in the caption move the focus to the control beside
    // it.
    const auto label = [this](const QString& text, QWidget* buddy) {
        auto* caption = new QLabel(text, this);
        caption->setBuddy(buddy);
        return caption;
    };
    grid->addWidget(label(QStringLiteral("&Шрифт:"), families_), 0, 0);
    grid->addWidget(label(QStringLiteral("&Начертание:"), styles_), 0, 1);
    grid->addWidget(label(QStringLiteral("&Размер:"), sizes_), 0, 2);
    grid->addWidget(families_, 1, 0);
    grid->addWidget(styles_, 1, 1);
    grid->addWidget(sizes_, 1, 2);

    auto* effects = new QGroupBox(QStringLiteral("Видоизменение"), this);
    auto* effectsLayout = new QVBoxLayout(effects);
    effectsLayout->addWidget(strikeOut_);
    effectsLayout->addWidget(underline_);
    effectsLayout->addWidget(label(QStringLiteral("&Цвет:"), colours_));
    effectsLayout->addWidget(colours_);
    grid->addWidget(effects, 2, 0);

    auto* sampleBox = new QGroupBox(QStringLiteral("Образец"), this);
    auto* sampleLayout = new QVBoxLayout(sampleBox);
    sampleLayout->addWidget(sample_);
    sampleLayout->addWidget(label(QStringLiteral("Набор си&мволов:"), scripts_));
    sampleLayout->addWidget(scripts_);
    grid->addWidget(sampleBox, 2, 1, 1, 2);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);

    // Another face keeps the weight and slant the user had, where it has
    // them, and the character set.
    connect(families_, &QComboBox::currentIndexChanged, this, [this] {
        // Read before the refill, which clears the style and character set boxes and with them the
        // user's choice.
        const FontChoice now = Chosen();
        FillStyles(now.bold, now.italic);
        FillScripts(now.charset);
        // The refills run with signals blocked, so the sample has to be redrawn here.
        ShowSample();
    });
    connect(styles_, &QComboBox::currentIndexChanged, this, &ProtocolFontDialog::ShowSample);
    connect(sizes_, &QComboBox::currentTextChanged, this, &ProtocolFontDialog::ShowSample);
    connect(strikeOut_, &QCheckBox::toggled, this, &ProtocolFontDialog::ShowSample);
    connect(underline_, &QCheckBox::toggled, this, &ProtocolFontDialog::ShowSample);
    connect(colours_, &QComboBox::currentIndexChanged, this, &ProtocolFontDialog::ShowSample);
    // The boxes were filled before the connections existed, so the first sample is drawn by hand.
    // The character set box has no connection, as the sample's font does not depend on it.
    ShowSample();
}

void ProtocolFontDialog::FillStyles(bool bold, bool italic)
{
    const std::vector<NamedStyle> styles = StylesOf(families_->currentText());
    // The same style, or the one nearest to it: the same weight, then the
    // same slant, then the face's first.
    const auto score = [&](const NamedStyle& style) { return 2 * (style.bold == bold) + (style.italic == italic); };
    // Weight counts 2 and slant 1. If bold italic is wanted and the face has regular (0), italic
    // (1) and bold (2), bold is taken. max_element returns the first of equals, which gives table
    // order on a tie.
    const auto best = std::max_element(styles.begin(), styles.end(),
                                       [&](const NamedStyle& a, const NamedStyle& b) { return score(a) < score(b); });
    // Clearing and adding items changes the current index several times; unblocked, each change
    // would redraw the sample from a half-filled list.
    const QSignalBlocker quiet(styles_);
    styles_->clear();
    for (const NamedStyle& style : styles)
        styles_->addItem(QString::fromUtf16(style.name), StyleKey(style.bold, style.italic));
    if (best != styles.end())
        styles_->setCurrentIndex(static_cast<int>(best - styles.begin()));
}

void ProtocolFontDialog::FillScripts(int charset)
{
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(families_->currentText());
    const QSignalBlocker quiet(scripts_);
    scripts_->clear();
    // The current set is listed under its table name even if the face lacks its writing system;
    // the insertion below serves sets that the table does not have.
    for (const NamedScript& script : kScripts)
        if (script.charset == charset || systems.contains(script.system))
            scripts_->addItem(QString::fromUtf16(script.name), script.charset);
    // The selection's own set stays offered, whatever the face has.
    if (scripts_->findData(charset) < 0)
        scripts_->insertItem(0, ScriptName(charset), charset);
    scripts_->setCurrentIndex(scripts_->findData(charset));
}

FontChoice ProtocolFontDialog::Chosen() const
{
    FontChoice choice;
    choice.family = families_->currentText();
    const int style = styles_->currentData().toInt();
    choice.bold = style & 1;
    choice.italic = style & 2;
    // Text that is no valid size, such as "abc" or "0", counts as the starting size, so Changes()
    // reports no new size for it.
    choice.points = ParsePoints(sizes_->currentText()).value_or(start_.points);
    choice.underline = underline_->isChecked();
    choice.strikeOut = strikeOut_->isChecked();
    choice.colour = colours_->currentData().value<QColor>();
    choice.charset = scripts_->currentData().toInt();
    return choice;
}

// A property is set only where the choice differs from start_, and the caller merges the result
// into the selection. Ticking underline alone yields a format with that one property, so mixed
// faces and sizes in the selection survive. With nothing changed the format is empty.
QTextCharFormat ProtocolFontDialog::Changes() const
{
    const FontChoice now = Chosen();
    QTextCharFormat changes;
    if (now.family != start_.family)
        changes.setFontFamilies(QStringList{now.family});
    if (now.bold != start_.bold)
        changes.setFontWeight(now.bold ? QFont::Bold : QFont::Normal);
    if (now.italic != start_.italic)
        changes.setFontItalic(now.italic);
    if (now.points != start_.points)
        changes.setFontPointSize(now.points);
    if (now.underline != start_.underline)
        changes.setFontUnderline(now.underline);
    if (now.strikeOut != start_.strikeOut)
        changes.setFontStrikeOut(now.strikeOut);
    // QColor's comparison also looks at the colour model, so the starting colour is converted to
    // RGB, the form the colour box holds.
    if (now.colour != start_.colour.toRgb())
        changes.setForeground(now.colour);
    if (now.charset != start_.charset)
        changes.setProperty(protocol::kCharsetProperty, now.charset);
    return changes;
}

QFont ProtocolFontDialog::SelectedFont() const
{
    const FontChoice now = Chosen();
    QFont font(now.family);
    font.setPointSizeF(now.points);
    font.setBold(now.bold);
    font.setItalic(now.italic);
    font.setUnderline(now.underline);
    font.setStrikeOut(now.strikeOut);
    return font;
}

QColor ProtocolFontDialog::SelectedColour() const
{
    return colours_->currentData().value<QColor>();
}

void ProtocolFontDialog::SelectFamily(const QString& family)
{
    // The face box is not editable, and setCurrentText() on such a box can only pick an entry that
    // exists, so an unlisted face is added first.
    if (families_->findText(family) < 0)
        families_->addItem(family);
    families_->setCurrentText(family);
}

void ProtocolFontDialog::Select(const QFont& font, const QColor& colour)
{
    // The face goes first: a change of face refills the style box at once through its signal, and
    // the style lookup below must search the new list.
    SelectFamily(font.families().value(0, font.family()));
    const int wanted = StyleKey(font.bold(), font.italic());
    if (const int index = styles_->findData(wanted); index >= 0)
        styles_->setCurrentIndex(index);
    else
        FillStyles(font.bold(), font.italic());
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96.0;
    sizes_->setCurrentText(PointsText(std::round(points * 2) / 2));
    underline_->setChecked(font.underline());
    strikeOut_->setChecked(font.strikeOut());
    SelectColour(colour);
}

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

void ProtocolFontDialog::ShowSample()
{
    // The sample box keeps its size; larger type shows in it at the largest
    // size it holds.
    QFont font = SelectedFont();
    font.setPointSizeF(std::min(Chosen().points, 36.0));
    sample_->setFont(font);
    QPalette palette = sample_->palette();
    palette.setColor(QPalette::WindowText, SelectedColour());
    sample_->setPalette(palette);
}
