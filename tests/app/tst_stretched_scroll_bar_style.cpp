#include "StretchedScrollBarStyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTest>

#include <memory>

namespace {

enum class Pointer { Away, OverHandle, OnHandle, OverAddArrow, OnSubArrow, Disabled, InactiveWindow };

// Where the handle stands: at the start, a third of the way, at the end, or a few pixels from an end.
enum class Place { Start, Third, End, NearStart, NearEnd };

// The window's own background behind the bars, dark, and the style's standard one.
const QColor kDarkWindow{48, 48, 48};

QStyleOptionSlider barOption(const QStyle &style, Qt::Orientation orientation, int length, Place place,
                             Pointer pointer, bool dark, bool reversed)
{
    QStyleOptionSlider bar;
    bar.palette = style.standardPalette();
    if (dark)
        bar.palette.setColor(QPalette::Window, kDarkWindow);
    // A bar across runs from the right in a right-to-left layout; one down may count upwards.
    bar.direction = reversed && orientation == Qt::Horizontal ? Qt::RightToLeft : Qt::LeftToRight;
    bar.upsideDown = reversed && orientation == Qt::Vertical;
    bar.orientation = orientation;
    const int thickness = style.pixelMetric(QStyle::PM_ScrollBarExtent);
    bar.rect = orientation == Qt::Horizontal ? QRect(0, 0, length, thickness) : QRect(0, 0, thickness, length);
    bar.state = QStyle::State_Enabled | QStyle::State_Active;
    if (orientation == Qt::Horizontal)
        bar.state |= QStyle::State_Horizontal;
    bar.subControls = QStyle::SC_All;
    // A layout 202 pixels longer than what shows of it, as the window's across its width.
    bar.minimum = 0;
    bar.maximum = 202;
    bar.pageStep = std::max(1, length - 40);
    bar.singleStep = 20;
    const int positions[] = {0, 67, 202, 3, 199};
    bar.sliderPosition = bar.sliderValue = positions[int(place)];
    switch (pointer) {
    case Pointer::Away:
        break;
    case Pointer::OverHandle:
        bar.state |= QStyle::State_MouseOver;
        bar.activeSubControls = QStyle::SC_ScrollBarSlider;
        break;
    case Pointer::OnHandle:
        bar.state |= QStyle::State_MouseOver | QStyle::State_Sunken;
        bar.activeSubControls = QStyle::SC_ScrollBarSlider;
        break;
    case Pointer::OverAddArrow:
        bar.state |= QStyle::State_MouseOver;
        bar.activeSubControls = QStyle::SC_ScrollBarAddLine;
        break;
    case Pointer::OnSubArrow:
        bar.state |= QStyle::State_MouseOver | QStyle::State_Sunken;
        bar.activeSubControls = QStyle::SC_ScrollBarSubLine;
        break;
    case Pointer::Disabled:
        bar.state &= ~QStyle::State_Enabled;
        bar.palette.setCurrentColorGroup(QPalette::Disabled);
        break;
    case Pointer::InactiveWindow:
        bar.state &= ~QStyle::State_Active;
        bar.palette.setCurrentColorGroup(QPalette::Inactive);
        break;
    }
    return bar;
}

// The bar drawn by `style` on a picture of another colour, shifted by `offset`, within its own
// rectangle as on a widget of its size: the style draws a little beyond it.
QImage drawn(const QStyle &style, const QStyleOptionSlider &bar, int ratio, QImage::Format format, QPoint offset)
{
    QImage picture((bar.rect.size() + QSize(offset.x(), offset.y()) + QSize(3, 3)) * ratio, format);
    picture.setDevicePixelRatio(ratio);
    picture.fill(QColor(200, 30, 90));
    QPainter painter(&picture);
    painter.translate(offset);
    painter.setClipRect(bar.rect);
    style.drawComplexControl(QStyle::CC_ScrollBar, &bar, &painter);
    painter.end();
    return picture;
}

QString firstDifference(const QImage &ours, const QImage &own)
{
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x)
            if (ours.pixel(x, y) != own.pixel(x, y))
                return QStringLiteral("at (%1, %2): %3 against the style's own %4")
                    .arg(x)
                    .arg(y)
                    .arg(ours.pixel(x, y), 8, 16, QLatin1Char('0'))
                    .arg(own.pixel(x, y), 8, 16, QLatin1Char('0'));
    return {};
}

}  // namespace

class tst_StretchedScrollBarStyle : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void barsMatchFusion_data();
    void barsMatchFusion();
    void otherStylesDrawTheirOwn_data();
    void otherStylesDrawTheirOwn();

private:
    std::unique_ptr<QStyle> fusion_;
    // One for every case, so that the later cases draw from pieces the earlier ones left.
    std::unique_ptr<StretchedScrollBarStyle> stretched_;
};

