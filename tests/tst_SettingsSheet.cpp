// The settings sheet and the command line: the program itself is run as a user runs it from a
// shell (no display, no platform chosen for it), and what it writes is read back with poppler's
// tools (pdftotext, pdftoppm, pdfinfo) and compared with the window after the same choices made
// as a user makes them.
#include "BoardFacts.h"
#include "BoardRules.h"
#include "CommandLine.h"
#include "Fonts.h"
#include "MainFormUse.h"
#include "MessageBox.h"
#include "PdfReading.h"
#include "ProgramRun.h"
#include "SettingsSheet.h"
#include "SheetContent.h"
#include "SheetFile.h"
#include "SheetPage.h"
#include "SheetPrinting.h"
#include "ThreeJumper.h"
#include "UserActions.h"

#include <QDir>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QLocale>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <tuple>

#include <sys/resource.h>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QStringList terminationsOf(int mode)
{
    if (mode == 0)
        return {Terminations.first()};
    return mode == 2 ? TwoWireTerminations : Terminations;
}

// Root writes anywhere: tests of a folder that may not be written give up root's rights.
constexpr uid_t Nobody = 65534;

using Run = ProgramRun;

// How the program's process is limited: as it is; as nobody when the test runs as root (a
// folder that may not be written); or with files no larger than 1 KiB, as on a full disk (a
// write past the limit fails instead of ending the process).
enum class Limits { None, Unprivileged, TinyFiles };

// The program where nobody may run it: a build folder in a home folder (/root) is closed to
// other users. Made while the test still acts as root.
const QString &programNobodyRuns()
{
    static const QTemporaryDir folder;
    static const QString program = [] {
        const QString copy = folder.filePath(u"kx8-settings"_s);
        const QFile::Permissions everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                            | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        const bool made = QFile::copy(QStringLiteral(SETTINGS_PROGRAM), copy) && QFile::setPermissions(folder.path(), everyone);
        return made ? copy : QString();
    }();
    return program;
}

Run runProgram(const QStringList &arguments, const QProcessEnvironment &extra = {}, Limits limits = Limits::None)
{
    const bool asNobody = limits == Limits::Unprivileged && getuid() == 0;
    const QString program = asNobody ? programNobodyRuns() : QStringLiteral(SETTINGS_PROGRAM);
    return ::runProgram(program, arguments, extra, [limits, asNobody](QProcess &process) {
        if (asNobody) {
            process.setChildProcessModifier([] {
                if (setresuid(Nobody, Nobody, Nobody) != 0)
                    _exit(127);
            });
        } else if (limits == Limits::TinyFiles) {
            process.setChildProcessModifier([] {
                const rlimit tiny{1024, 1024};
                if (signal(SIGXFSZ, SIG_IGN) == SIG_ERR || setrlimit(RLIMIT_FSIZE, &tiny) != 0)
                    _exit(127);
            });
        }
    });
}

QStringList choiceArguments(const QString &mode, const QString &termination, const QString &position)
{
    return {u"--mode"_s, mode, u"--termination"_s, termination, u"--position"_s, position};
}

// The choices made on a shown window the way a user makes them: a click on the mode, a pick in
// each list the user can reach.
[[nodiscard]] bool chooseAsUser(TMainForm &form, const QString &mode, const QString &termination, const QString &position)
{
    if (!openPopups(form))
        return false;
    clickItem(*form.ModeRadios, int(ModeNames.indexOf(mode)));
    if (form.LoadCombo->isVisible() && !pickItem(*form.LoadCombo, termination))
        return false;
    return pickItem(*form.PositionCombo, position);
}

// The name the sheet and the table give a jumper, as the drawing beside it shows: a mode jumper
// by the letter over its column (G over the B column, H over the A column) and its row from the
// top, a termination jumper by the caption on its row.
QString sheetName(const TThreeJumper &jumper)
{
    const QString name = jumper.objectName();
    const QChar kind = name.at(u"ModeJumper"_s.size());
    if (name.startsWith(u"ModeJumper"_s))
        return u"Mode jumper %1, row %2"_s.arg(kind == u'B' ? u"G"_s : u"H"_s).arg(name.right(1).toInt() + 1);
    return u"%1 Term %2"_s.arg(kind == u'R' ? u"RX"_s : u"TX"_s, name.right(1));
}

QString inWords(TJumperState state)
{
    return state == jsRight ? u"shunt on the upper pins"_s : u"shunt on the lower pins"_s;
}

// A jumper's pins as the board's facts spell them: R the upper pins, L the lower.
TJumperState stateOf(QChar pins)
{
    return pins == u'R' ? jsRight : jsLeft;
}

int labelIndex(TJumperState state)
{
    return state == jsRight ? 0 : 1;
}

// The label beside the pins a jumper's shunt is on.
QString labelBeside(const TThreeJumper &jumper)
{
    const int index = labelIndex(jumper.jumperState());
    if (jumper.objectName().startsWith(u"Load"_s))
        return BoardFacts::TerminationLabels.at(index);
    return BoardFacts::ModeRowLabels.at(jumper.objectName().right(1).toInt()).at(index);
}

// A port's jumpers as the facts set them: its mode jumpers from row 1 down, then its receive and
// its transmit termination jumper; each as name, where the shunt sits, the label beside it.
// The port's letter stands in the names as given ("C", or "A–H" for every port at once).
QList<QStringList> portJumpersFromFacts(const QString &port, const QString &mode, const QString &termination)
{
    const BoardFacts::Mode *modeFacts = BoardFacts::named(BoardFacts::Modes, mode);
    const BoardFacts::Termination *terminationFacts = BoardFacts::named(BoardFacts::Terminations, termination);
    if (!modeFacts || !terminationFacts)
        return {};
    QList<QStringList> jumpers;
    for (int row = 0; row < BoardFacts::ModeRowLabels.size(); ++row) {
        const TJumperState state = stateOf(modeFacts->jumpers.at(row));
        jumpers << QStringList{u"Mode jumper %1, row %2"_s.arg(port).arg(row + 1), inWords(state),
                               BoardFacts::ModeRowLabels.at(row).at(labelIndex(state))};
    }
    for (const auto &[direction, pins] :
         {std::pair{u"RX"_s, terminationFacts->receive}, std::pair{u"TX"_s, terminationFacts->transmit}}) {
        const TJumperState state = stateOf(pins.front());
        jumpers << QStringList{u"%1 Term %2"_s.arg(direction, port), inWords(state),
                               BoardFacts::TerminationLabels.at(labelIndex(state))};
    }
    return jumpers;
}

