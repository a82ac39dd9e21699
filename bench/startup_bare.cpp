// The baseline: a bare Qt main window of the same size with one 400 x 400 painted panel.
#include "QuitAfterFirstPaint.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>

namespace {
class Panel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::darkGreen); }
};
} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.menuBar()->addMenu(QStringLiteral("&File"));
    auto *client = new QWidget(&window);
    window.setCentralWidget(client);
    auto *panel = new Panel(client);
    panel->setGeometry(195, 133, 400, 400);
    QuitAfterFirstPaint quit;
    panel->installEventFilter(&quit);
    window.resize(804, 589);
    window.showMaximized();
    return QApplication::exec();
}
