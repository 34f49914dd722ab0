#include "launch_arguments.h"

#include "argument_vector.h"

#include <QTest>

Q_DECLARE_METATYPE(TShowRequest)

// The rules over the launcher's arguments, on argument vectors as main receives them.
class TestLaunchArguments : public QObject {
    Q_OBJECT

private slots:
    void takeShowRequest_data();
    void takeShowRequest();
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
    QTest::newRow("unknown options kept")
        << QStringList { program, "-iconify", "-maximised", "--iconic" } << TShowRequest::Normal
        << QStringList { program, "-iconify", "-maximised", "--iconic" };
    QTest::newRow("program name is not an option")
        << QStringList { "-iconic", "x" } << TShowRequest::Normal << QStringList { "-iconic", "x" };
    QTest::newRow("empty vector") << QStringList {} << TShowRequest::Normal << QStringList {};
}

void TestLaunchArguments::takeShowRequest()
{
    QFETCH(QStringList, arguments);
    QFETCH(TShowRequest, request);
    QFETCH(QStringList, kept);

    Arguments argv(arguments);
    int argc = argv.Count;
    QCOMPARE(TakeShowRequest(argc, argv.Vector()), request);
    QCOMPARE(argc, int(kept.size()));
    argv.Count = argc;
    QCOMPARE(argv.Kept(), kept);
    QVERIFY(argv.NullTerminated());
    QVERIFY(argv.SentinelIntact());
}

QTEST_APPLESS_MAIN(TestLaunchArguments)
#include "tst_launch_arguments.moc"