// The table's jumper rows from the facts: the mode jumpers of port A to H, then their
// termination jumpers.
QList<QStringList> tableJumpersFromFacts(const QString &mode, const QString &termination)
{
    QList<QStringList> modeRows;
    QList<QStringList> terminationRows;
    for (const QString &port : BoardFacts::Ports) {
        const QList<QStringList> jumpers = portJumpersFromFacts(port, mode, termination);
        modeRows << jumpers.first(BoardFacts::ModeRowLabels.size());
        terminationRows << jumpers.sliced(BoardFacts::ModeRowLabels.size());
    }
    return modeRows + terminationRows;
}

// A position's switches in words, from the facts' spelling ("10": "switch 1 on, switch 2 off").
QString switchesFromFacts(const QString &position)
{
    QStringList switches;
    if (const BoardFacts::Position *facts = BoardFacts::named(BoardFacts::Positions, position)) {
        for (qsizetype i = 0; i < facts->switches.size(); ++i)
            switches << u"switch %1 %2"_s.arg(i + 1).arg(facts->switches.at(i) == u'1' ? u"on"_s : u"off"_s);
    }
    return switches.join(u", "_s);
}

QRect pixelBox(const QRectF &points, qreal dotsPerInch)
{
    const qreal scale = dotsPerInch / 72;
    return QRectF(points.topLeft() * scale, points.size() * scale).toRect();
}

bool isMaroon(QRgb pixel)
{
    return qRed(pixel) > 100 && qRed(pixel) < 160 && qGreen(pixel) < 40 && qBlue(pixel) < 40;
}

bool isPinYellow(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) < 80;
}

bool isWhite(QRgb pixel)
{
    return qRed(pixel) > 230 && qGreen(pixel) > 230 && qBlue(pixel) > 230;
}

