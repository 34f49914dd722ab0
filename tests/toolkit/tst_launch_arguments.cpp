/*
 * Runs TakeShowRequest and KeepDisplayChoice over tables of argument lists and checks which words
 * they leave in the vector. Each _data method fills the rows that QtTest feeds one by one to the
 * test of the same name. Both tests wrap a row's list in an Arguments object, pass its vector with
 * a separate count that the function lowers, then put that count back and compare Kept() with the
 * expected words. The null at the end and the sentinel are checked after every row.
 */
#include "launch_arguments.h"

#include "argument_vector.h"

#include <QTest>

// Lets the enum travel through a table column and come back out of QFETCH.
Q_DECLARE_METATYPE(TShowRequest)

// The rules over the launcher's arguments, on argument vectors as main receives them.
class TestLaunchArguments : public QObject {
    Q_OBJECT

private slots:
    void takeShowRequest_data();
    void takeShowRequest();
    void keepDisplayChoice_data();
    void keepDisplayChoice();
};

void TestLaunchArguments::takeShowRequest_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<TShowRequest>("request");
    QTest::addColumn<QStringList>("kept");

    const QString program = QStringLiteral("ovaline");
    QTest::newRow("no arguments") << QStringList { program } << TShowRequest::Normal
                                  << QStringList { program };
    QTest::newRow("-iconic") << QStringList { program, "-iconic" } << TShowRequest::Minimized
                             << QStringList { program };
    QTest::newRow("-maximized") << QStringList { program, "-maximized" } << TShowRequest::Maximized
                                << QStringList { program };
    QTest::newRow("others kept in order around it") << QStringList { program, "a", "-iconic", "b",
        "c" } << TShowRequest::Minimized << QStringList { program, "a", "b", "c" };
    // These come close to the two options without matching: another word, another spelling, a
    // second dash. Only whole words count, so all three stay and the request remains Normal.
    QTest::newRow("unknown options kept")
        << QStringList { program, "-iconify", "-maximised", "--iconic" } << TShowRequest::Normal
        << QStringList { program, "-iconify", "-maximised", "--iconic" };
    // The first entry is the program's name and is skipped even when it reads like an option, so
    // "-iconic" here asks for nothing.
    QTest::newRow("program name is not an option")
        << QStringList { "-iconic", "x" } << TShowRequest::Normal << QStringList { "-iconic", "x" };
    // With a count of 0 there is not even a program name to skip; the count must stay 0.
    QTest::newRow("empty vector") << QStringList {} << TShowRequest::Normal << QStringList {};
}

void TestLaunchArguments::takeShowRequest()
{
    QFETCH(QStringList, arguments);
    QFETCH(TShowRequest, request);
    QFETCH(QStringList, kept);

    Arguments argv(arguments);
    // The call changes this count. For { program, "a", "-iconic", "b", "c" } it goes in as 5 and
    // comes out as 4.
    int argc = argv.Count;
    QCOMPARE(TakeShowRequest(argc, argv.Vector()), request);
    QCOMPARE(argc, int(kept.size()));
    argv.Count = argc;
    QCOMPARE(argv.Kept(), kept);
    // Taking a word out moves the end of the vector, and the entry after the last kept word has to
    // be null as in main's own vector.
    QVERIFY(argv.NullTerminated());
    QVERIFY(argv.SentinelIntact());
}

void TestLaunchArguments::keepDisplayChoice_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("kept");

    const QString program = QStringLiteral("ovaline");
    QTest::newRow("no arguments") << QStringList { program } << QStringList { program };
    QTest::newRow("Qt's options with their values") << QStringList { program, "-title", "Foo",
        "-geometry", "300x200+0+0", "-style", "fusion", "-stylesheet", "a.qss", "-name", "other",
        "-session", "1234", "-qwindowtitle", "T", "-platformtheme", "gtk3", "-plugin", "evdevmouse",
        "-platformpluginpath", "/tmp" } << QStringList { program };
    QTest::newRow("Qt's flags and joined values") << QStringList { program, "-reverse", "-sync",
        "-nograb", "-widgetcount", "-style=fusion", "-stylesheet=a.qss", "-qmljsdebugger=port:1" }
                                                  << QStringList { program };
    QTest::newRow("words of no option")
        << QStringList { program, "file.txt", "-x", "--" } << QStringList { program };
    QTest::newRow("display and platform kept in their order among others") << QStringList {
        program, "-title", "T", "-platform", "xcb", "-reverse", "-display", ":3", "-geometry", "1x1"
    } << QStringList { program, "-platform", "xcb", "-display", ":3" };
    // A later pair replaces the earlier one of the same option, and the survivors keep their own
    // order: ":1" and "a" go, ":2" and "b" stay.
    QTest::newRow("the last of each counts") << QStringList {
        program, "-display", ":1", "-platform", "a", "-display", ":2", "-platform", "b"
    } << QStringList { program, "-display", ":2", "-platform", "b" };
    // As the last word, "-display" has no value to go with it and is dropped.
    QTest::newRow("an option with no value")
        << QStringList { program, "-title", "Foo", "-display" } << QStringList { program };
    // "-platform" takes the next word whatever it looks like, so "-display" is its value here and
    // ":1" is left over as a word of no option.
    QTest::newRow("the word after an option is its value") << QStringList { program, "-platform",
        "-display", ":1" } << QStringList { program, "-platform", "-display" };
    // A choice needs the exact lower-case name with one dash and its value as a separate word. The
    // values after the misspelt names go too.
    QTest::newRow("other spellings are no choice") << QStringList { program, "--display", ":1",
        "-platform=xcb", "-DISPLAY", ":2" } << QStringList { program };
    QTest::newRow("program name is not an option")
        << QStringList { "-display", ":1" } << QStringList { "-display" };
    QTest::newRow("empty vector") << QStringList {} << QStringList {};
}

void TestLaunchArguments::keepDisplayChoice()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, kept);

    Arguments argv(arguments);
    int argc = argv.Count;
    KeepDisplayChoice(argc, argv.Vector());
    argv.Count = argc;
    QCOMPARE(argv.Kept(), kept);
    QVERIFY(argv.NullTerminated());
    QVERIFY(argv.SentinelIntact());
}

QTEST_APPLESS_MAIN(TestLaunchArguments)
#include "tst_launch_arguments.moc"
