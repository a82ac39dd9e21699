// The question about changes not saved and Open Recent on an X screen with a window manager:
// the keys are pressed and the buttons and menus clicked through the X server (xdotool), as a
// user's hand does, and the message boxes are the real ones.
#include "ConfigurationFile.h"
#include "FileDialogs.h"
#include "Fonts.h"
#include "HelpForm.h"
#include "MessageBox.h"
#include "SetupSupporter.h"
#include "template.h"

#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// How long a check waits for the window manager and the X server: as long as a busy machine may
// need.
constexpr int ServerWaitMs = 20000;

const BoardConfiguration OnFile{.mode = BoardRules::Mode::RS422, .termination = 3, .stackPosition = 1, .notes = {}};
const BoardConfiguration Changed{.mode = BoardRules::Mode::RS232, .termination = 0, .stackPosition = 3, .notes = {}};

bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(u"xdotool"_s, arguments) == 0;
}

// A key pressed on the keyboard, to the window that has the focus.
bool pressKey(const QString &key)
{
    return xdotool({u"key"_s, u"--clearmodifiers"_s, key});
}

// The pointer moved onto the widget's middle and the left button clicked there.
bool clickOn(const QWidget &widget)
{
    const QPoint point = widget.mapToGlobal(widget.rect().center());
    return xdotool({u"mousemove"_s, u"--sync"_s, QString::number(point.x()), QString::number(point.y()), u"click"_s, u"1"_s});
}

QByteArray fileBytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Watches for a modal window of type Window to come up on the screen, and active when the answer
// goes through the keyboard, and answers it once. Runs inside the modal window's own event loop.
template <typename Window>
class Answerer
{
public:
    enum Focus { Keyboard, None };

    explicit Answerer(std::function<void(Window &)> answer, Focus focus = Keyboard)
        : m_answer(std::move(answer))
    {
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, [this, focus] {
            auto *window = qobject_cast<Window *>(QApplication::activeModalWidget());
            if (!window || !window->windowHandle() || !window->windowHandle()->isExposed()
                || (focus == Keyboard && !window->isActiveWindow()))
                return;
            m_timer.stop();
            m_answered = true;
            m_answer(*window);
        });
        m_timer.start();
    }

    bool answered() const { return m_answered; }

private:
    std::function<void(Window &)> m_answer;
    QTimer m_timer;
    bool m_answered = false;
};

enum class Answer { SaveByReturn, DiscardByClick, CancelByEscape, CancelByClick };

QMessageBox::StandardButton buttonOf(Answer answer)
{
    switch (answer) {
    case Answer::SaveByReturn:
        return QMessageBox::Save;
    case Answer::DiscardByClick:
        return QMessageBox::Discard;
    default:
        return QMessageBox::Cancel;
    }
}

// Answers the question as a user does: Return takes the default button, Escape cancels, or a
// click on the button.
void answerQuestion(QMessageBox &box, Answer answer, QString *asked)
{
    *asked = box.text();
    switch (answer) {
    case Answer::SaveByReturn:
        pressKey(u"Return"_s);
        break;
    case Answer::CancelByEscape:
        pressKey(u"Escape"_s);
        break;
    default:
        if (QAbstractButton *button = box.button(buttonOf(answer)))
            clickOn(*button);
    }
}

} // namespace

Q_DECLARE_METATYPE(Answer)

