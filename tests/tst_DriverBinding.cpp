/*
 * Checks how the program binds the entry points of its driver library at run time. The environment
 * is read into an Expectation, the library is loaded once before the tests, and the bound pointers
 * are compared with the library's own symbols and with the files mapped into the process. The last
 * test clears a pointer by hand to see whether a second load binds again.
 */
#include "TLVWDM.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QScopeGuard>
#include <QTest>

#include <link.h>

// Each run is a fresh process with one installed library (or none), chosen by its environment:
// EXPECT_TLVWDM_FROM names the folder the library must be loaded from (unset: no library may
// be loaded at all) and EXPECT_TLVWDM_MISSING the entry points that library lacks.

namespace {

const auto driverFileName = QStringLiteral("libTLVWDM.so");

struct BoundEntry
{
    const char *name;
    QFunctionPointer address;
};

// Reads the pointers at the moment of the call, so each call is a fresh snapshot and has to follow
// the loading it is meant to show.
QList<BoundEntry> boundEntries()
{
    using namespace TLVWDM;
// Turns a name from the driver's list into a pair of its spelling and its current pointer; the
// trailing comma separates the entries.
#define BOUND_ENTRY(name) BoundEntry{#name, name},
    return {
        {"GetNumCards", reinterpret_cast<QFunctionPointer>(GetNumCards)},
        TLVWDM_OPAQUE_ENTRY_POINTS(BOUND_ENTRY)
    };
#undef BOUND_ENTRY
}

QList<QFunctionPointer> boundAddresses()
{
    QList<QFunctionPointer> addresses;
    for (const BoundEntry &entry : boundEntries())
        addresses.append(entry.address);
    return addresses;
}

quintptr addressValue(QFunctionPointer address)
{
    // As a number the address can be a test column and be printed on failure; a null pointer
    // becomes 0.
    return reinterpret_cast<quintptr>(address);
}

// Every copy of the driver library mapped into this process, by canonical path.
QStringList loadedDriverFiles()
{
    QStringList files;
    // Visits each object loaded in the process. The callback is a plain C function pointer, so the
    // lambda cannot capture and gets the list through the last argument; returning 0 continues the
    // walk.
    dl_iterate_phdr(
        [](dl_phdr_info *object, size_t, void *found) {
            const QFileInfo file(QFile::decodeName(object->dlpi_name));
            if (file.fileName() == driverFileName)
                static_cast<QStringList *>(found)->append(file.canonicalFilePath());
            return 0;
        },
        &files);
    return files;
}

struct Expectation
{
    QString folder; // canonical; empty when no library may be loaded
    QStringList missingNames;

    bool loaded() const { return !folder.isEmpty(); }
    bool ready() const { return loaded() && missingNames.isEmpty(); }
    QString file() const { return QDir(folder).filePath(driverFileName); }

    // What the library's own symbol table gives for the name, or nothing where it must be missing.
    QFunctionPointer addressOf(const char *name) const
    {
        if (!loaded() || missingNames.contains(QLatin1String(name)))
            return nullptr;
        // The library is already mapped, so resolving gives addresses comparable with the bound
        // ones. Destroying the QLibrary object does not unload it.
        return QLibrary(file()).resolve(name);
    }
};

Expectation expectationFromEnvironment()
{
    const QString folder = qEnvironmentVariable("EXPECT_TLVWDM_FROM");
    // The canonical path of a folder that does not exist is empty, which looks like "no library
    // expected"; initTestCase() tells the two apart.
    return {folder.isEmpty() ? QString() : QFileInfo(folder).canonicalFilePath(),
            qEnvironmentVariable("EXPECT_TLVWDM_MISSING").split(u',', Qt::SkipEmptyParts)};
}

} // namespace

class TestDriverBinding : public QObject
{
    Q_OBJECT

    const Expectation expected = expectationFromEnvironment();

private slots:
    void initTestCase()
    {
        QVERIFY2(qEnvironmentVariableIsEmpty("EXPECT_TLVWDM_FROM") || expected.loaded(),
                 "EXPECT_TLVWDM_FROM names a folder that does not exist");
        TLVWDM::LoadDriverLibrary();
    }

    void onlyTheExpectedLibraryIsLoaded()
    {
        const QStringList expectedFiles = expected.loaded() ? QStringList{expected.file()} : QStringList();
        // Comparing whole lists also catches a second copy loaded from elsewhere.
        QCOMPARE(loadedDriverFiles(), expectedFiles);
    }

    // Keeps the per-name test below from passing on a shortened list.
    void everyNameIsBound() { QCOMPARE(boundEntries().size(), 33); }

    void readyOnlyWhenEveryEntryIsBound() { QCOMPARE(TLVWDM::DriverReady, expected.ready()); }

    void eachEntryBoundToItsOwnName_data()
    {
        QTest::addColumn<quintptr>("bound");
        QTest::addColumn<quintptr>("inLibrary");
        for (const BoundEntry &entry : boundEntries())
            QTest::newRow(entry.name) << addressValue(entry.address)
                                      << addressValue(expected.addressOf(entry.name));
    }

    void eachEntryBoundToItsOwnName()
    {
        QFETCH(quintptr, bound);
        QFETCH(quintptr, inLibrary);
        QCOMPARE(bound, inLibrary);
    }

    void cardCountComesFromTheDriver_data()
    {
        // Skipping in the data function skips the test itself, so no null pointer is called.
        if (!expected.ready())
            QSKIP("the program never calls a driver that lacks an entry point");
        QTest::addColumn<QByteArray>("cards");
        QTest::addColumn<int>("count");
        QTest::newRow("three cards") << QByteArray("3") << 3;
        QTest::newRow("no card") << QByteArray("0") << 0;
        QTest::newRow("negative") << QByteArray("-1") << -1;
    }

    void cardCountComesFromTheDriver()
    {
        QFETCH(QByteArray, cards);
        QFETCH(int, count);
        qputenv("FAKE_TLVWDM_CARDS", cards);
        // A failed QCOMPARE returns at once; the guard still removes the variable.
        const auto forget = qScopeGuard([] { qunsetenv("FAKE_TLVWDM_CARDS"); });
        QCOMPARE(TLVWDM::GetNumCards(), count);
    }

    void secondLoadAfterBindingDoesNothing()
    {
        if (!expected.ready())
            QSKIP("a binding that is not complete is tried again");
        const QList<QFunctionPointer> before = boundAddresses();
        // Looking the names up again would bring back an entry cleared by hand.
        const QFunctionPointer pet = TLVWDM::WDGPet;
        const auto restore = qScopeGuard([pet] { TLVWDM::WDGPet = pet; });
        TLVWDM::WDGPet = nullptr;

        TLVWDM::LoadDriverLibrary();

        QVERIFY(TLVWDM::WDGPet == nullptr);
        QVERIFY(TLVWDM::DriverReady);
        // Put back before the comparison, since the earlier snapshot holds the real address; the
        // guard covers an early return.
        TLVWDM::WDGPet = pet;
        QVERIFY(boundAddresses() == before);
        QCOMPARE(loadedDriverFiles(), QStringList{expected.file()});
    }
};

// No widgets are involved, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestDriverBinding)
#include "tst_DriverBinding.moc"
