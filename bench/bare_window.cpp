// The baseline for the start-up benchmark: a bare Qt window of the same size with one text box.
#include <QApplication>
#include <QPlainTextEdit>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.resize(1202, 762);
    auto *box = new QPlainTextEdit(&window);
    box->setGeometry(70, 385, 605, 214);
    box->setFocus();
    window.show();
    return application.exec();
}
