#include "app/Quennix.h"

#include "app/FatalError.h"
#include "app/Icon.h"
#include "app/Module1.h"
#include "glyphs/GlyphPictures.h"
#include "glyphs/GlyphTable.h"
#include "grid/ImageCellArray.h"
#include "text/TextBox.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <limits>
#include <string_view>

namespace {

constexpr QSize kClientSize{1202, 762};
const QColor kBackground{48, 48, 48};

constexpr QSize kCellSize{glyphs::kPictureWidth, glyphs::kPictureHeight};
constexpr QSize kCellPitch{28, 35};  // one pixel less than a cell: neighbours share a line
constexpr int kGridColumns = 40;
constexpr int kPreviewCellCount = 400;
constexpr int kPaletteColumns = 16;

std::vector<QPoint> rowsOf(int count, int columns)
{
    std::vector<QPoint> positions;
    for (int index = 0; index < count; ++index)
        positions.emplace_back(index % columns, index / columns);
    return positions;
}

QFont fontOf(const QString &family, qreal points, QFont::Weight weight)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setWeight(weight);
    font.setStyleHint(QFont::TypeWriter);
    return font;
}

QPlainTextEdit *multiLineBox(QWidget *parent, const QString &name, const QRect &geometry, const QFont &font,
                             Qt::ScrollBarPolicy verticalBar)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setFont(font);
    box->setVerticalScrollBarPolicy(verticalBar);
    textbox::configureMultiLine(*box);
    return box;
}

QLineEdit *readOut(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *box = new QLineEdit(QStringLiteral("0"), parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setMaxLength(std::numeric_limits<int>::max());  // a text box has no length limit of its own
    return box;
}

// "0x62 musical note": the code and what the glyph shows, without the longer description.
QString paletteToolTip(const glyphs::GlyphInfo &glyph)
{
    const std::string_view shows = glyph.shows;
    const std::size_t end = std::min(shows.find(" ("), shows.find_first_of(":;"));
    return QStringLiteral("0x%1 %2").arg(QString::number(glyph.code, 16).toUpper(),
                                          QString::fromUtf8(shows.substr(0, end)));
}

QPushButton *button(QWidget *parent, const QString &name, const QString &caption, const QRect &geometry)
{
    auto *push = new QPushButton(caption, parent);
    push->setObjectName(name);
    push->setGeometry(geometry);
    push->setAutoDefault(false);
    push->setDefault(false);
    return push;
}

}  // namespace

Quennix::Quennix(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Quennix"));
    setWindowTitle(QStringLiteral("Quennix  //  made by the Quennix developers"));
    setWindowIcon(quennixIcon());
    QPalette background = palette();
    background.setColor(QPalette::Window, kBackground);
    setPalette(background);
    setAutoFillBackground(true);
    resize(kClientSize);

    createControls();
    bindHandlers();
}

void Quennix::createControls()
{
    // The listing is hex digits and full stops, which never need shaping; skipping it keeps a
    // keystroke's relayout of the whole listing cheap.
    QFont listingFont = fontOf(QStringLiteral("Courier"), 9.75, QFont::Normal);
    listingFont.setStyleStrategy(QFont::PreferNoShaping);
    db = multiLineBox(this, QStringLiteral("db"), {7, 609, 1128, 148}, listingFont, Qt::ScrollBarAlwaysOff);
    textbox::setText(*db, QStringLiteral("ASCii HEX VALUES\r\n"));
    txtASCii = readOut(this, QStringLiteral("txtASCii"), {14, 413, 50, 19});
    txtLen = readOut(this, QStringLiteral("txtLen"), {14, 385, 50, 19});
    cmdClear = button(this, QStringLiteral("cmdClear"), QStringLiteral("Clear"), {14, 469, 50, 22});
    cmdTest = button(this, QStringLiteral("cmdTest"), QStringLiteral("Test"), {14, 441, 50, 22});
    vText = multiLineBox(this, QStringLiteral("vText"), {70, 385, 605, 214},
                         fontOf(QStringLiteral("Courier New"), 18, QFont::Bold), Qt::ScrollBarAlwaysOn);

    // The fallback image stands under the palette's last column, in a sixth row.
    std::vector<QPoint> palettePositions = rowsOf(glyphs::kCharacterGlyphCount, kPaletteColumns);
    palettePositions.emplace_back(kPaletteColumns - 1, glyphs::kCharacterGlyphCount / kPaletteColumns);
    vec = new ImageCellArray(QStringLiteral("vec"), {{686, 385}, kCellSize, kCellPitch}, std::move(palettePositions),
                             glyphPictureForDensity, this);
    for (int index = 0; index < glyphs::kGlyphCount; ++index)
        vec->setPicture(index, glyphPicture(index));
    for (int index = 0; index < glyphs::kCharacterGlyphCount; ++index)
        vec->setCellToolTip(index, paletteToolTip(glyphs::glyphTable()[std::size_t(index)]));

    Image1 = new ImageCellArray(QStringLiteral("Image1"), {{14, 21}, kCellSize, kCellPitch},
                                rowsOf(kPreviewCellCount, kGridColumns), glyphPictureForDensity, this);

    setTabOrder(vText, cmdTest);
    setTabOrder(cmdTest, cmdClear);
    setTabOrder(cmdClear, txtLen);
    setTabOrder(txtLen, txtASCii);
    setTabOrder(txtASCii, db);
}

void Quennix::bindHandlers()
{
    connect(vText, &QPlainTextEdit::textChanged, this, guarded([this] { vText_Change(); }));
    connect(vec, &ImageCellArray::clicked, this, guarded<int>([this](int index) { vec_Click(qint16(index)); }));
    connect(Image1, &ImageCellArray::clicked, this, guarded<int>([this](int index) { Image1_Click(qint16(index)); }));
    connect(cmdClear, &QPushButton::clicked, this, guarded([this] { cmdClear_Click(); }));
    connect(cmdTest, &QPushButton::clicked, this, guarded([this] { cmdTest_Click(); }));
}

void Quennix::Form_Load()
{
    textbox::setText(*vText, QString());
    Module1::lastCellIndex = kPreviewCellCount - 1;
    blankCells(Module1::lastCellIndex);
    vec->setCellHidden(glyphs::kFallbackGlyph, true);
}

void Quennix::showCentred()
{
    const QScreen *target = screen() ? screen() : QGuiApplication::primaryScreen();
    if (target)
        move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), target->availableGeometry()).topLeft());
    vText->setFocus();
    show();
}
