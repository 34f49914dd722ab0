/*
 * Checks the title TApplication makes from a program's path, and what Initialize does when a
 * QApplication is already up. The second test passes a writable argument vector, then reads back
 * the arguments that remain and the state left on Application and on Qt.
 */
#include "application.h"
#include "toolkit_test_main.h"

#include "argument_vector.h"

#include <QApplication>
#include <QTest>

class TestApplication : public QObject {
    Q_OBJECT

private slots:
    void titleFromFileName_data();
    void titleFromFileName();
    void initializeUsesTheRunningApplication();
};

void TestApplication::titleFromFileName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");

    QTest::newRow("lower case name") << "ovaline"
                                     << "ovaline";
    // The directory and the text from the dot on are dropped, and a name all in capitals keeps
    // only its first one.
    QTest::newRow("directory, upper case, extension") << "/usr/bin/OVALINE.exe"
                                                      << "Ovaline";
    QTest::newRow("several dots: text before the first") << "dravel.x.y"
                                                         << "dravel";
    QTest::newRow("mixed case") << "Abc"
                                << "Abc";
    // The directory must go before the name is cut at its first dot, or the dots in the path would
    // end it too early.
    QTest::newRow("relative directory with a dot") << "./build.d/bin/OVALINE"
                                                   << "Ovaline";
}

void TestApplication::titleFromFileName()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(TApplication::TitleFromFileName(path), title);
}

// Under a test the application already exists; Initialize takes it over rather than making one.
void TestApplication::initializeUsesTheRunningApplication()
{
    QCoreApplication* running = QCoreApplication::instance();
    Arguments argv({ "/opt/x/DRAVEL.bin", "-maximized", "file" });
    int argc = argv.Count;
    Application->Initialize(argc, argv.Vector());

    QCOMPARE(QCoreApplication::instance(), running);
    // The "-maximized" switch is taken out of the vector and becomes the show request, so three
    // arguments become two.
    QCOMPARE(argc, 2);
    // Kept reads Count entries, so it needs the reduced count; with the old 3 it would also read
    // the slot after "file".
    argv.Count = argc;
    QCOMPARE(argv.Kept(), QStringList({ "/opt/x/DRAVEL.bin", "file" }));
    QCOMPARE(Application->ShowRequest(), TShowRequest::Maximized);
    QCOMPARE(Application->Title(), QStringLiteral("Dravel"));
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Dravel"));
    QVERIFY(!QApplication::quitOnLastWindowClosed());
}

TK_TEST_MAIN(TestApplication)
#include "tst_application.moc"
