// The main window's configuration files as a user meets them offscreen: the title and its mark
// of changes not saved, Open, Save, Save As, Open Recent, Board Details, Compare With and a file
// dropped on the window. Dialogs are answered as they come up; message boxes by an answerer.
#include "ConfigurationDiff.h"
#include "ConfigurationFile.h"
#include "FileDialogs.h"
#include "MainFormUse.h"
#include "MessageBox.h"
#include "ThreeJumper.h"
#include "UserActions.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <ranges>

using namespace Qt::StringLiterals;

namespace {

// Each test works on a fresh folder that holds rack3.kx8, written from OnFile, with the program's
// settings cleared. A test drives a TMainForm through its actions, controls or drop events, then
// compares the title, the configuration, the bytes on disk and the recorded message boxes. Modal
// dialogs are answered from a timer queued before the command, while message boxes go to the
// answerer that init installs: it stores the request in m_boxes and returns m_answer. So a test
// sets m_answer before the command that asks, and reads m_boxes after it. makeChange moves the
// window away from OnFile's choices and back.
const BoardConfiguration OnFile{.mode = BoardRules::Mode::RS422,
                                .termination = 3, // Terminate Both
                                .stackPosition = 1,
                                .notes = {.label = u"Rack 3, left"_s, .site = u"Pump house"_s, .note = {}}};

// A file that cannot be opened gives the same empty array as an empty file, so the caller's
// comparison with the expected text is what fails.
QByteArray fileBytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    // The size comparison catches a short write. The file is flushed and closed as the local goes
    // out of scope, before the caller reads it back.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Runs answer on the modal dialog of type Dialog that command brings up; false when none came.
template <typename Dialog>
bool answerDialog(const std::function<void()> &command, const std::function<void(Dialog &)> &answer)
{
    bool came = false;
    // The timer is queued before the command because the command blocks in the dialog's own event
    // loop. That loop fires the timer, and by then the dialog is the active modal widget.
    QTimer::singleShot(0, [&] {
        // The cast also takes derived types, so asking for QDialog matches a QFileDialog. With no
        // modal widget, or one of another type, came stays false and nothing is answered.
        if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
            came = true;
            answer(*dialog);
        }
    });
    command();
    return came;
}

// Chooses the file in an open or save dialog and accepts it, as typing its name and Return do.
void chooseFile(QFileDialog &dialog, const QString &fileName)
{
    dialog.selectFile(fileName);
    // QFileDialog declares accept as protected, so it is called through the public slot of
    // QDialog; being virtual, it still reaches the file dialog's own version. In the same thread
    // the call is direct, so its effects, such as a question about replacing, are over when this
    // returns.
    QMetaObject::invokeMethod(&dialog, &QDialog::accept);
}

// The file dialog cancelled: whatever the command does after it must not happen.
void cancel(QFileDialog &dialog)
{
    dialog.reject();
}

QString titleFor(const QString &fileName)
{
    // Qt's windowTitle() gives back the [*] placeholder as it was set, whether or not the window
    // is modified. The expected title is therefore the same in both states, as in "rack3.kx8[*] -
    // Setup", and the mark itself is checked through isWindowModified().
    return fileName.isEmpty() ? u"Setup"_s : QFileInfo(fileName).fileName() + u"[*] - Setup"_s;
}

// The recent files as the submenu lists them when it opens.
QStringList recentItems(TMainForm &form)
{
    // Emitting the signal stands in for a user opening the submenu, which is when the list is
    // brought up to date.
    emit form.OpenRecent1->aboutToShow();
    QStringList items;
    for (const QAction *item : form.OpenRecent1->actions()) {
        // An empty list still shows one item, which is disabled; skipping disabled items makes
        // that case an empty result.
        if (item->isEnabled())
            items << item->data().toString();
    }
    return items;
}

// Gives null when no item carries the path. The full path is matched in the item's data, not in
// its visible caption.
QAction *recentItem(TMainForm &form, const QString &fileName)
{
    emit form.OpenRecent1->aboutToShow();
    for (QAction *item : form.OpenRecent1->actions()) {
        if (item->data().toString() == fileName)
            return item;
    }
    return nullptr;
}

std::unique_ptr<QMimeData> urlData(const QList<QUrl> &urls)
{
    auto data = std::make_unique<QMimeData>();
    data->setUrls(urls);
    return data;
}

