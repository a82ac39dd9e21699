// The program's own photograph code, built here with the board's photograph cut short as a
// damaged file would be: the window goes on without the picture, and the user is told once why.
#include "BoardPhotograph.h"
#include "MessageBox.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestDamagedPhotograph : public QObject
{
    Q_OBJECT

    QStringList FShown;

private slots:
    void init()
    {
        FShown.clear();
        MessageBox::setAnswerer([this](const MessageBoxRequest &request) {
            FShown << request.text;
            return QMessageBox::Ok;
        });
    }

    void cleanup() { MessageBox::setAnswerer({}); }

    void reportedOnceAndShownEmpty_data()
    {
        QTest::addColumn<QSize>("startedFor");
        QTest::addColumn<QSize>("shownAt");
        QTest::newRow("decoded when shown, row by row") << QSize() << QSize(400, 400);
        QTest::newRow("decoded when shown, whole") << QSize() << QSize(600, 638);
        QTest::newRow("decoded by the worker") << QSize(400, 400) << QSize(400, 400);
        QTest::newRow("worker's size not the one shown") << QSize(300, 300) << QSize(400, 400);
    }

    void reportedOnceAndShownEmpty()
    {
        QFETCH(QSize, startedFor);
        QFETCH(QSize, shownAt);
        if (startedFor.isValid())
            startDecodingBoardPhotograph(startedFor);
        const ShownPhotograph photograph = boardPhotograph(shownAt);

        QVERIFY(photograph.shown.isNull());
        QVERIFY2(photograph.size.isEmpty(), qPrintable(QDebug::toString(photograph.size)));
        QCOMPARE(FShown.size(), 1);
        QCOMPARE(FShown.front(), u"The board photograph cannot be shown: Premature end of JPEG file"_s);
    }

    // A picture that let its pixels go asks for them again: told already, nothing is said twice.
    void decodedAgainSilently()
    {
        QVERIFY(redecodeBoardPhotograph().isNull());
        QVERIFY2(FShown.isEmpty(), qPrintable(FShown.join(u'\n')));
    }
};

QTEST_MAIN(TestDamagedPhotograph)
#include "tst_DamagedPhotograph.moc"
