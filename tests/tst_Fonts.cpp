/*
 * Checks that, once the substitutes are installed, three font families asked for by name resolve
 * to the expected families and that their text is low enough for the layout.
 */
#include "Fonts.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

class TestFonts : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the data rows, so the fonts built below are matched with the substitutes in
    // place.
    void initTestCase() { installFontSubstitutes(); }

    void layoutFamiliesResolveToInstalledSubstitutes_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("substitute");
        QTest::newRow("layout") << QStringLiteral("MS Sans Serif") << QStringLiteral("Liberation Sans");
        QTest::newRow("heading") << QStringLiteral("Tahoma") << QStringLiteral("DejaVu Sans");
        QTest::newRow("help") << QStringLiteral("Verdana") << QStringLiteral("DejaVu Sans");
    }

    void layoutFamiliesResolveToInstalledSubstitutes()
    {
        QFETCH(QString, family);
        QFETCH(QString, substitute);
        QFont font(family);
        font.setPixelSize(11);
        // QFontInfo reports the family that was matched; font.family() would just return the
        // requested name.
        QCOMPARE(QFontInfo(font).family(), substitute);
        // The layout's text boxes are 13 pixels high at this size; the substitute must fit.
        QVERIFY(QFontMetrics(font).height() <= 13);
    }
};

QTEST_MAIN(TestFonts)
#include "tst_Fonts.moc"
