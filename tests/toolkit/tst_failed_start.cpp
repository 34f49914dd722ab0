/*
 * Runs a separate program whose form description cannot be read, and checks that it ends by itself
 * with exit code 1 and prints the place of the error.
 */
#include <QProcess>
#include <QTest>

// Starts programs of the toolkit that cannot start.
class TestFailedStart : public QObject {
    Q_OBJECT

private slots:
    void unreadableDescriptionEndsWithExitOneAndNoSanitizerReport();
};

void TestFailedStart::unreadableDescriptionEndsWithExitOneAndNoSanitizerReport()
{
    QProcess program;
    program.start(QStringLiteral(FAILED_START_PROGRAM), {});
    // Waits up to 30 seconds; a program that hangs fails here instead of holding up the tests.
    QVERIFY(program.waitForFinished(30000));
    const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    // Comes before the exit code, so that a sanitizer's report is printed in full and not hidden
    // behind a wrong number.
    QVERIFY2(!err.contains(QStringLiteral("Sanitizer"))
            && !err.contains(QStringLiteral("runtime error")),
        qPrintable(err));
    QCOMPARE(program.exitCode(), 1);
    QVERIFY2(out.contains(QStringLiteral("Broken.form:8")), qPrintable(out));
}

QTEST_GUILESS_MAIN(TestFailedStart)
#include "tst_failed_start.moc"
