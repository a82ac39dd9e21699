// The baseline: a bare Qt main window of the same size with one 400 x 400 painted panel, ready
// at the panel's first paint.
#include "ReadyReport.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>

#include <optional>

namespace {
class Panel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::darkGreen); }
};

// Notes that the watched widget has been painted.
class PaintSeen : public QObject
{
public:
    PaintSeen(bool *painted, QObject *parent)
        : QObject(parent)
        , FPainted(painted)
    {
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            *FPainted = true;
        return false;
    }

private:
    bool *FPainted;
};
} // namespace

int main(int argc, char **argv)
{
    StartupPhaseLog::install();
    std::optional<StartupPhase> phase(std::in_place, "application object and platform");
    QApplication application(argc, argv);
    phase.emplace("building the main window");
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.menuBar()->addMenu(QStringLiteral("&File"));
    auto *client = new QWidget(&window);
    window.setCentralWidget(client);
    auto *panel = new Panel(client);
    panel->setGeometry(195, 133, 400, 400);
    bool painted = false;
    panel->installEventFilter(new PaintSeen(&painted, panel));
    phase.reset();
    ReadyReport ready([&painted] { return painted; });
    window.resize(804, 589);
    window.showMaximized();
    ready.watch(&window);
    return QApplication::exec();
}
