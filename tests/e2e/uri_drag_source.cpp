// A drag source of the tests' own, as a file manager is one: a press in its window starts a drag
// that offers only addresses (text/uri-list), for a move, and the action the drop's target
// reported is printed on stdout, by its name ("IgnoreAction" for a refusal), before it quits.
#include <QApplication>
#include <QDrag>
#include <QMetaEnum>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

class Source : public QWidget {
protected:
    void mousePressEvent(QMouseEvent *) override
    {
        auto *data = new QMimeData;
        data->setUrls({QUrl(QStringLiteral("file:///tmp/dragged"))});
        auto *drag = new QDrag(this);
        drag->setMimeData(data);
        const Qt::DropAction action = drag->exec(Qt::MoveAction);
        std::printf("%s\n", QMetaEnum::fromType<Qt::DropAction>().valueToKey(action));
        std::fflush(stdout);
        QApplication::quit();
    }
};

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Source source;
    source.setWindowTitle(QStringLiteral("uri drag source"));
    source.setGeometry(0, 0, 100, 100);
    source.show();
    return app.exec();
}
