/*
 * Checks that JPEG data decodes to the exact pixels of the djpeg program, both as a whole picture
 * and row by row, and that damaged data raises a JpegError with libjpeg's message. The
 * whole-picture decoder is compared with djpeg first and then serves as the reference for
 * JpegRowReader. Two inputs are used, the progressive board photograph and a baseline copy made
 * from it, since the two kinds are read at different moments. The damaged inputs come from one
 * shared table, so both ways of reading must report the same faults.
 */
#include "JpegDecoder.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <cstring>

class TestJpegDecoder : public QObject
{
    Q_OBJECT

private:
    // Gives an empty array when the file can't be opened; the callers that depend on the data see
    // that as an empty input.
    static QByteArray boardJpeg()
    {
        QFile file(QStringLiteral(BOARD_JPEG_PATH));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }

    // The photograph saved again as a baseline (sequential) JPEG: its scans are read as the
    // rows are, not all at the start as a progressive JPEG's are.
    static QByteArray baselineJpeg()
    {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        // Saving is lossy, so this copy's pixels differ from the photograph's. It is therefore
        // compared with its own full decode, not with the original.
        if (!decodeJpeg(boardJpeg()).save(&buffer, "JPG", 90))
            return {};
        return data;
    }

    // One table for both damage tests. Each row pairs the data with a part of the message that the
    // error must contain.
    static void addDamagedRows()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("message");
        const QByteArray jpeg = boardJpeg();
        const QByteArray baseline = baselineJpeg();
        QVERIFY(!baseline.isEmpty());
        QTest::newRow("empty") << QByteArray() << QStringLiteral("Empty input file");
        QTest::newRow("not a JPEG") << QByteArray("hello, world") << QStringLiteral("Not a JPEG file");
        // Forty bytes are enough to be recognised as a JPEG but end inside the headers.
        QTest::newRow("header cut short") << jpeg.left(40) << QStringLiteral("Premature end of JPEG file");
        // Half of the file keeps the headers whole, so the end is met while picture data is read.
        QTest::newRow("scans cut short") << jpeg.left(jpeg.size() / 2)
                                         << QStringLiteral("Premature end of JPEG file");
        QTest::newRow("baseline scans cut short") << baseline.left(baseline.size() / 2)
                                                  << QStringLiteral("Premature end of JPEG file");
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
        // Without a file name djpeg reads the picture from standard input and writes to standard
        // output.
        djpeg.start(QStringLiteral(DJPEG_PROGRAM), {QStringLiteral("-ppm")});
        QVERIFY(djpeg.waitForStarted());
        djpeg.write(jpeg);
        // Closing the channel marks the end of the input; without it djpeg would wait for more and
        // not finish.
        djpeg.closeWriteChannel();
        QVERIFY(djpeg.waitForFinished());
        QCOMPARE(djpeg.exitCode(), 0);
        // QImage's comparison also looks at the format, so the reference is brought to the
        // decoder's RGB32 before the two are compared.
        const QImage reference =
            QImage::fromData(djpeg.readAllStandardOutput(), "PPM").convertToFormat(QImage::Format_RGB32);
        QCOMPARE(reference.size(), decoded.size());
        QVERIFY(decoded == reference);
    }

    void damagedDataRaisesLibjpegsMessage_data() { addDamagedRows(); }

    void damagedDataRaisesLibjpegsMessage()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, message);
        try {
            decodeJpeg(data);
            QFAIL("a damaged JPEG decoded without an error");
        } catch (const JpegError &error) {
            // Only a part has to match, which leaves room for other words around libjpeg's
            // message.
            QVERIFY2(QString::fromLatin1(error.what()).contains(message), error.what());
        }
    }

    // Rows asked for, with those between them skipped, are the very rows of the whole picture.
    void rowByRowGivesTheDecodedRows_data()
    {
        QTest::addColumn<QByteArray>("jpeg");
        QTest::addColumn<int>("step");
        QTest::newRow("progressive, every row") << boardJpeg() << 1;
        QTest::newRow("progressive, every seventh row") << boardJpeg() << 7;
        QTest::newRow("baseline, every row") << baselineJpeg() << 1;
        QTest::newRow("baseline, every 100th row") << baselineJpeg() << 100;
    }

    void rowByRowGivesTheDecodedRows()
    {
        QFETCH(QByteArray, jpeg);
        QFETCH(int, step);
        const QImage whole = decodeJpeg(jpeg);
        JpegRowReader reader(jpeg);
        QCOMPARE(reader.size(), whole.size());
        // Starts at the last row of the first step, so that rows are skipped before the first read
        // too. With step 100 and 638 rows it reads 99, 199 and so on to 599, and leaves 38 rows
        // for finish().
        for (int y = step - 1; y < whole.height(); y += step) {
            // An RGB32 row of 600 pixels is 2400 bytes with no padding, so the whole line can be
            // compared.
            const auto bytes = static_cast<size_t>(whole.bytesPerLine());
            QVERIFY2(std::memcmp(reader.row(y), whole.constScanLine(y), bytes) == 0, qPrintable(QString::number(y)));
        }
        reader.finish();
        // Takes a new reader, as the first one has already gone through its rows.
        QCOMPARE(JpegRowReader(jpeg).wholePicture(), whole);
    }

    // Damage anywhere is reported, also below the last row the reader asked for.
    void damagedDataRaisesLibjpegsMessageRowByRow_data() { addDamagedRows(); }

    void damagedDataRaisesLibjpegsMessageRowByRow()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, message);
        try {
            JpegRowReader reader(data);
            // The error may come from the constructor, from this row or from finish(), depending
            // on where the data breaks off; the test accepts each of them.
            reader.row(0);
            reader.finish();
            QFAIL("a damaged JPEG was read without an error");
        } catch (const JpegError &error) {
            QVERIFY2(QString::fromLatin1(error.what()).contains(message), error.what());
        }
    }
};

// QImage works without a window system, so no QApplication is needed here.
QTEST_GUILESS_MAIN(TestJpegDecoder)
#include "tst_JpegDecoder.moc"