class TestUnsavedChangesOnX : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        installFontSubstitutes();
        QVERIFY(m_scratch.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_scratch.filePath(u"config"_s));
    }

    void init()
    {
        programSettings().clear();
        m_file = m_scratch.filePath(u"rack3.kx8"_s);
        QCOMPARE(ConfigurationFile::write(OnFile, m_file), QString());
    }

    void answers_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::newRow("Save, by Return") << Answer::SaveByReturn;
        QTest::newRow("Discard, clicked") << Answer::DiscardByClick;
        QTest::newRow("Cancel, by Escape") << Answer::CancelByEscape;
        QTest::newRow("Cancel, clicked") << Answer::CancelByClick;
    }

    // Ctrl+Q with changes not saved: Save writes them and the program ends, Discard ends it
    // without them, Cancel keeps the window and the changes.
    void exitAsks_data() { answers_data(); }

    void exitAsks()
    {
        QFETCH(Answer, answer);
        TMainForm form;
        QVERIFY(showWithChanges(form));
        QString asked;
        // Cancelled, the window stays: once the question is gone, nothing else ends the loop.
        QTimer stayed;
        QObject::connect(&stayed, &QTimer::timeout, [] {
            if (!QApplication::activeModalWidget())
                QCoreApplication::exit(2);
        });
        Answerer<QMessageBox> answerer([&](QMessageBox &box) {
            answerQuestion(box, answer, &asked);
            stayed.start(100);
        });
        QTimer::singleShot(0, [] { pressKey(u"ctrl+q"_s); });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        watchdog.start(ServerWaitMs);
        const int status = QCoreApplication::exec();
        QVERIFY(answerer.answered());
        QVERIFY2(asked.contains(u"\"rack3.kx8\""_s), qPrintable(asked));
        const bool cancelled = buttonOf(answer) == QMessageBox::Cancel;
        QCOMPARE(status, cancelled ? 2 : 0);
        QCOMPARE(form.isVisible(), cancelled);
        QCOMPARE(fileBytes(m_file), ConfigurationFile::text(answer == Answer::SaveByReturn ? Changed : OnFile));
        QCOMPARE(form.configuration(), Changed);
        QCOMPARE(form.isWindowModified(), answer != Answer::SaveByReturn);
    }

    // Ctrl+O with changes not saved: Save and Discard go on to the file dialog (closed here
    // without a choice: opening is the offscreen tests' part); Cancel shows none.
    void openAsks_data() { answers_data(); }

    void openAsks()
    {
        QFETCH(Answer, answer);
        TMainForm form;
        QVERIFY(showWithChanges(form));
        QString asked;
        Answerer<QMessageBox> question([&](QMessageBox &box) { answerQuestion(box, answer, &asked); });
        Answerer<QFileDialog> fileDialog([](QFileDialog &dialog) { dialog.reject(); }, Answerer<QFileDialog>::None);
        QVERIFY(pressKey(u"ctrl+o"_s));
        QTRY_VERIFY_WITH_TIMEOUT(question.answered(), ServerWaitMs);
        const bool cancelled = buttonOf(answer) == QMessageBox::Cancel;
        if (!cancelled)
            QTRY_VERIFY_WITH_TIMEOUT(fileDialog.answered(), ServerWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), ServerWaitMs);
        QCOMPARE(fileDialog.answered(), !cancelled);
        QCOMPARE(form.windowTitle(), u"rack3.kx8[*] - Setup"_s);
        QCOMPARE(form.configuration(), Changed);
        QCOMPARE(form.isWindowModified(), answer != Answer::SaveByReturn);
        QVERIFY2(asked.contains(u"\"rack3.kx8\""_s), qPrintable(asked));
        QCOMPARE(fileBytes(m_file), ConfigurationFile::text(answer == Answer::SaveByReturn ? Changed : OnFile));
    }

    // File > Open Recent with the pointer: a file deleted since is not listed; one deleted
    // while the menu is open is told about when chosen, and dropped from the list.
    void openRecentWithAFileDeleted()
    {
        QStringList files;
        for (const QString &name : {u"a.kx8"_s, u"b.kx8"_s, u"c.kx8"_s}) {
            files << m_scratch.filePath(name);
            QCOMPARE(ConfigurationFile::write(OnFile, files.last()), QString());
        }
        TMainForm form;
        QVERIFY(showWithChanges(form, false));
        for (const QString &file : files)
            QVERIFY(form.OpenConfigurationFile(file));
        QVERIFY(QFile::remove(files.at(0)));

        QVERIFY(openRecentMenu(form));
        QStringList listed;
        for (const QAction *item : form.OpenRecent1->actions())
            listed << item->data().toString();
        QCOMPARE(listed, (QStringList{files.at(2), files.at(1), m_file}));

        QVERIFY(QFile::remove(files.at(1)));
        const QRect item = form.OpenRecent1->actionGeometry(form.OpenRecent1->actions().at(1));
        const QPoint point = form.OpenRecent1->mapToGlobal(item.center());
        QString told;
        Answerer<QMessageBox> message([&](QMessageBox &box) {
            told = box.text();
            pressKey(u"Return"_s);
        });
        QVERIFY(xdotool({u"mousemove"_s, u"--sync"_s, QString::number(point.x()), QString::number(point.y()), u"click"_s, u"1"_s}));
        QTRY_VERIFY_WITH_TIMEOUT(message.answered(), ServerWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), ServerWaitMs);
        QVERIFY2(told.contains(files.at(1)) && told.contains(u"no longer exists"_s), qPrintable(told));
        QCOMPARE(form.windowTitle(), u"c.kx8[*] - Setup"_s);
        QCOMPARE(programSettings().value(u"configuration/recent"_s).toStringList(), (QStringList{files.at(2), m_file}));
    }

private:
    // The window on the screen and active, with the file open and, if asked, changed since.
    bool showWithChanges(TMainForm &form, bool changed = true)
    {
        form.show();
        if (!QTest::qWaitForWindowExposed(&form, ServerWaitMs) || !form.OpenConfigurationFile(m_file))
            return false;
        if (changed)
            form.apply(Changed);
        // The help window opens by itself at start: the keys go to the main window.
        if (!QTest::qWaitFor([&form] { return form.SetSup->helpForm() && form.SetSup->helpForm()->isVisible(); }, ServerWaitMs))
            return false;
        form.SetSup->helpForm()->close();
        if (!xdotool({u"windowactivate"_s, u"--sync"_s, QString::number(form.winId())}))
            return false;
        return QTest::qWaitForWindowActive(&form, ServerWaitMs) && form.isWindowModified() == changed;
    }

    // File > Open Recent opened with the pointer, its items listed.
    static bool openRecentMenu(TMainForm &form)
    {
        const QRect fileItem = form.MainMenu1->actionGeometry(form.File1->menuAction());
        const QPoint file = form.MainMenu1->mapToGlobal(fileItem.center());
        if (!xdotool({u"mousemove"_s, u"--sync"_s, QString::number(file.x()), QString::number(file.y()), u"click"_s, u"1"_s})
            || !QTest::qWaitFor([&form] { return form.File1->isVisible(); }, ServerWaitMs))
            return false;
        const QRect recentItem = form.File1->actionGeometry(form.OpenRecent1->menuAction());
        const QPoint recent = form.File1->mapToGlobal(recentItem.center());
        if (!xdotool({u"mousemove"_s, u"--sync"_s, QString::number(recent.x()), QString::number(recent.y()), u"click"_s, u"1"_s}))
            return false;
        return QTest::qWaitFor([&form] { return form.OpenRecent1->isVisible(); }, ServerWaitMs);
    }

    QTemporaryDir m_scratch;
    QString m_file;
};

QTEST_MAIN(TestUnsavedChangesOnX)
#include "tst_UnsavedChangesOnX.moc"
