// The baseline of the real-window benchmarks: a bare Qt window of Quennix's size and place with
// one standard text box set up as the input box is (its font, geometry, scroll bars, wrapping).
//   bare_window              the start-up baseline
//   bare_window --controls   with standard buttons where Quennix has Test, Clear and the palette
//                            images of A and B, which append their letter to the box, for the
//                            click cases
#include <QApplication>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.resize(1202, 762);
    auto *box = new QPlainTextEdit(&window);
    box->setGeometry(70, 385, 605, 214);
    // The input box's face: Courier New, or where it is missing the stand-in Quennix asks for.
    const bool courierNew = QFontDatabase::families().contains(QStringLiteral("Courier New"), Qt::CaseInsensitive);
    QFont font(courierNew ? QStringLiteral("Courier New") : QStringLiteral("Liberation Mono"));
    font.setPointSizeF(18);
    font.setWeight(QFont::Bold);
    font.setStyleHint(QFont::TypeWriter);
    box->setFont(font);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The input box wraps at word boundaries as a standard box does; none of the benchmarks'
    // texts holds a line long enough for it to wrap anywhere instead.
    box->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    box->setTabChangesFocus(true);
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == QLatin1String("--controls")) {
        auto *test = new QPushButton(QStringLiteral("Test"), &window);
        test->setGeometry(14, 441, 50, 22);
        auto *clear = new QPushButton(QStringLiteral("Clear"), &window);
        clear->setGeometry(14, 469, 50, 22);
        for (const QString &letter : {QStringLiteral("A"), QStringLiteral("B")}) {
            auto *append = new QPushButton(letter, &window);
            append->setGeometry(letter == QLatin1String("A") ? 714 : 742, 455, 29, 36);
            // A palette image takes no focus; the buttons take it as Quennix's do.
            append->setFocusPolicy(Qt::NoFocus);
            QObject::connect(append, &QPushButton::clicked, box, [box, letter] {
                QTextCursor end(box->document());
                end.movePosition(QTextCursor::End);
                end.insertText(letter);
            });
        }
    }
    box->setFocus();
    const QRect available = window.screen()->availableGeometry();
    window.move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(), available).topLeft());
    window.show();
    return application.exec();
}
