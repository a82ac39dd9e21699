#include "JpegDecoder.h"

#include <QFile>
#include <QProcess>
#include <QTest>

class TestJpegDecoder : public QObject
{
    Q_OBJECT

private:
    static QByteArray boardJpeg()
    {
        QFile file(QStringLiteral(BOARD_JPEG_PATH));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }

private slots:
    void decodesTheBoardPhotographExactlyAsDjpeg()
    {
        const QByteArray jpeg = boardJpeg();
        QVERIFY(!jpeg.isEmpty());

        const QImage decoded = decodeJpeg(jpeg);
        QCOMPARE(decoded.size(), QSize(600, 638));
        QCOMPARE(decoded.format(), QImage::Format_RGB32);

        QProcess djpeg;
        djpeg.start(QStringLiteral(DJPEG_PROGRAM), {QStringLiteral("-ppm")});
        QVERIFY(djpeg.waitForStarted());
        djpeg.write(jpeg);
        djpeg.closeWriteChannel();
        QVERIFY(djpeg.waitForFinished());
        QCOMPARE(djpeg.exitCode(), 0);
        const QImage reference =
            QImage::fromData(djpeg.readAllStandardOutput(), "PPM").convertToFormat(QImage::Format_RGB32);
        QCOMPARE(reference.size(), decoded.size());
        QVERIFY(decoded == reference);
    }

    void damagedDataRaisesLibjpegsMessage_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("message");
        const QByteArray jpeg = boardJpeg();
        QTest::newRow("empty") << QByteArray() << QStringLiteral("Empty input file");
        QTest::newRow("not a JPEG") << QByteArray("hello, world") << QStringLiteral("Not a JPEG file");
        QTest::newRow("header cut short") << jpeg.left(40) << QStringLiteral("Premature end of JPEG file");
        QTest::newRow("scans cut short") << jpeg.left(jpeg.size() / 2)
                                         << QStringLiteral("Premature end of JPEG file");
    }

    void damagedDataRaisesLibjpegsMessage()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, message);
        try {
            decodeJpeg(data);
            QFAIL("a damaged JPEG decoded without an error");
        } catch (const JpegError &error) {
            QVERIFY2(QString::fromLatin1(error.what()).contains(message), error.what());
        }
    }
};

QTEST_GUILESS_MAIN(TestJpegDecoder)
#include "tst_JpegDecoder.moc"