void tst_StretchedScrollBarStyle::initTestCase()
{
    fusion_.reset(QStyleFactory::create(QStringLiteral("Fusion")));
    QVERIFY(fusion_);
    stretched_ = std::make_unique<StretchedScrollBarStyle>(QStringLiteral("Fusion"));
}

void tst_StretchedScrollBarStyle::barsMatchFusion_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<int>("length");
    QTest::addColumn<Place>("place");
    QTest::addColumn<Pointer>("pointer");
    QTest::addColumn<int>("ratio");
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("reversed");

    const std::pair<Pointer, const char *> pointers[] = {
        {Pointer::Away, "away"},          {Pointer::OverHandle, "over handle"}, {Pointer::OnHandle, "on handle"},
        {Pointer::OverAddArrow, "over add arrow"}, {Pointer::OnSubArrow, "on sub arrow"},
        {Pointer::Disabled, "disabled"}, {Pointer::InactiveWindow, "inactive window"}};
    const std::pair<Place, const char *> places[] = {{Place::Start, "start"},
                                                     {Place::Third, "third"},
                                                     {Place::End, "end"},
                                                     {Place::NearStart, "near start"},
                                                     {Place::NearEnd, "near end"}};
    // The window's bars at 1000 x 600 and a few lengths on the way there, one too short to cut.
    const int lengths[] = {585, 600, 601, 985, 1000, 70};
    for (const int ratio : {1, 2})
        for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical})
            for (const int length : lengths)
                for (const auto &[place, placeName] : places)
                    for (const auto &[pointer, pointerName] : pointers) {
                        // The formats, shifts and backgrounds in turn, so that each meets every bar.
                        const int turn = length + int(place) + int(pointer);
                        const QImage::Format format =
                            turn % 2 == 0 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
                        // Far from the picture's corner the style's gradients round differently.
                        const QPoint offsets[] = {{0, 0}, {985, 7}, {7, 586}};
                        const QPoint offset = offsets[turn % 3];
                        const bool dark = turn % 4 < 2;
                        const bool reversed = turn % 5 == 0;
                        QTest::addRow("%s %d, %s, %s, ratio %d%s%s%s%s",
                                      orientation == Qt::Horizontal ? "across" : "down", length, placeName,
                                      pointerName, ratio, format == QImage::Format_RGB32 ? ", opaque picture" : "",
                                      offset.isNull() ? "" : ", shifted", dark ? ", dark window" : "",
                                      reversed ? ", reversed" : "")
                            << orientation << length << place << pointer << ratio << format << offset << dark
                            << reversed;
                    }
}

void tst_StretchedScrollBarStyle::barsMatchFusion()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(int, length);
    QFETCH(Place, place);
    QFETCH(Pointer, pointer);
    QFETCH(int, ratio);
    QFETCH(QImage::Format, format);
    QFETCH(QPoint, offset);
    QFETCH(bool, dark);
    QFETCH(bool, reversed);

    const QStyleOptionSlider bar = barOption(*fusion_, orientation, length, place, pointer, dark, reversed);
    const QImage fusion = drawn(*fusion_, bar, ratio, format, offset);
    // Drawn twice: from pieces made for it, and from the same pieces kept.
    for (int time = 0; time < 2; ++time) {
        const QImage ours = drawn(*stretched_, bar, ratio, format, offset);
        QCOMPARE(ours.size(), fusion.size());
        QVERIFY2(ours == fusion, qPrintable(firstDifference(ours, fusion)));
    }
}

// A style whose bars are not Fusion's lines repeated draws them itself: the Windows style's
// groove is a checkerboard, which a repeated line would turn into stripes.
void tst_StretchedScrollBarStyle::otherStylesDrawTheirOwn_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<int>("ratio");
    for (const QString &key : QStyleFactory::keys()) {
        if (key.compare(QLatin1String("Fusion"), Qt::CaseInsensitive) == 0)
            continue;
        for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical})
            for (const int ratio : {1, 2})
                QTest::addRow("%s, %s, ratio %d", qPrintable(key), orientation == Qt::Horizontal ? "across" : "down", ratio)
                    << key << orientation << ratio;
    }
}

void tst_StretchedScrollBarStyle::otherStylesDrawTheirOwn()
{
    QFETCH(QString, key);
    QFETCH(Qt::Orientation, orientation);
    QFETCH(int, ratio);
    const std::unique_ptr<QStyle> own(QStyleFactory::create(key));
    QVERIFY(own);
    const StretchedScrollBarStyle stretched(key);
    const QStyleOptionSlider bar = barOption(*own, orientation, 600, Place::Third, Pointer::Away, false, false);
    const QImage expected = drawn(*own, bar, ratio, QImage::Format_RGB32, {});
    const QImage ours = drawn(stretched, bar, ratio, QImage::Format_RGB32, {});
    QVERIFY2(ours == expected, qPrintable(firstDifference(ours, expected)));
}

QTEST_MAIN(tst_StretchedScrollBarStyle)
#include "tst_stretched_scroll_bar_style.moc"