int countIn(const QImage &page, const QRect &area, bool (*matches)(QRgb))
{
    int count = 0;
    const QRect inside = area & page.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += matches(page.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

// Empty when every jumper stands on the page image where the sheet places it, pins showing,
// with its shunt over the half the form has it on; otherwise the first that does not.
QString jumpersOnPageMismatch(const QImage &page, qreal dotsPerInch, const TMainForm &form)
{
    const SheetContent content(form);
    const SheetPage sheet(content, SheetPage::defaultPageLayout());
    for (const TThreeJumper *jumper : form.findChildren<TThreeJumper *>()) {
        const QRect box = pixelBox(sheet.placeOnPage(*jumper), dotsPerInch);
        const QRect upperHalf(box.left(), box.top(), box.width(), box.height() / 2);
        const QRect lowerHalf(box.left(), upperHalf.bottom() + 1, box.width(), box.height() - upperHalf.height());
        const int upper = countIn(page, upperHalf, isMaroon);
        const int lower = countIn(page, lowerHalf, isMaroon);
        const int pins = countIn(page, box, isPinYellow);
        const bool shuntUp = upper > 2 * lower;
        const bool shuntDown = lower > 2 * upper;
        if (pins < 3 || !(jumper->jumperState() == jsRight ? shuntUp : shuntDown)) {
            return u"%1 at %2,%3: %4 pin pixels, %5 shunt pixels above and %6 below the middle"_s.arg(jumper->objectName())
                .arg(box.x())
                .arg(box.y())
                .arg(pins)
                .arg(upper)
                .arg(lower);
        }
    }
    return {};
}

// Empty when the DIP switch on the page shows each switch's knob at the ON end (the right, as
// the bank stands) when its bit is set. The bank is laid out 41 pixels square; the slots of the
// two switches lie across rows 8 to 20 and 27 to 39, the knob at columns 18 to 28 when on and 3
// to 13 when off.
QString switchOnPageMismatch(const QImage &page, qreal dotsPerInch, const TMainForm &form)
{
    const SheetContent content(form);
    const QRect box = pixelBox(SheetPage(content, SheetPage::defaultPageLayout()).placeOnPage(*form.PositionDips),
                               dotsPerInch);
    const auto part = [&](int x1, int y1, int x2, int y2) {
        return QRect(box.left() + box.width() * x1 / 41, box.top() + box.height() * y1 / 41,
                     box.width() * (x2 - x1) / 41, box.height() * (y2 - y1) / 41);
    };
    const QString bits = form.PositionDips->binaryValueStr();
    const std::array rows{std::pair{8, 20}, std::pair{27, 39}};
    for (int i = 0; i < 2; ++i) {
        const int onEnd = countIn(page, part(18, rows[i].first, 28, rows[i].second), isWhite);
        const int offEnd = countIn(page, part(3, rows[i].first, 13, rows[i].second), isWhite);
        const bool on = bits.at(i) == u'1';
        if (!(on ? onEnd > 2 * offEnd : offEnd > 2 * onEnd))
            return u"switch %1 should be %2: %3 knob pixels at the ON end, %4 at the other"_s.arg(i + 1)
                .arg(on ? u"on"_s : u"off"_s)
                .arg(onEnd)
                .arg(offEnd);
    }
    return {};
}

// A PDF's document information, as pdfinfo gives one line of it ("Title").
QString pdfInfo(const QString &pdf, const QString &field)
{
    const QString info = runTool(QStringLiteral(PDFINFO_PROGRAM), {pdf});
    return QRegularExpression(u"^%1:\\s+(.*)$"_s.arg(field), QRegularExpression::MultilineOption).match(info).captured(1);
}

// Empty when the PDF has words and each lies inside the sheet's margins and over no other
// word; otherwise the first that does not.
QString misplacedWord(const QString &pdf)
{
    return misplacedWord(pdf, SettingsSheet::defaultPageLayout().margins(QPageLayout::Point));
}

QImage pdfPage(const QString &pdf, int dotsPerInch, const QString &scratch)
{
    const QString prefix = scratch + u"/page"_s;
    runTool(QStringLiteral(PDFTOPPM_PROGRAM),
            {u"-r"_s, QString::number(dotsPerInch), u"-png"_s, u"-singlefile"_s, pdf, prefix});
    return QImage(prefix + u".png"_s).convertToFormat(QImage::Format_RGB32);
}

// The page size the sheet takes in this locale (the program's is the same environment's), as
// pdfinfo words it.
QString expectedPageSize()
{
    const QSize points = SettingsSheet::defaultPageLayout().pageSize().sizePoints();
    return u"%1 x %2"_s.arg(points.width()).arg(points.height());
}

QSize expectedPageSize(int dotsPerInch)
{
    return SettingsSheet::defaultPageLayout().fullRectPixels(dotsPerInch).size();
}

// Texts every sheet must hold, for the form's settings.
QStringList textsOfSheet(const TMainForm &form)
{
    QStringList texts{u"KX8-SER Settings"_s, QLocale().toString(QDate::currentDate(), QLocale::LongFormat),
                      u"Protocol/Mode"_s, ModeNames.at(form.ModeRadios->itemIndex()), u"Termination"_s,
                      form.LoadCombo->currentText(), form.PositionCombo->currentText(),
                      u"DIP switch: "_s + switchesFromFacts(form.PositionCombo->currentText()),
                      u"Value %1. As drawn, switch 1 is at the top and ON at the right."_s.arg(form.PositionDips->value()),
                      u"These jumpers are used to set the protocol for each port."_s,
                      u"The Term jumpers are used to apply load to the balanced lines."_s,
                      u"The DIP switch MUST be set to reflect the board's position relative to the processor board."_s,
                      u"RX Term B"_s, u"TX Term A"_s, u"G"_s, u"H"_s,
                      u"Protocol/Mode: "_s + ModeNames.at(form.ModeRadios->itemIndex()),
                      u"Load: "_s + form.LoadCombo->currentText()};
    // The drawings stand for every port, and their jumpers' words for that jumper on every port.
    texts << u"The drawing shows ports G and H. Set every port, A to H, the same way."_s
          << u"The drawing shows ports A and B. Set every port, A to H, the same way."_s;
    for (const QStringList &jumper :
         portJumpersFromFacts(u"A\u2013H"_s, ModeNames.at(form.ModeRadios->itemIndex()), form.LoadCombo->currentText()))
        texts << jumper.at(0) + u": "_s + jumper.at(1);
    for (const TThreeJumper *jumper : form.findChildren<TThreeJumper *>())
        texts << labelBeside(*jumper);
    return texts;
}

QByteArray fileBytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The reasons the system gives for a folder or a file that may not be written.
bool tellsWhyNotWritten(const QString &message)
{
    return message.contains(u"Permission denied"_s) || message.contains(u"is not writable"_s);
}

// A folder the program may not write in, holding a sheet from before that it may or may not
// write. A test run as root acts as nobody while the fixture lives.
class ReadOnlyFolder
{
public:
    enum class OldSheet { ReadOnly, Writable };

    explicit ReadOnlyFolder(OldSheet access = OldSheet::ReadOnly)
    {
        QFile old(oldSheet());
        m_ready = old.open(QIODevice::WriteOnly) && old.write(OldContent) == OldContent.size();
        old.close();
        const QFile::Permissions readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
        const QFile::Permissions writable = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
        m_ready = m_ready && QFile::setPermissions(oldSheet(), access == OldSheet::Writable ? readable | writable : readable);
        m_ready = m_ready && QFile::setPermissions(path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther
                                                               | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
        if (geteuid() == 0)
            m_ready = m_ready && seteuid(Nobody) == 0;
    }
    ~ReadOnlyFolder()
    {
        if (geteuid() == Nobody)
            std::ignore = seteuid(0);
        QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    bool ready() const { return m_ready; }
    QString path() const { return m_scratch.path(); }
    QString oldSheet() const { return m_scratch.filePath(u"KX8-SER settings.pdf"_s); }
    // Only the old sheet, as it was.
    bool untouched() const
    {
        QFile old(oldSheet());
        return QDir(path()).entryList(QDir::Files | QDir::Hidden) == QStringList{u"KX8-SER settings.pdf"_s}
            && old.open(QIODevice::ReadOnly) && old.readAll() == OldContent;
    }

    static inline const QByteArray OldContent = "the sheet of another board";

private:
    QTemporaryDir m_scratch;
    bool m_ready = false;
};

} // namespace

Q_DECLARE_METATYPE(BoardNotes)

class TestSettingsSheet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        installFontSubstitutes();
        QVERIFY(m_scratch.isValid());
        // What the program remembers goes to the test's own folder, not the user's.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configFolder());
        if (getuid() == 0)
            QVERIFY(!programNobodyRuns().isEmpty());
    }

    // Each test starts as on a first run.
    void init()
    {
        QSettings(u"TELVA"_s, u"Settings"_s).clear();
    }

    void cleanup()
    {
        MessageBox::setAnswerer({});
    }

    // --table after the choices on the command line tells what the window shows after the same
    // choices made by a user, and lists every port's jumpers, port by port, as the board's facts
    // set them for the choices.
    void tableAgreesWithTheWindow_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("termination");
        QTest::addColumn<QString>("position");
        for (int mode = 0; mode < ModeNames.size(); ++mode) {
            for (const QString &termination : terminationsOf(mode)) {
                for (const QString &position : Positions) {
                    QTest::addRow("%s, %s, %s", qPrintable(ModeNames[mode]), qPrintable(termination),
                                  qPrintable(position.section(u' ', 0, 1)))
                        << ModeNames[mode] << termination << position;
                }
            }
        }
    }

    void tableAgreesWithTheWindow()
    {
        QFETCH(QString, mode);
        QFETCH(QString, termination);
        QFETCH(QString, position);
        const Run run = runProgram(QStringList{u"--table"_s} + choiceArguments(mode, termination, position));
        QCOMPARE(run.status, 0);
        const QMap<QString, QStringList> table = tableRows(run.output);

        TMainForm form;
        QVERIFY(chooseAsUser(form, mode, termination, position));
        QCOMPARE(form.ModeRadios->itemIndex(), ModeNames.indexOf(mode));
        QCOMPARE(form.LoadCombo->currentText(), termination);
        QCOMPARE(form.PositionCombo->currentText(), position);

        QCOMPARE(table.value(u"Protocol/Mode"_s), QStringList{mode});
        QCOMPARE(table.value(u"Termination"_s), QStringList{form.LoadCombo->currentText()});
        QCOMPARE(table.value(u"Position"_s), QStringList{form.PositionCombo->currentText()});
        const auto jumpers = form.findChildren<TThreeJumper *>();
        QCOMPARE(jumpers.size(), 12);
        for (const TThreeJumper *jumper : jumpers) {
            QCOMPARE(table.value(sheetName(*jumper)),
                     (QStringList{inWords(jumper->jumperState()), labelBeside(*jumper)}));
        }

        // Every port's jumpers, port by port, as the board's facts set them.
        const QList<QStringList> lines = tableLines(run.output);
        const QList<QStringList> fromFacts = tableJumpersFromFacts(mode, form.LoadCombo->currentText());
        QCOMPARE(fromFacts.size(), 8 * (4 + 2));
        QCOMPARE(lines.size(), 3 + fromFacts.size() + 1);
        for (qsizetype i = 0; i < fromFacts.size(); ++i)
            QCOMPARE(lines.at(3 + i), fromFacts.at(i));
        const BoardFacts::Position *positionFacts = BoardFacts::named(BoardFacts::Positions, position);
        QVERIFY(positionFacts);
        QCOMPARE(lines.last(), (QStringList{u"DIP switch"_s, switchesFromFacts(position),
                                            u"value %1"_s.arg(positionFacts->switchValue)}));
    }

    // Each of the 44 choices made through the window's one entry: the sheet's words for every
    // jumper (its name on every port, where its shunt sits, the label beside those pins) are
    // the board's facts, whatever the labels' places on the panels.
    void sheetJumpersAgreeWithTheFacts_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("termination");
        QTest::addColumn<int>("position");
        for (const BoardRules::ModeFacts &mode : BoardRules::Modes()) {
            for (int termination = 0; termination < mode.terminations.size(); ++termination) {
                for (int position = 0; position < 4; ++position) {
                    QTest::addRow("%s, %s, %d", qPrintable(mode.name), qPrintable(mode.terminations[termination]), position)
                        << int(mode.mode) << termination << position;
                }
            }
        }
    }

    void sheetJumpersAgreeWithTheFacts()
    {
        QFETCH(int, mode);
        QFETCH(int, termination);
        QFETCH(int, position);
        const BoardConfiguration configuration{
            .mode = BoardRules::Mode(mode), .termination = termination, .stackPosition = position};
        TMainForm form;
        form.apply(configuration);
        QVERIFY(form.configuration() == configuration);
        const SheetContent content(form);
        QList<QStringList> words;
        for (const SheetSection *section : {&content.mode, &content.termination}) {
            for (const SheetJumper &jumper : section->jumpers)
                words << QStringList{jumper.nameOn(u"A–H"_s), jumper.shunt, jumper.label};
        }
        QCOMPARE(words, portJumpersFromFacts(u"A–H"_s, configuration.modeName(), configuration.terminationName()));
        QCOMPARE(content.position.switchSetting, switchesFromFacts(configuration.positionName()));
    }

    // The sheet as a PDF: searchable texts for the settings (that the drawings stand for every
    // port, each jumper on every port as the board's facts set it, the DIP switch as its
    // switches), and, drawn at 96 dots per inch, each jumper and the DIP switch at its place in
    // its state.
    void sheetShowsTheSettings_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("termination");
        QTest::addColumn<QString>("position");
        QTest::newRow("2-wire, terminated, position 2") << u"2W485"_s << u"termination"_s << u"Position 2"_s;
        QTest::newRow("RS-232, position 3") << u"rs-232"_s << u"No Termination"_s << u"Position 3"_s;
        QTest::newRow("RS-422, receive terminated, position 0")
            << u"RS422"_s << u"Terminate Receive"_s << Positions.first();
    }

    void sheetShowsTheSettings()
    {
        QFETCH(QString, mode);
        QFETCH(QString, termination);
        QFETCH(QString, position);
        const QString pdf = m_scratch.filePath(u"sheet.pdf"_s);
        QFile::remove(pdf);
        const Run run = runProgram(QStringList{u"--sheet"_s, pdf} + choiceArguments(mode, termination, position));
        QCOMPARE(run.status, 0);
        QCOMPARE(run.output, QString());

        TMainForm form;
        CommandLine commandLine;
        QVERIFY(commandLine.parse(QStringList{u"kx8-settings"_s} + choiceArguments(mode, termination, position)));
        commandLine.makeChoices(form);

        QCOMPARE(pdfPageSize(pdf), expectedPageSize());
        QCOMPARE(pdfInfo(pdf, u"Title"_s), u"KX8-SER Settings"_s);
        const QString text = pdfText(pdf);
        QCOMPARE(missingText(text, textsOfSheet(form)), QString());
        // The position's heading is the choice alone, which names the section already.
        QCOMPARE(SheetContent(form).position.heading, form.PositionCombo->currentText());

        const QImage page = pdfPage(pdf, 96, m_scratch.path());
        QVERIFY(qAbs(page.width() - expectedPageSize(96).width()) <= 1);
        QVERIFY(qAbs(page.height() - expectedPageSize(96).height()) <= 1);
        QCOMPARE(jumpersOnPageMismatch(page, 96, form), QString());
        QCOMPARE(switchOnPageMismatch(page, 96, form), QString());
    }

    // Every choice on A4 and on Letter: the texts of the settings, each word inside the margins
    // and clear of the others.
    void wordsInsideTheMargins_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("termination");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QPageSize::PageSizeId>("pageSize");
        for (const auto &[pageSize, pageName] : {std::pair{QPageSize::A4, "A4"}, std::pair{QPageSize::Letter, "Letter"}}) {
            for (int mode = 0; mode < ModeNames.size(); ++mode) {
                for (const QString &termination : terminationsOf(mode)) {
                    for (const QString &position : Positions) {
                        QTest::addRow("%s, %s, %s, %s", qPrintable(ModeNames[mode]), qPrintable(termination),
                                      qPrintable(position.section(u' ', 0, 1)), pageName)
                            << ModeNames[mode] << termination << position << pageSize;
                    }
                }
            }
        }
    }

    void wordsInsideTheMargins()
    {
        QFETCH(QString, mode);
        QFETCH(QString, termination);
        QFETCH(QString, position);
        QFETCH(QPageSize::PageSizeId, pageSize);
        TMainForm form;
        CommandLine commandLine;
        QVERIFY(commandLine.parse(QStringList{u"kx8-settings"_s} + choiceArguments(mode, termination, position)));
        commandLine.makeChoices(form);
        QPageLayout layout = SettingsSheet::defaultPageLayout();
        layout.setPageSize(QPageSize(pageSize));
        const QString pdf = m_scratch.filePath(u"margins.pdf"_s);
        QCOMPARE(writeSheetFile(SheetContent(form), layout, pdf), QString());
        QCOMPARE(missingText(pdfText(pdf), textsOfSheet(form)), QString());
        QCOMPARE(misplacedWord(pdf), QString());
    }

    // Wordings longer than the board's, through the same layout: a value, a heading, a jumper's
    // name and the note that the drawing stands for every port wrap in their columns, a word wider than its column breaks, a long
    // explanation pushes the page down, and the sheet, grown taller than the page, is drawn
    // smaller: every word inside the margins, clear of the others, none cut.
    void longWordingsWrap()
    {
        TMainForm form;
        SheetContent content(form);
        const QString position = u"Position 0 (directly on the processor board, under the display, with no other board "
                                 "between them: Stackingpositionwithoutanyspaceinitwhatsoever)"_s;
        content.choices.last().value = position;
        content.position.heading = position;
        content.position.switchWords = u"value 3: switch 1 on, switch 2 on,"_s + u" both pushed towards the ON mark,"_s.repeated(6);
        content.mode.jumpers.first().name
            = u"Mode jumper %1, row 1,"_s + u" the one nearest the bus connector at the top edge of the board,"_s.repeated(8);
        content.termination.portsNote = u"The drawing shows ports A and B."_s + u" Set every port the same way."_s.repeated(12);
        content.termination.explanation = u"The Term jumpers apply load to the balanced lines. "_s.repeated(60);
        const QPageLayout layout = SettingsSheet::defaultPageLayout();
        QVERIFY(SheetPage(content, layout).scale() < 1);
        const QString pdf = m_scratch.filePath(u"long.pdf"_s);
        QCOMPARE(writeSheetFile(content, layout, pdf), QString());
        QCOMPARE(misplacedWord(pdf), QString());
        const QString text = pdfText(pdf).remove(u' ');
        for (const QString &wording : {position, content.position.switchWords,
                                       content.mode.jumpers.first().inWords(content.ports), content.termination.portsNote,
                                       content.termination.explanation})
            QVERIFY2(text.contains(QString(wording).remove(u' ')), qPrintable(wording));
    }

    // The open configuration file's name and the board's free texts under the title, on A4 and
    // on Letter, short or long enough to make the sheet smaller: every word inside the margins,
    // clear of the others, none lost, the rest of the sheet still there.
    void boardDetailsInsideTheMargins_data()
    {
        QTest::addColumn<QPageSize::PageSizeId>("pageSize");
        QTest::addColumn<BoardNotes>("notes");
        const BoardNotes shortNotes{.label = u"Rack 3, left"_s, .site = u"Pump house"_s, .note = u"Spare in the drawer."_s};
        const BoardNotes longNotes{
            .label = u"Rack 3, left, the board second from the top of the stack nearest the door"_s,
            .site = u"Pump house 2, north wall, cabinet B, behind the blue cable tray"_s,
            .note = u"Port C goes to the flow meter; check its termination before the power comes on. "_s.repeated(25)
                + u"\nSerialnumbersofeveryboardinthisstackwrittenwithoutspaces:KX8SER00412KX8SER00413KX8SER00414KX8SER00415"_s};
        for (const auto &[pageSize, pageName] : {std::pair{QPageSize::A4, "A4"}, std::pair{QPageSize::Letter, "Letter"}}) {
            QTest::addRow("short texts, %s", pageName) << pageSize << shortNotes;
            QTest::addRow("long texts, %s", pageName) << pageSize << longNotes;
            QTest::addRow("a label alone, %s", pageName) << pageSize << BoardNotes{.label = u"Rack 3"_s, .site = {}, .note = {}};
        }
    }

    void boardDetailsInsideTheMargins()
    {
        QFETCH(QPageSize::PageSizeId, pageSize);
        QFETCH(BoardNotes, notes);
        TMainForm form;
        BoardConfiguration configuration = form.configuration();
        configuration.notes = notes;
        form.apply(configuration);
        form.TakeConfigurationFile(m_scratch.filePath(u"rack 3 left.kx8"_s), configuration);
        QPageLayout layout = SettingsSheet::defaultPageLayout();
        layout.setPageSize(QPageSize(pageSize));
        const QString pdf = m_scratch.filePath(u"details.pdf"_s);
        QCOMPARE(writeSheetFile(SheetContent(form), layout, pdf), QString());
        QCOMPARE(misplacedWord(pdf), QString());
        const QString text = pdfText(pdf);
        QCOMPARE(missingText(text, textsOfSheet(form)), QString());
        const QString joined = QString(text).remove(u' ');
        QStringList wordings{u"Configuration"_s, u"rack 3 left.kx8"_s};
        for (const auto &[name, value] : {std::pair{u"Label"_s, notes.label}, std::pair{u"Site"_s, notes.site},
                                          std::pair{u"Note"_s, notes.note}}) {
            if (!value.isEmpty())
                wordings << name << value;
        }
        for (const QString &wording : wordings)
            QVERIFY2(joined.contains(QString(wording).remove(u' ').remove(u'\n')), qPrintable(wording));
        QVERIFY2(notes.site.isEmpty() == !text.contains(u"Site"_s), "a detail not given is left out");
    }

    // A PNG when the name says so: the page at 150 dots per inch, the jumpers in their states.
    void sheetAsPicture()
    {
        const QString png = m_scratch.filePath(u"Sheet.PNG"_s);
        QCOMPARE(runProgram({u"--sheet"_s, png, u"--mode"_s, u"4W485"_s, u"--termination"_s, u"Terminate Transmit"_s})
                     .status,
                 0);
        const QImage page = QImage(png, "png").convertToFormat(QImage::Format_RGB32);
        QCOMPARE(page.size(), expectedPageSize(150));
        QCOMPARE(qRound(page.dotsPerMeterX() * 0.0254), 150);
        TMainForm form;
        QVERIFY(chooseAsUser(form, u"4-Wire RS-485"_s, u"Terminate Transmit"_s, Positions.first()));
        QCOMPARE(jumpersOnPageMismatch(page, 150, form), QString());
        QCOMPARE(switchOnPageMismatch(page, 150, form), QString());
    }

    // Given without --sheet or --table, the choices are made on the window that opens, through the
    // handlers a user's picks run.
    void choicesForTheWindow()
    {
        CommandLine commandLine;
        QVERIFY(commandLine.parse({u"kx8-settings"_s, u"--mode"_s, u"rs-422"_s, u"--termination"_s,
                                   u"TERMINATE TRANSMIT"_s, u"--position"_s, u"position 3"_s}));
        QVERIFY(commandLine.opensWindow());
        TMainForm byCommandLine;
        commandLine.makeChoices(byCommandLine);
        TMainForm byUser;
        QVERIFY(chooseAsUser(byUser, u"RS-422"_s, u"Terminate Transmit"_s, u"Position 3"_s));
        QCOMPARE(SettingsSheet(byCommandLine).table(), SettingsSheet(byUser).table());
        QCOMPARE(byCommandLine.LoadJumperTA->jumperState(), jsRight);
        QCOMPARE(byCommandLine.LoadJumperRB->jumperState(), jsLeft);
        QCOMPARE(byCommandLine.PositionDips->value(), 0u);
    }

    // Saving into a folder that cannot be written: the window tells which file and why, and
    // leaves the folder as it was; the command line says so and ends with status 1.
    void saveIntoAReadOnlyFolder()
    {
        ReadOnlyFolder folder;
        QVERIFY(folder.ready());
        QList<MessageBoxRequest> boxes;
        MessageBox::setAnswerer([&boxes](const MessageBoxRequest &request) {
            boxes << request;
            return QMessageBox::Ok;
        });
        TMainForm form;
        for (const QString &name : {u"KX8-SER settings.pdf"_s, u"new.png"_s}) {
            boxes.clear();
            const QString fileName = QDir(folder.path()).filePath(name);
            QVERIFY(!form.SaveSettingsSheet(fileName));
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(boxes.first().icon, QMessageBox::Critical);
            QVERIFY2(boxes.first().text.contains(fileName) && tellsWhyNotWritten(boxes.first().text),
                     qPrintable(boxes.first().text));
            QVERIFY(folder.untouched());
        }
        const Run run = runProgram({u"--sheet"_s, folder.oldSheet()}, {}, Limits::Unprivileged);
        QCOMPARE(run.status, 1);
        QVERIFY2(run.errors.contains(folder.oldSheet()) && tellsWhyNotWritten(run.errors), qPrintable(run.errors));
        QVERIFY(folder.untouched());
    }

    // A sheet that may be written in a folder that may not (where cp succeeds) is written in place,
    // from the window and from the command line.
    void replaceAWritableSheetInAReadOnlyFolder()
    {
        ReadOnlyFolder folder(ReadOnlyFolder::OldSheet::Writable);
        QVERIFY(folder.ready());
        QStringList boxes;
        MessageBox::setAnswerer([&boxes](const MessageBoxRequest &request) {
            boxes << request.text;
            return QMessageBox::Ok;
        });
        TMainForm form;
        QVERIFY2(form.SaveSettingsSheet(folder.oldSheet()), qPrintable(boxes.join(u'\n')));
        QVERIFY(fileBytes(folder.oldSheet()).startsWith("%PDF-"));

        QFile old(folder.oldSheet());
        QVERIFY(old.open(QIODevice::WriteOnly | QIODevice::Truncate) && old.write(folder.OldContent) == folder.OldContent.size());
        old.close();
        const Run run = runProgram({u"--sheet"_s, folder.oldSheet()}, {}, Limits::Unprivileged);
        QCOMPARE(run.errors, QString());
        QCOMPARE(run.status, 0);
        QVERIFY(fileBytes(folder.oldSheet()).startsWith("%PDF-"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(folder.oldSheet()).fileName()});
    }

    // A folder named like a sheet: the window and the command line say, in one line, that it is a
    // folder, and leave it as it was.
    void saveOntoAFolder()
    {
        const QString folder = m_scratch.filePath(u"folder.pdf"_s);
        QVERIFY(QDir().mkpath(folder));
        QStringList boxes;
        MessageBox::setAnswerer([&boxes](const MessageBoxRequest &request) {
            boxes << request.text;
            return QMessageBox::Ok;
        });
        TMainForm form;
        QVERIFY(!form.SaveSettingsSheet(folder));
        QCOMPARE(boxes, QStringList{u"The settings sheet could not be saved as \"%1\": it is a folder."_s.arg(folder)});
        const Run run = runProgram({u"--sheet"_s, folder});
        QCOMPARE(run.status, 1);
        QCOMPARE(run.errorLines().size(), 1);
        QVERIFY2(run.errors.contains(folder) && run.errors.contains(u"it is a folder"_s), qPrintable(run.errors));
        QVERIFY(QFileInfo(folder).isDir() && QDir(folder).isEmpty());
    }

    // A disk that fills while the sheet is written: the program says which file and why, ends
    // with status 1, and leaves no file, whole or partial.
    void writeFailsPartWay_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("PDF") << u"full.pdf"_s;
        QTest::newRow("PNG") << u"full.png"_s;
    }

    void writeFailsPartWay()
    {
        QFETCH(QString, name);
        const QString fileName = m_scratch.filePath(name);
        QFile::remove(fileName);
        const Run run = runProgram({u"--sheet"_s, fileName}, {}, Limits::TinyFiles);
        QCOMPARE(run.status, 1);
        QVERIFY2(run.errors.contains(fileName) && run.errors.contains(u"too large"_s, Qt::CaseInsensitive),
                 qPrintable(run.errors));
        QVERIFY(!QFile::exists(fileName));
        QCOMPARE(QDir(m_scratch.path()).entryList({name + u'*'}, QDir::Files | QDir::Hidden), QStringList());
    }

    // File > Save Settings Sheet... offers a PDF named after the mode; a name without an
    // extension takes the chosen type's. The folder and the type saved in are kept, on disk
    // under the program's names, and the next dialog (in this run or a later one) opens there
    // while the folder exists.
    void saveFromTheFileMenu()
    {
        const QString folder = m_scratch.filePath(u"bench-sheets"_s);
        QVERIFY(QDir().mkpath(folder));
        const QString chosen = QDir(folder).filePath(u"bench"_s);
        QFile::remove(chosen + u".png"_s);
        QString offered;
        {
            TMainForm form;
            form.ModeRadios->setItemIndex(ModeNames.indexOf(u"RS-422"_s));
            answerSaveDialog(form, [&](QFileDialog &dialog) {
                offered = dialog.selectedFiles().value(0);
                dialog.selectNameFilter(dialog.nameFilters().value(1));
                dialog.selectFile(chosen);
                QMetaObject::invokeMethod(&dialog, &QDialog::accept);
            });
        }
        QCOMPARE(QFileInfo(offered).fileName(), u"KX8-SER settings RS-422 position 0.pdf"_s);
        QCOMPARE(QImage(chosen + u".png"_s, "png").size(), expectedPageSize(150));

        QFile stored(QDir(configFolder()).filePath(u"TELVA/Settings.conf"_s));
        QVERIFY(stored.open(QIODevice::ReadOnly));
        const QString kept = QString::fromUtf8(stored.readAll());
        QVERIFY2(kept.contains(folder) && kept.contains(u"type=png"_s), qPrintable(kept));

        QString offeredNext;
        QString filterNext;
        TMainForm next;
        answerSaveDialog(next, [&](QFileDialog &dialog) {
            offeredNext = dialog.selectedFiles().value(0);
            filterNext = dialog.selectedNameFilter();
            dialog.reject();
        });
        QCOMPARE(offeredNext, QDir(folder).filePath(u"KX8-SER settings 4-Wire RS-485 position 0.png"_s));
        QCOMPARE(filterNext, u"PNG picture (*.png)"_s);

        // A kept folder that is gone gives way to the documents folder (or home, without one), as
        // on a first run.
        QVERIFY(QDir(folder).removeRecursively());
        QString folderOffered;
        answerSaveDialog(next, [&](QFileDialog &dialog) {
            folderOffered = dialog.directory().absolutePath();
            dialog.reject();
        });
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QCOMPARE(folderOffered, QDir(documents).exists() ? documents : QDir::homePath());
    }

    // A name typed without its extension takes the chosen type's before the dialog asks whether to
    // replace a file of that name; answered No, the dialog stays open and nothing is written.
    void saveDialogAsksBeforeReplacing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("type"); // the name filter: 0 PDF, 1 PNG
        QTest::addColumn<QString>("existing");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<QString>("written"); // the file that holds the new sheet, if any
        QTest::newRow("old, No") << u"old"_s << 0 << u"old.pdf"_s << true << QMessageBox::No << QString();
        QTest::newRow("old, Yes") << u"old"_s << 0 << u"old.pdf"_s << true << QMessageBox::Yes << u"old.pdf"_s;
        QTest::newRow("old.pdf, No") << u"old.pdf"_s << 0 << u"old.pdf"_s << true << QMessageBox::No << QString();
        QTest::newRow("bench.v2 as PNG, No")
            << u"bench.v2"_s << 1 << u"bench.v2.png"_s << true << QMessageBox::No << QString();
        QTest::newRow("new, not asked") << u"new"_s << 0 << u"old.pdf"_s << false << QMessageBox::No << u"new.pdf"_s;
    }

    void saveDialogAsksBeforeReplacing()
    {
        QFETCH(QString, typed);
        QFETCH(int, type);
        QFETCH(QString, existing);
        QFETCH(bool, asked);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(QString, written);
        QDir folder(m_scratch.filePath(u"replace"_s));
        QVERIFY(folder.removeRecursively() && folder.mkpath(u"."_s));
        const QByteArray oldContent = "the sheet of another board";
        QFile old(folder.filePath(existing));
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write(oldContent) == oldContent.size());
        old.close();
        QList<MessageBoxRequest> questions;
        MessageBox::setAnswerer([&](const MessageBoxRequest &request) {
            questions << request;
            return answer;
        });
        bool stayedOpen = false;
        TMainForm form;
        answerSaveDialog(form, [&](QFileDialog &dialog) {
            dialog.setDirectory(folder.path());
            dialog.selectNameFilter(dialog.nameFilters().value(type));
            auto *name = dialog.findChild<QLineEdit *>(u"fileNameEdit"_s);
            dialog.activateWindow();
            if (!name || !QTest::qWaitForWindowActive(&dialog)) {
                dialog.reject();
                return;
            }
            // Typed over the name offered, as a user types: the dialog follows the field while
            // it has the focus.
            name->setFocus();
            QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(name, typed);
            QTest::keyClick(name, Qt::Key_Return);
            stayedOpen = dialog.isVisible();
            if (stayedOpen)
                dialog.reject();
        });
        QCOMPARE(questions.size(), asked ? 1 : 0);
        if (asked) {
            QCOMPARE(questions.first().icon, QMessageBox::Warning);
            QCOMPARE(questions.first().defaultButton, QMessageBox::No);
            QVERIFY2(questions.first().text.contains(u'"' + existing + u'"'), qPrintable(questions.first().text));
        }
        QCOMPARE(stayedOpen, written.isEmpty());
        QStringList files{existing};
        if (!written.isEmpty() && written != existing)
            files << written;
        files.sort();
        QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), files);
        QCOMPARE(fileBytes(folder.filePath(existing)) == oldContent, written != existing);
        if (!written.isEmpty())
            QVERIFY(fileBytes(folder.filePath(written)).startsWith("%PDF-"));
    }

    // The names offered for saving and for printing to a file carry the mode and the stack
    // position, so that the boards of one stack are offered names of their own; printed to a file
    // the sheet goes where the print dialog offered.
    void offeredNamesCarryModeAndPosition_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("configurationFile"); // open in the window, if any
        for (const QString &position : {u"0"_s, u"1"_s, u"2"_s, u"3"_s})
            QTest::addRow("4-Wire RS-485, position %s", qPrintable(position))
                << u"4W485"_s << position << u"KX8-SER settings 4-Wire RS-485 position "_s + position << QString();
        QTest::newRow("RS-232, position 2") << u"RS232"_s << u"2"_s << u"KX8-SER settings RS-232 position 2"_s << QString();
        QTest::newRow("a configuration file open")
            << u"RS232"_s << u"2"_s << u"KX8-SER settings pump house.v2"_s << u"pump house.v2.kx8"_s;
    }

    void offeredNamesCarryModeAndPosition()
    {
        QFETCH(QString, mode);
        QFETCH(QString, position);
        QFETCH(QString, name);
        QFETCH(QString, configurationFile);
        const QDir folder(m_scratch.filePath(u"offered"_s));
        QVERIFY(folder.mkpath(u"."_s));
        QSettings(u"TELVA"_s, u"Settings"_s).setValue(u"sheet/folder"_s, folder.path());
        TMainForm form;
        CommandLine commandLine;
        QVERIFY(commandLine.parse({u"kx8-settings"_s, u"--mode"_s, mode, u"--position"_s, position}));
        commandLine.makeChoices(form);
        if (!configurationFile.isEmpty())
            form.TakeConfigurationFile(m_scratch.filePath(configurationFile), form.configuration());

        QString offered;
        answerSaveDialog(form, [&](QFileDialog &dialog) {
            offered = dialog.selectedFiles().value(0);
            dialog.reject();
        });
        const QString pdf = folder.filePath(name + u".pdf"_s);
        QCOMPARE(offered, pdf);

        QFile::remove(pdf);
        QString printerFile;
        QString fieldFile;
        QString documentName;
        QTimer::singleShot(0, &form, [&] {
            auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            auto *printers = dialog ? dialog->findChild<QComboBox *>(u"printers"_s) : nullptr;
            auto *field = dialog ? dialog->findChild<QLineEdit *>(u"filename"_s) : nullptr;
            if (!printers || !field)
                return;
            printerFile = dialog->printer()->outputFileName();
            fieldFile = field->text();
            documentName = dialog->printer()->docName();
            printers->setCurrentIndex(printers->count() - 1); // Print to File (PDF)
            dialog->accept();
        });
        form.PrintSettingsSheet1->trigger();
        QCOMPARE(printerFile, pdf);
        QCOMPARE(fieldFile, pdf);
        QCOMPARE(documentName, u"KX8-SER Settings"_s);
        QVERIFY(pdfText(pdf).contains(form.PositionCombo->currentText()));
    }

    // File > Print Preview... shows the sheet on one page, the printer carrying its title.
    void printPreview()
    {
        TMainForm form;
        int pages = 0;
        QString documentName;
        QTimer::singleShot(0, &form, [&] {
            auto *dialog = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            const auto *preview = dialog->findChild<QPrintPreviewWidget *>();
            if (preview && QTest::qWaitFor([preview] { return preview->pageCount() > 0; }))
                pages = preview->pageCount();
            documentName = dialog->printer()->docName();
            dialog->reject();
        });
        form.PrintPreviewSettingsSheet1->trigger();
        QCOMPARE(pages, 1);
        QCOMPARE(documentName, u"KX8-SER Settings"_s);
    }

    // Printing goes through QPrinter; with no printer here it writes a PDF.
    void printThroughThePrinter()
    {
        TMainForm form;
        QVERIFY(chooseAsUser(form, u"2-Wire RS-485"_s, u"Termination"_s, u"Position 2"_s));
        const QString pdf = m_scratch.filePath(u"printed.pdf"_s);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageLayout(SettingsSheet::defaultPageLayout());
        form.PrintSettingsSheet(printer);
        QCOMPARE(pdfPageSize(pdf), expectedPageSize());
        QCOMPARE(missingText(pdfText(pdf), textsOfSheet(form)), QString());
        QCOMPARE(jumpersOnPageMismatch(pdfPage(pdf, 96, m_scratch.path()), 96, form), QString());
    }

    // File > Print Settings Sheet... asks the system's print dialog first, for a job named by the
    // sheet's title; cancelled, it prints nothing.
    void printFromTheFileMenuAsksFirst()
    {
        TMainForm form;
        bool asked = false;
        QString documentName;
        QTimer::singleShot(0, &form, [&] {
            auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            asked = dialog != nullptr;
            if (!dialog)
                return;
            documentName = dialog->printer()->docName();
            dialog->reject();
        });
        form.PrintSettingsSheet1->trigger();
        QVERIFY(asked);
        QCOMPARE(documentName, u"KX8-SER Settings"_s);
    }

    // Without its print module the program says why it cannot print, and prints nothing.
    void printingWithoutThePrintModuleSaysWhy()
    {
        QVERIFY(QFileInfo::exists(printModulePath()));
        TMainForm form;
        bool printed = false;
        const QString missing = m_scratch.filePath(u"missing-print-module.so"_s);
        const QString failure = askAndPrint({.parent = &form,
                                             .caption = u"Print Settings Sheet"_s,
                                             .layout = SettingsSheet::defaultPageLayout(),
                                             .print = [&](QPagedPaintDevice &) { printed = true; }},
                                            missing);
        QVERIFY2(failure.contains(u"missing-print-module"_s), qPrintable(failure));
        QVERIFY(!printed);
    }

private:
    QString configFolder() const { return m_scratch.filePath(u"config"_s); }

    // Triggers File > Save Settings Sheet... and answers its dialog.
    static void answerSaveDialog(TMainForm &form, const std::function<void(QFileDialog &)> &answer)
    {
        QTimer::singleShot(0, &form, [&answer] {
            if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget()))
                answer(*dialog);
        });
        form.SaveSettingsSheet1->trigger();
    }

    QTemporaryDir m_scratch;
};

QTEST_MAIN(TestSettingsSheet)
#include "tst_SettingsSheet.moc"
