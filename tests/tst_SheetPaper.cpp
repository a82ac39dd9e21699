// The sheet's paper: the locale's (LC_PAPER, as LC_ALL, LC_PAPER and LANG choose it), the
// system's (/etc/papersize, here a scratch file named by PAPERCONF) where no locale says, A4
// where nothing says, and --paper over all of them. The locales are made for the test in a
// scratch folder (LOCPATH), so the machine needs none of them.
#include "PdfReading.h"
#include "ProgramRun.h"
#include "ConfigurationFile.h"
#include "SheetPage.h"
#include "SheetPaper.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Letter's is the paper of the Americas and the Philippines; en_GB and de_DE print on A4.
const QStringList Locales{u"en_US"_s, u"en_CA"_s, u"es_MX"_s, u"en_PH"_s, u"en_GB"_s, u"de_DE"_s};
const QStringList LocaleVariables{u"LC_ALL"_s, u"LC_PAPER"_s, u"LANG"_s};

} // namespace

class tst_SheetPaper : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_scratch.isValid());
        // localedef takes a second or two a locale: they are made side by side.
        std::vector<std::unique_ptr<QProcess>> making;
        for (const QString &locale : Locales) {
            auto &process = making.emplace_back(std::make_unique<QProcess>());
            process->setProcessChannelMode(QProcess::MergedChannels);
            process->start(u"localedef"_s, {u"-i"_s, locale, u"-f"_s, u"UTF-8"_s, m_scratch.filePath(locale + u".UTF-8"_s)});
        }
        for (const auto &process : making) {
            QVERIFY2(process->waitForFinished(300000), "localedef did not end");
            // Warnings end localedef with status 1 and a locale written all the same.
            QVERIFY2(process->exitStatus() == QProcess::NormalExit && process->exitCode() <= 1,
                     qPrintable(u"localedef (the locales package has its sources): "_s + QString::fromLocal8Bit(process->readAll())));
        }
        for (const QString &locale : Locales)
            QVERIFY2(QFile::exists(m_scratch.filePath(locale + u".UTF-8/LC_PAPER"_s)), qPrintable(locale));
        qputenv("LOCPATH", QFile::encodeName(m_scratch.path()));
    }

    // The decision as the sheet's page layout asks for it.
    void paperOfTheEnvironment_data()
    {
        QTest::addColumn<QString>("lcAll");
        QTest::addColumn<QString>("lcPaper");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("papersize"); // the file's text; empty for no file
        QTest::addColumn<QPageSize::PageSizeId>("paper");
        const QString none;
        for (const QString &locale : Locales) {
            const auto paper = locale == u"en_GB" || locale == u"de_DE" ? QPageSize::A4 : QPageSize::Letter;
            // The system's paper is the other one, so that the locale is seen to win.
            QTest::newRow(qPrintable(u"LANG "_s + locale))
                << none << none << locale + u".UTF-8"_s << (paper == QPageSize::A4 ? u"letter\n"_s : u"a4\n"_s) << paper;
        }
        QTest::newRow("LC_PAPER over LANG") << none << u"en_US.UTF-8"_s << u"en_GB.UTF-8"_s << none << QPageSize::Letter;
        QTest::newRow("LC_PAPER over LANG, to A4")
            << none << u"en_GB.UTF-8"_s << u"en_CA.UTF-8"_s << none << QPageSize::A4;
        QTest::newRow("LC_ALL over LC_PAPER") << u"en_GB.UTF-8"_s << u"en_US.UTF-8"_s << none << none << QPageSize::A4;
        QTest::newRow("LC_ALL alone") << u"es_MX.UTF-8"_s << none << none << u"a4\n"_s << QPageSize::Letter;
        QTest::newRow("no locale: the system's letter") << none << none << none << u"letter\n"_s << QPageSize::Letter;
        QTest::newRow("no locale: the system's, after comments, in capitals")
            << none << none << none << u"# the paper\n\n  Letter  \n"_s << QPageSize::Letter;
        QTest::newRow("no locale: the system's A4") << none << none << none << u"a4\n"_s << QPageSize::A4;
        QTest::newRow("the C locale says nothing") << none << none << u"C.UTF-8"_s << u"letter\n"_s << QPageSize::Letter;
        QTest::newRow("POSIX says nothing") << u"POSIX"_s << u"en_GB.UTF-8"_s << none << u"letter\n"_s << QPageSize::Letter;
        QTest::newRow("a locale the system lacks says nothing")
            << none << u"xx_YY.UTF-8"_s << none << u"letter\n"_s << QPageSize::Letter;
        QTest::newRow("nothing says: A4") << none << none << none << none << QPageSize::A4;
        QTest::newRow("a paper the sheet has not: A4") << none << none << none << u"legal\n"_s << QPageSize::A4;
    }

    void paperOfTheEnvironment()
    {
        QFETCH(QString, lcAll);
        QFETCH(QString, lcPaper);
        QFETCH(QString, lang);
        QFETCH(QString, papersize);
        QFETCH(QPageSize::PageSizeId, paper);
        const QStringList values{lcAll, lcPaper, lang};
        for (qsizetype i = 0; i < LocaleVariables.size(); ++i)
            setVariable(LocaleVariables[i], values[i]);
        setVariable(u"PAPERCONF"_s, writePapersize(papersize));
        QCOMPARE(SheetPaper::paper(), paper);
    }

    // The sheet the program writes: on the environment's paper, or on the one --paper names,
    // in any case.
    void sheetOnItsPaper_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QStringList>("paperOption");
        QTest::addColumn<QString>("pageSize");
        QTest::addColumn<bool>("longNotes"); // from a configuration file whose note fills half a page
        const QString letter = u"612 x 792"_s;
        const QString a4 = u"595 x 842"_s;
        QTest::newRow("Canada: Letter") << u"en_CA.UTF-8"_s << QStringList{} << letter << false;
        QTest::newRow("Germany: A4") << u"de_DE.UTF-8"_s << QStringList{} << a4 << false;
        QTest::newRow("Canada, --paper A4") << u"en_CA.UTF-8"_s << QStringList{u"--paper"_s, u"A4"_s} << a4 << false;
        QTest::newRow("Germany, --paper=Letter") << u"de_DE.UTF-8"_s << QStringList{u"--paper=Letter"_s} << letter << false;
        QTest::newRow("Canada, long notes") << u"en_CA.UTF-8"_s << QStringList{} << letter << true;
        QTest::newRow("Germany, long notes") << u"de_DE.UTF-8"_s << QStringList{} << a4 << true;
    }

    void sheetOnItsPaper()
    {
        QFETCH(QString, lang);
        QFETCH(QStringList, paperOption);
        QFETCH(QString, pageSize);
        QFETCH(bool, longNotes);
        const QString pdf = m_scratch.filePath(u"page.pdf"_s);
        QFile::remove(pdf);
        QProcessEnvironment environment;
        // Empty, as if unset.
        environment.insert(u"LC_ALL"_s, QString());
        environment.insert(u"LC_PAPER"_s, QString());
        environment.insert(u"LANG"_s, lang);
        environment.insert(u"LOCPATH"_s, m_scratch.path());
        environment.insert(u"PAPERCONF"_s, writePapersize(u"a4\n"_s));
        const QString note = u"The stack sits behind the control panel; take the panel off first. "_s.repeated(40);
        const QStringList configuration = longNotes ? QStringList{writeConfiguration(note)} : QStringList{};
        const ProgramRun result = runProgram(QStringLiteral(SETTINGS_PROGRAM),
                                             paperOption + configuration + QStringList{u"--sheet"_s, pdf}, environment);
        QCOMPARE(result.errors, QString());
        QCOMPARE(result.status, 0);
        QCOMPARE(pdfPageSize(pdf), pageSize);
        // The whole sheet fits the page: its last line is there.
        const QString text = pdfText(pdf);
        QVERIFY(text.contains(u"TX Term A\u2013H: shunt on the lower pins"_s));
        if (longNotes)
            QVERIFY(text.contains(note.simplified()));
        QCOMPARE(misplacedWord(pdf, SheetPage::defaultPageLayout().margins(QPageLayout::Point)), QString());
    }

private:
    static void setVariable(const QString &name, const QString &value)
    {
        if (value.isEmpty())
            qunsetenv(qPrintable(name));
        else
            qputenv(qPrintable(name), QFile::encodeName(value));
    }

    // A configuration file of the board as it starts, with this note.
    QString writeConfiguration(const QString &note) const
    {
        const QString fileName = m_scratch.filePath(u"notes.kx8"_s);
        QFile file(fileName);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(ConfigurationFile::text({.notes = {.label = {}, .site = {}, .note = note}}));
        return fileName;
    }

    // A papersize file of this text, or the name of one that does not exist for no text.
    QString writePapersize(const QString &text) const
    {
        const QString fileName = m_scratch.filePath(u"papersize"_s);
        QFile::remove(fileName);
        QFile file(fileName);
        if (!text.isEmpty() && file.open(QIODevice::WriteOnly))
            file.write(text.toUtf8());
        return fileName;
    }

    QTemporaryDir m_scratch;
};

QTEST_GUILESS_MAIN(tst_SheetPaper)
#include "tst_SheetPaper.moc"