// Whether the window takes a drag of these URLs, as a drag entering it asks.
bool takesDrag(TMainForm &form, const QList<QUrl> &urls)
{
    // The event keeps only a plain pointer to the data, so this owner has to live until the event
    // has been sent.
    const std::unique_ptr<QMimeData> data = urlData(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once, so the window's answer can be read from the event on the next
    // line.
    QApplication::sendEvent(&form, &enter);
    return enter.isAccepted();
}

// The file dragged onto the window and dropped there.
void drop(TMainForm &form, const QString &fileName)
{
    const QList<QUrl> urls{QUrl::fromLocalFile(fileName)};
    // The drag enters before it drops, as a real one does. If it is refused, QVERIFY returns from
    // this helper only: no drop is sent, and the caller goes on to its own checks.
    QVERIFY(takesDrag(form, urls));
    const std::unique_ptr<QMimeData> data = urlData(urls);
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &event);
}

// The changes a user makes to a configuration, each undone by making the file's choice again.
enum class Change { Mode, Termination, Position, DipSwitch, ModeJumper, TerminationJumper, Details, Apply };

} // namespace

// Both types are columns of test data, which Qt stores by metatype. The macro specialises a Qt
// template, so it stands at global scope, after the unnamed namespace has closed.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(BoardConfiguration)

class TestMainFormFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Every file the tests write lies below this folder, so nothing else is worth running
        // without it. The path set next applies only to QSettings objects made afterwards, which
        // is why it is set here, ahead of init's first use of the settings.
        QVERIFY(m_scratch.isValid());
        // What the program remembers goes to the test's own folder, not the user's.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_scratch.filePath(u"config"_s));
    }

    void init()
    {
        // Recent files are kept in these settings, so without clearing them one test's list would
        // show up in the next. Qt runs init before every test function and every data row.
        programSettings().clear();
        m_boxes.clear();
        m_answer = QMessageBox::Ok;
        // The answerer captures this object and reads m_answer at the time of the question, so a
        // test can change the answer after its window has been built.
        MessageBox::setAnswerer([this](const MessageBoxRequest &request) {
            m_boxes << request;
            return m_answer;
        });
        QDir folder(m_scratch.filePath(u"files"_s));
        // Removing a folder that does not exist counts as success, so the first run passes too.
        // mkpath of "." then makes the folder itself again, now empty.
        QVERIFY(folder.removeRecursively() && folder.mkpath(u"."_s));
        m_saved = folder.filePath(u"rack3.kx8"_s);
        // write returns a text, and QString() is what these tests expect of a write that worked;
        // otherwise QCOMPARE shows the text it got.
        QCOMPARE(ConfigurationFile::write(OnFile, m_saved), QString());
    }

    void cleanup()
    {
        // Runs after each row, failed or not, so that no answerer pointing at this object is left
        // installed.
        MessageBox::setAnswerer({});
    }

    // The new items stand above the sheet's, the older ones keep their order, Exit stays last.
    void fileMenu()
    {
        TMainForm form;
        QStringList captions;
        for (const QAction *item : form.File1->actions())
            captions << item->text();
        // The two QString() entries are the separators, whose actions have no text. The whole list
        // is compared at once, so an extra, missing or moved item fails.
        QCOMPARE(captions, (QStringList{u"&Open..."_s, u"&Save"_s, u"Save &As..."_s, u"Open &Recent"_s, u"&Compare With..."_s,
                                        u"Board &Details..."_s, QString(), u"&Save Settings Sheet..."_s,
                                        u"Print Pre&view..."_s, u"&Print Settings Sheet..."_s, QString(), u"&Exit"_s}));
        // Index 3, counted from 0, is the "Open &Recent" entry above. It has to be the submenu's
        // own action, not just an item with the same caption.
        QCOMPARE(form.File1->actions().at(3), form.OpenRecent1->menuAction());
        QCOMPARE(form.Open1->shortcut(), QKeySequence(u"Ctrl+O"_s));
        QCOMPARE(form.Save1->shortcut(), QKeySequence(u"Ctrl+S"_s));
        QCOMPARE(form.SaveAs1->shortcut(), QKeySequence(u"Ctrl+Shift+S"_s));
        QCOMPARE(form.SaveSettingsSheet1->shortcut(), QKeySequence(u"Ctrl+E"_s));
    }

    // No file: the plain title "Setup", never marked. A file: its name, marked while the window's
    // configuration differs from the file's, whichever way it came to differ or back.
    void titleMarksChangesNotSaved_data()
    {
        QTest::addColumn<Change>("change");
        QTest::newRow("mode") << Change::Mode;
        QTest::newRow("termination") << Change::Termination;
        QTest::newRow("position") << Change::Position;
        QTest::newRow("DIP switch") << Change::DipSwitch;
        QTest::newRow("mode jumper") << Change::ModeJumper;
        QTest::newRow("termination jumper") << Change::TerminationJumper;
        QTest::newRow("board details") << Change::Details;
        QTest::newRow("apply") << Change::Apply;
    }

    void titleMarksChangesNotSaved()
    {
        QFETCH(Change, change);
        TMainForm form;
        QVERIFY(openPopups(form));
        QCOMPARE(form.windowTitle(), u"Setup"_s);
        makeChange(form, change, true);
        // A QVERIFY that fails inside makeChange returns from makeChange only, so the test has to
        // stop itself here and after the later calls.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!form.isWindowModified());
        QCOMPARE(form.windowTitle(), u"Setup"_s);

        // The window already carries a change at this point, but with no file open; opening
        // replaces it without a question, which the empty m_boxes at the end confirms.
        QVERIFY(form.OpenConfigurationFile(m_saved));
        QCOMPARE(form.configuration(), OnFile);
        QCOMPARE(form.windowTitle(), titleFor(m_saved));
        QVERIFY(!form.isWindowModified());
        makeChange(form, change, true);
        if (QTest::currentTestFailed())
            return;
        // Checked apart from the mark, so that a change which never reached the configuration is
        // told from a mark that was not set.
        QVERIFY(form.configuration() != OnFile);
        QVERIFY(form.isWindowModified());
        // The same kind of change is made back to OnFile's value. The mark must go because the two
        // configurations are equal again, although nothing was saved.
        makeChange(form, change, false);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(form.configuration(), OnFile);
        QVERIFY(!form.isWindowModified());
        QCOMPARE(m_boxes.size(), 0);
    }

    // Save writes the open file; without one it is Save As. Either way the bytes are the file
    // format's text of the window's configuration, the file becomes the open one, unmarked,
    // at the top of the recent files.
    void saveWritesTheOpenFile()
    {
        TMainForm form;
        QVERIFY(openPopups(form));
        QVERIFY(form.OpenConfigurationFile(m_saved));
        clickItem(*form.ModeRadios, int(ModeNames.indexOf(u"2-Wire RS-485"_s)));
        QVERIFY(form.isWindowModified());
        form.activateWindow();
        // Qt matches a shortcut against the active window, so the key press has to wait until the
        // window really is active.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(fileBytes(m_saved), ConfigurationFile::text(form.configuration()));
        // The bytes are compared with the window's own configuration, which would also match if
        // the click had done nothing; this line shows that the new mode is what was saved.
        QCOMPARE(form.configuration().mode, BoardRules::Mode::TwoWireRS485);
        QVERIFY(!form.isWindowModified());
        QCOMPARE(form.windowTitle(), titleFor(m_saved));
        QCOMPARE(m_boxes.size(), 0);
    }

    void saveWithoutAFileAsksForOne()
    {
        TMainForm form;
        QString offered;
        // The name is given without an extension, and the checks below look for bench.kx8.
        const QString chosen = QFileInfo(m_saved).dir().filePath(u"bench"_s);
        QVERIFY(answerDialog<QFileDialog>([&] { form.Save1->trigger(); },
                                          [&](QFileDialog &dialog) {
                                              // Read before chooseFile, which replaces the
                                              // selection the dialog came up with.
                                              offered = dialog.selectedFiles().value(0);
                                              chooseFile(dialog, chosen);
                                          }));
        // The proposed name is put together from the configuration of a new window: its mode and
        // its position, here 0.
        QCOMPARE(QFileInfo(offered).fileName(), u"KX8-SER 4-Wire RS-485 position 0.kx8"_s);
        QCOMPARE(fileBytes(chosen + u".kx8"_s), ConfigurationFile::text(form.configuration()));
        QCOMPARE(form.windowTitle(), u"bench.kx8[*] - Setup"_s);
        QCOMPARE(recentItems(form).value(0), chosen + u".kx8"_s);
    }

    // Save As offers the open file's name; the extension is added before the question whether
    // to replace a file of that name, and answered No, the dialog stays and nothing is written.
    void saveAsAsksBeforeReplacing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("written");
        QTest::newRow("name without extension, replace") << u"other"_s << QMessageBox::Yes << true;
        QTest::newRow("name without extension, keep") << u"other"_s << QMessageBox::No << false;
        QTest::newRow("name with extension, keep") << u"other.kx8"_s << QMessageBox::No << false;
    }

    void saveAsAsksBeforeReplacing()
    {
        QFETCH(QString, typed);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, written);
        const QDir folder = QFileInfo(m_saved).dir();
        const QString other = folder.filePath(u"other.kx8"_s);
        // The old content is not a configuration, so the comparison at the end tells a replaced
        // file from one left alone.
        QVERIFY(writeBytes(other, "another board's"));
        TMainForm form;
        QVERIFY(form.OpenConfigurationFile(m_saved));
        m_answer = answer;
        QString offered;
        bool stayedOpen = false;
        QVERIFY(answerDialog<QFileDialog>([&] { form.SaveAs1->trigger(); },
                                          [&](QFileDialog &dialog) {
                                              offered = dialog.selectedFiles().value(0);
                                              chooseFile(dialog, folder.filePath(typed));
                                              // The question is asked and answered inside
                                              // chooseFile. A dialog still visible after it means
                                              // that the answer No kept it open.
                                              stayedOpen = dialog.isVisible();
                                              // A dialog that stayed must be ended here, or its
                                              // event loop would go on and trigger() would not
                                              // return.
                                              if (stayedOpen)
                                                  dialog.reject();
                                          }));
        QCOMPARE(offered, m_saved);
        // Exactly one question: the file dialog and the program must not both ask about the same
        // file.
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes.first().defaultButton, QMessageBox::No);
        // The typed name in two of the rows is "other", so finding "other.kx8" here shows that the
        // extension was added before the question.
        QVERIFY2(m_boxes.first().text.contains(u"\"other.kx8\""_s), qPrintable(m_boxes.first().text));
        QCOMPARE(stayedOpen, !written);
        // Two truth values are compared: with Yes the bytes must equal the text of OnFile, with No
        // they must differ from it.
        QCOMPARE(fileBytes(other) == ConfigurationFile::text(OnFile), written);
        QCOMPARE(form.windowTitle(), titleFor(written ? other : m_saved));
    }

    // A file that cannot be written: a message names it and the reason; the window keeps the
    // file it had, still marked.
    void saveFailureIsTold()
    {
        TMainForm form;
        QVERIFY(openPopups(form));
        QVERIFY(form.OpenConfigurationFile(m_saved));
        // Moves the mode away from the file's, so there is an unsaved change that must outlive the
        // failed save.
        clickItem(*form.ModeRadios, 0);
        // Writing fails because the folder in this path is never created.
        const QString nowhere = m_scratch.filePath(u"no such folder/board.kx8"_s);
        QVERIFY(!form.SaveConfigurationFile(nowhere));
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes.first().icon, QMessageBox::Critical);
        const QString told = u"The configuration could not be saved as \"%1\": "_s.arg(nowhere);
        // The text must go on after the fixed part by at least two characters, so a message with
        // no reason after the colon fails. The reason's wording is left open.
        QVERIFY2(m_boxes.first().text.startsWith(told) && m_boxes.first().text.size() > told.size() + 1,
                 qPrintable(m_boxes.first().text));
        QCOMPARE(form.windowTitle(), titleFor(m_saved));
        QVERIFY(form.isWindowModified());
        // The path of a failed save must not enter the recent files.
        QVERIFY(!recentItems(form).contains(nowhere));
    }

    // A file that does not read: the reader's line in a message box, and the window as it was.
    void openingABadFileChangesNothing()
    {
        TMainForm form;
        QVERIFY(form.OpenConfigurationFile(m_saved));
        const BoardConfiguration before = form.configuration();
        const QString bad = QFileInfo(m_saved).dir().filePath(u"bad.kx8"_s);
        // The first line is accepted and the second is not, which is why the error is expected to
        // start with "bad.kx8:2:", the name and the line number.
        QVERIFY(writeBytes(bad, "KX8-SER configuration, version 2\nmode = RS-999\n"));
        // The same file is read directly to get the reader's own message; the box must show
        // exactly that text, so its wording is not repeated in this test. The second argument is
        // the name the message uses for the file.
        const ConfigurationFile::Reading reading = ConfigurationFile::read(bad, u"bad.kx8"_s);
        QVERIFY(!reading.configuration);
        QVERIFY(answerDialog<QFileDialog>([&] { form.Open1->trigger(); },
                                          [&](QFileDialog &dialog) { chooseFile(dialog, bad); }));
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes.first().text, reading.error);
        QVERIFY(reading.error.startsWith(u"bad.kx8:2:"_s));
        QCOMPARE(form.configuration(), before);
        QCOMPARE(form.windowTitle(), titleFor(m_saved));
        QVERIFY(!recentItems(form).contains(bad));
    }

    void openReadsTheChosenFile()
    {
        TMainForm form;
        // Filled at both openings of the dialog; the value compared below is the one from the
        // second.
        QString folder;
        QVERIFY(answerDialog<QFileDialog>([&] { form.Open1->trigger(); },
                                          [&](QFileDialog &dialog) {
                                              folder = dialog.directory().absolutePath();
                                              chooseFile(dialog, m_saved);
                                          }));
        QCOMPARE(form.configuration(), OnFile);
        QCOMPARE(form.windowTitle(), titleFor(m_saved));
        QVERIFY(!form.isWindowModified());
        QCOMPARE(recentItems(form), QStringList{m_saved});
        // The next dialog starts beside the open file; cancelled, it leaves the window alone.
        QVERIFY(answerDialog<QFileDialog>([&] { form.Open1->trigger(); },
                                          [&](QFileDialog &dialog) {
                                              folder = dialog.directory().absolutePath();
                                              cancel(dialog);
                                          }));
        QCOMPARE(folder, QFileInfo(m_saved).absolutePath());
        QCOMPARE(form.windowTitle(), titleFor(m_saved));
    }

    // At most eight, the last used first, each once; a file deleted since is left out and off
    // the list kept; one deleted while the menu was open is told and dropped.
    void openRecent()
    {
        const QDir folder = QFileInfo(m_saved).dir();
        QStringList files;
        for (int i = 0; i < 10; ++i) {
            // Each file goes to the front, so files runs from board9 at index 0 to board0 at index
            // 9.
            files.prepend(folder.filePath(u"board%1.kx8"_s.arg(i)));
            QCOMPARE(ConfigurationFile::write(OnFile, files.first()), QString());
        }
        TMainForm form;
        QCOMPARE(recentItems(form), QStringList());
        QVERIFY(!form.OpenRecent1->actions().value(0)->isEnabled());
        // Opened in reverse, from board0 to board9, the last used file is files.at(0) and the
        // array has the order the menu should show. The first eight are then board9 to board2.
        for (const QString &file : files | std::views::reverse)
            QVERIFY(form.OpenConfigurationFile(file));
        QCOMPARE(recentItems(form), files.first(8));
        QVERIFY(form.OpenConfigurationFile(files.at(5))); // opened again: to the top, once
        // files.at(5) is board4. It moves to the top, followed by board9 to board5 (indices 0 to
        // 4) and then board3 and board2 (indices 6 and 7): 1 + 5 + 2 = 8 entries, with board4
        // listed once.
        QCOMPARE(recentItems(form), (QStringList{files.at(5)} + files.first(5) + files.sliced(6, 2)));

        QVERIFY(QFile::remove(files.at(1)));
        // Without board8 (index 1) seven entries are left: board4, board9, board7 to board5,
        // board3 and board2. The older board1 and board0 do not come back to fill the gap.
        const QStringList left = QStringList{files.at(5), files.at(0)} + files.sliced(2, 3) + files.sliced(6, 2);
        QCOMPARE(recentItems(form), left);
        // Opening the menu also writes the shortened list to the settings, so the missing file is
        // not merely hidden. recentItems has to run first for this to hold.
        QCOMPARE(programSettings().value(u"configuration/recent"_s).toStringList(), left);

        // The item is fetched while board7 still exists. Looked up after the removal, it would
        // already have been left out of the menu.
        QAction *item = recentItem(form, files.at(2));
        QVERIFY(item);
        QVERIFY(QFile::remove(files.at(2)));
        item->trigger();
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY2(m_boxes.first().text.contains(files.at(2)) && m_boxes.first().text.contains(u"no longer exists"_s),
                 qPrintable(m_boxes.first().text));
        // The failed choice leaves the open file alone: board4 was the last one opened.
        QCOMPARE(form.windowTitle(), titleFor(files.at(5)));
        QVERIFY(!programSettings().value(u"configuration/recent"_s).toStringList().contains(files.at(2)));

        // board2 is the last entry of the list; choosing it opens the file and moves it to the
        // top.
        recentItem(form, files.at(7))->trigger();
        QCOMPARE(form.windowTitle(), titleFor(files.at(7)));
        QCOMPARE(recentItems(form).value(0), files.at(7));
    }

    // The free texts through Board Details: OK takes them, Cancel does not; they go into the
    // file saved and come back with it.
    void boardDetailsRoundTrip()
    {
        TMainForm form;
        QVERIFY(form.OpenConfigurationFile(m_saved));
        // The note has a line break and the site a comma, so the round trip covers more than plain
        // words.
        const BoardNotes typed{.label = u"Rack 4"_s, .site = u"Well 2, north"_s, .note = u"Cable to the left.\nCheck the fuse."_s};
        // Fields are found by object name, and the dialog is ended by clicking its real button, so
        // the connection from button to result is tested too.
        const auto fill = [&typed](QDialog &dialog, bool ok) {
            dialog.findChild<QLineEdit *>(u"label"_s)->setText(typed.label);
            dialog.findChild<QLineEdit *>(u"site"_s)->setText(typed.site);
            dialog.findChild<QPlainTextEdit *>(u"note"_s)->setPlainText(typed.note);
            auto *buttons = dialog.findChild<QDialogButtonBox *>();
            buttons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        };
        BoardNotes shown;
        QVERIFY(answerDialog<QDialog>([&] { form.BoardDetails1->trigger(); },
                                      [&](QDialog &dialog) {
                                          QCOMPARE(dialog.windowTitle(), u"Board Details"_s);
                                          // Taken before fill overwrites the fields, so it holds
                                          // what the dialog offered: the file's own notes.
                                          shown = {dialog.findChild<QLineEdit *>(u"label"_s)->text(),
                                                   dialog.findChild<QLineEdit *>(u"site"_s)->text(),
                                                   dialog.findChild<QPlainTextEdit *>(u"note"_s)->toPlainText()};
                                          fill(dialog, false);
                                      }));
        QCOMPARE(shown, OnFile.notes);
        QCOMPARE(form.configuration().notes, OnFile.notes);
        QVERIFY(!form.isWindowModified());

        QVERIFY(answerDialog<QDialog>([&] { form.BoardDetails1->trigger(); }, [&](QDialog &dialog) { fill(dialog, true); }));
        QCOMPARE(form.configuration().notes, typed);
        QVERIFY(form.isWindowModified());
        form.Save1->trigger();
        // A second window can only get the texts from the file, which rules out that they were
        // merely still in the first one.
        TMainForm reopened;
        QVERIFY(reopened.OpenConfigurationFile(m_saved));
        QCOMPARE(reopened.configuration().notes, typed);
    }

    // Compare With: the changes from the window's configuration to the file's, under a line that
    // names the file; or that they match. The window stays as it was.
    void compareWith_data()
    {
        QTest::addColumn<BoardConfiguration>("other");
        // Differs from OnFile in mode, termination and label at once, so the list should hold
        // several changes.
        BoardConfiguration twoWire = OnFile;
        twoWire.mode = BoardRules::Mode::TwoWireRS485;
        twoWire.termination = 1;
        twoWire.notes.label = u"Rack 9"_s;
        QTest::newRow("another mode and label") << twoWire;
        BoardConfiguration position = OnFile;
        position.stackPosition = 3;
        QTest::newRow("another position") << position;
        QTest::newRow("the same") << OnFile;
    }

    void compareWith()
    {
        QFETCH(BoardConfiguration, other);
        const QString otherFile = QFileInfo(m_saved).dir().filePath(u"other.kx8"_s);
        QCOMPARE(ConfigurationFile::write(other, otherFile), QString());
        TMainForm form;
        QVERIFY(form.OpenConfigurationFile(m_saved));
        const QStringList changes = configurationChanges(OnFile, other);
        // Ties the list to equality: no changes exactly when the two configurations are equal. The
        // branch below relies on this to know which heading to expect.
        QCOMPARE(changes.isEmpty(), other == OnFile);
        QString heading;
        QString list;
        bool closed = false;
        const bool came = answerDialog<QFileDialog>([&] { form.CompareWith1->trigger(); },
                                                    [&](QFileDialog &dialog) {
                                                        // The command brings up two dialogs in turn. The
                                                        // answer to the second is queued here, before the
                                                        // file dialog is accepted, because the comparison
                                                        // then blocks in its own event loop until it is
                                                        // closed.
                                                        QTimer::singleShot(0, [&] {
                                                            auto *shown = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                                                            if (!shown)
                                                                return;
                                                            heading = shown->findChild<QLabel *>(u"heading"_s)->text();
                                                            // With nothing to change there may be no list at
                                                            // all, and list then stays as it was. An editable
                                                            // list is turned into the word "editable", which
                                                            // fails the comparison below.
                                                            if (auto *edit = shown->findChild<QPlainTextEdit *>(u"changes"_s))
                                                                list = edit->isReadOnly() ? edit->toPlainText() : u"editable"_s;
                                                            shown->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Close)->click();
                                                            closed = true;
                                                        });
                                                        chooseFile(dialog, otherFile);
                                                    });
        QVERIFY(came);
        QVERIFY(closed);
        if (changes.isEmpty()) {
            QCOMPARE(heading, u"This board is set up as other.kx8 already: nothing to change."_s);
            QCOMPARE(list, QString());
        } else {
            QCOMPARE(heading, u"To set this board up as other.kx8:"_s);
            QCOMPARE(list, changes.join(u'\n'));
        }
        // Comparing reads the other file but must neither load it nor make it the open one.
        QCOMPARE(form.configuration(), OnFile);
        QCOMPARE(form.windowTitle(), titleFor(m_saved));
    }

    // Only one local file ending in .kx8 is taken; dropped, it opens.
    void droppedFile()
    {
        TMainForm form;
        QVERIFY(takesDrag(form, {QUrl::fromLocalFile(m_saved)}));
        // The ending is matched without regard to case. This test creates no file at that path;
        // the drag is judged by its URL.
        QVERIFY(takesDrag(form, {QUrl::fromLocalFile(u"/tmp/BOARD.KX8"_s)}));
        QVERIFY(!takesDrag(form, {QUrl::fromLocalFile(u"/tmp/board.pdf"_s)}));
        QVERIFY(!takesDrag(form, {QUrl(u"https://example.com/board.kx8"_s)}));
        // Two URLs are refused even when both name the same acceptable file.
        QVERIFY(!takesDrag(form, {QUrl::fromLocalFile(m_saved), QUrl::fromLocalFile(m_saved)}));
        drop(form, m_saved);
        // Waits for the title, because the file may be opened only after the drop event has been
        // handled.
        QTRY_COMPARE(form.windowTitle(), titleFor(m_saved));
        QCOMPARE(form.configuration(), OnFile);
    }

    // Changes not saved to the open file: closing, Open Recent and a drop ask first. Save saves
    // and goes on, Discard goes on, Cancel leaves everything as it was.
    void changesNotSavedAreAskedAbout_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        // Crosses three commands with three answers, giving nine rows named like "drop, Cancel".
        for (const QString &command : {u"close"_s, u"open recent"_s, u"drop"_s}) {
            for (const auto &[answer, name] : {std::pair{QMessageBox::Save, "Save"}, std::pair{QMessageBox::Discard, "Discard"},
                                               std::pair{QMessageBox::Cancel, "Cancel"}})
                QTest::addRow("%s, %s", qPrintable(command), name) << command << answer;
        }
    }

    void changesNotSavedAreAskedAbout()
    {
        QFETCH(QString, command);
        QFETCH(QMessageBox::StandardButton, answer);
        const QString next = QFileInfo(m_saved).dir().filePath(u"next.kx8"_s);
        BoardConfiguration nextConfiguration = OnFile;
        nextConfiguration.stackPosition = 2;
        QCOMPARE(ConfigurationFile::write(nextConfiguration, next), QString());
        TMainForm form;
        QVERIFY(openPopups(form));
        // Opened first only to put it among the recent files, where the "open recent" rows look it
        // up. m_saved is opened after it and so is the open file.
        QVERIFY(form.OpenConfigurationFile(next));
        QVERIFY(form.OpenConfigurationFile(m_saved));
        // Position 3 differs from both files, which hold 1 and 2, so the configuration at the end
        // shows whether the change, the old file or the next one is in the window.
        QVERIFY(pickItem(*form.PositionCombo, u"Position 3"_s));
        const BoardConfiguration changed = form.configuration();
        QVERIFY(form.isWindowModified());

        m_answer = answer;
        if (command == u"close") {
            // Closed, the window ends the program's event loop: it runs here as in the program.
            QTimer::singleShot(0, &form, [&form] {
                if (!form.close())
                    QCoreApplication::exit(2);
            });
            // Closing the last window ends the loop with 0. A refused close leaves the window
            // open, so the timer ends the loop with 2; without that exit the Cancel row would
            // hang.
            QCOMPARE(QCoreApplication::exec(), answer == QMessageBox::Cancel ? 2 : 0);
        } else if (command == u"open recent") {
            recentItem(form, next)->trigger();
        } else {
            drop(form, next);
            // The drop may be handled after drop() has returned, so the test waits for the
            // question before it counts the boxes.
            QTRY_COMPARE(m_boxes.size(), 1);
        }
        QCOMPARE(m_boxes.size(), 1);
        const MessageBoxRequest &question = m_boxes.first();
        QCOMPARE(question.buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        QCOMPARE(question.defaultButton, QMessageBox::Save);
        QVERIFY2(question.text.contains(u"\"rack3.kx8\""_s), qPrintable(question.text));

        // Only Save may touch the file; after Discard and Cancel it must still hold OnFile's text.
        QCOMPARE(fileBytes(m_saved), ConfigurationFile::text(answer == QMessageBox::Save ? changed : OnFile));
        const bool goesOn = answer != QMessageBox::Cancel;
        if (command == u"close") {
            // There is no next file to look at after closing, so visibility is the last check for
            // these rows.
            QCOMPARE(form.isVisible(), !goesOn);
            return;
        }
        QCOMPARE(form.windowTitle(), titleFor(goesOn ? next : m_saved));
        QCOMPARE(form.configuration(), goesOn ? nextConfiguration : changed);
        // After Save or Discard the next file is loaded and unmarked; after Cancel the change is
        // still there and still marked.
        QCOMPARE(form.isWindowModified(), !goesOn);
    }

    // Without a file open nothing asks, whatever was changed.
    void withoutAFileNothingAsks()
    {
        TMainForm form;
        QVERIFY(openPopups(form));
        clickItem(*form.ModeRadios, 0);
        QTimer::singleShot(0, &form, [&form] {
            if (!form.close())
                QCoreApplication::exit(2);
        });
        // The value 0 means that the close went through; a refused one would end the loop with 2.
        QCOMPARE(QCoreApplication::exec(), 0);
        QCOMPARE(m_boxes.size(), 0);
    }

private:
    // With away set, it makes the change; without, it picks OnFile's value again. The way back
    // assumes that nothing but this change was made. Its QVERIFYs return only from here, so
    // callers check currentTestFailed().
    void makeChange(TMainForm &form, Change change, bool away)
    {
        const BoardConfiguration other{.mode = BoardRules::Mode::RS232, .stackPosition = 3, .notes = {}};
        switch (change) {
        case Change::Mode:
            clickItem(*form.ModeRadios, away ? 0 : int(ModeNames.indexOf(OnFile.modeName())));
            // RS-232 took the termination away; the mode back does not bring it.
            if (!away)
                QVERIFY(pickItem(*form.LoadCombo, OnFile.termination));
            break;
        case Change::Termination:
            QVERIFY(pickItem(*form.LoadCombo, away ? 0 : OnFile.termination));
            break;
        case Change::Position:
        // Both move the stack position and share one way back through the combo box. The switch is
        // sent a press without a release, so the press alone has to change the position.
        case Change::DipSwitch:
            if (away && change == Change::DipSwitch)
                QTest::mousePress(form.PositionDips, Qt::LeftButton, {}, form.PositionDips->rect().center());
            else
                QVERIFY(pickItem(*form.PositionCombo, away ? u"Position 3"_s : OnFile.positionName()));
            break;
        case Change::ModeJumper:
            if (away)
                QTest::mouseClick(form.ModeJumperA0, Qt::LeftButton, {}, form.ModeJumperA0->rect().center());
            else
                clickItem(*form.ModeRadios, int(ModeNames.indexOf(OnFile.modeName())));
            // Picking the mode again is not enough after the jumper was moved: the termination is
            // picked as well, and after the mode, since a change of mode can take it away.
            if (!away)
                QVERIFY(pickItem(*form.LoadCombo, OnFile.termination));
            break;
        case Change::TerminationJumper:
            if (away)
                QTest::mouseClick(form.LoadJumperTA, Qt::LeftButton, {}, form.LoadJumperTA->rect().center());
            else
                QVERIFY(pickItem(*form.LoadCombo, OnFile.termination));
            break;
        case Change::Details:
            QVERIFY(answerDialog<QDialog>([&] { form.BoardDetails1->trigger(); },
                                          [away](QDialog &dialog) {
                                              // Only the site is changed, which is enough to make
                                              // the notes differ; the label and the note keep what
                                              // the dialog shows.
                                              dialog.findChild<QLineEdit *>(u"site"_s)->setText(away ? u"Elsewhere"_s : OnFile.notes.site);
                                              dialog.accept();
                                          }));
            break;
        case Change::Apply:
            // Replaces the whole configuration in one call, with no control involved.
            form.apply(away ? other : OnFile);
            break;
        }
    }

    // Lives as long as the test object and deletes its folder at the end, so the settings path set
    // in initTestCase stays valid for every test.
    QTemporaryDir m_scratch;
    QString m_saved;
    QList<MessageBoxRequest> m_boxes;
    QMessageBox::StandardButton m_answer = QMessageBox::Ok;
};

// Makes a QApplication, which the widgets need. The class is declared in a .cpp file, so its moc
// output is included below.
QTEST_MAIN(TestMainFormFiles)
#include "tst_MainFormFiles.moc"
