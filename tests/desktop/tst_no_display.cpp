#include <QFileInfo>
#include <QProcess>
#include <QTest>

// A program started where it cannot show a window says so in one line naming the display, and
// ends with exit code 1 rather than Qt's abort.
class TestNoDisplay : public QObject {
    Q_OBJECT

private slots:
    void start_data();
    void start();
};

void TestNoDisplay::start_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("named");

    for (const QString& program : { QStringLiteral(VIEWER_PATH), QStringLiteral(EDITOR_PATH) }) {
        const QString name = QFileInfo(program).fileName();
        QTest::newRow(qPrintable(name + QStringLiteral(": no DISPLAY")))
            << program << QString() << QStringList() << QStringLiteral("DISPLAY");
        QTest::newRow(qPrintable(name + QStringLiteral(": a display that does not answer")))
            << program << QStringLiteral(":64999") << QStringList() << QStringLiteral("\":64999\"");
        QTest::newRow(qPrintable(name + QStringLiteral(": -platform naming nothing")))
            << program << QStringLiteral(":64999")
            << QStringList { QStringLiteral("-platform"), QStringLiteral("nothing") }
            << QStringLiteral("\":64999\"");
    }
}

void TestNoDisplay::start()
{
    QFETCH(QString, program);
    QFETCH(QString, display);
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& key : environment.keys()) {
        if (key.startsWith(QLatin1String("QT_")) || key == QLatin1String("WAYLAND_DISPLAY")
            || key == QLatin1String("DISPLAY"))
            environment.remove(key);
    }
    if (!display.isEmpty())
        environment.insert(QStringLiteral("DISPLAY"), display);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    QVERIFY(process.waitForFinished(20000));
    const QString output = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    QVERIFY2(!output.contains(QLatin1Char('\n')) && output.contains(named),
        qPrintable(QStringLiteral("It said: %1").arg(output)));
}

QTEST_GUILESS_MAIN(TestNoDisplay)
#include "tst_no_display.moc"
