/*
 * Runs the viewer and the editor in environments where Qt finds no usable display, and checks how
 * they end. The data slot builds a table with the same ten cases for both programs, twenty rows in
 * total. The test slot then runs for each row, starting the program as a separate process whose
 * environment is first cleared of the caller's display settings and then filled from the row. The
 * verdict rests on the exit status, the exit code and the text on standard error.
 */
#include <QFileInfo>
#include <QProcess>
#include <QTest>

// A program started where it cannot show a window says so in one line naming the display or the
// platform, and ends with exit code 1 rather than Qt's abort or a crash.
class TestNoDisplay : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs the two slots by name: the one ending in _data fills the table, and the other
    // runs once per row of it.
    void start_data();
    void start();
};

void TestNoDisplay::start_data()
{
    // The values streamed into a row must follow this order and these types; start() fetches them
    // by the same names.
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("named");

    // NOTE: the frame buffer, DRM device and EGL display are named, so that the platforms cannot
    // start on a machine that has them either.
    const QStringList noEglDisplay { QStringLiteral("EGL_PLATFORM=x11") };
    const QStringList noDrmDevice { QStringLiteral("QT_QPA_EGLFS_INTEGRATION=eglfs_kms"),
        QStringLiteral("QT_QPA_EGLFS_KMSDEVICE=/dev/dri/none") };
    const QString noFrameBuffer = QStringLiteral("linuxfb:fb=/dev/fb-none");
    // Unlike /dev/fb-none, /dev/null exists and can be opened, but it answers no frame buffer
    // request.
    const QString noScreen = QStringLiteral("linuxfb:fb=/dev/null");
    const QStringList noDisplay { QStringLiteral("DISPLAY=:64999") };
    const QStringList noWaylandDisplay { QStringLiteral("WAYLAND_DISPLAY=wayland-none"),
        QStringLiteral("XDG_RUNTIME_DIR=/nonexistent") };
    for (const QString& program : { QStringLiteral(VIEWER_PATH), QStringLiteral(EDITOR_PATH) }) {
        const QString name = QFileInfo(program).fileName() + QStringLiteral(": ");
        // The program's file name leads the tag, which keeps the rows of the two programs apart
        // where the case is the same.
        const auto row = [&](const QString& what) -> QTestData& {
            return QTest::newRow(qPrintable(name + what));
        };
        row(QStringLiteral("no DISPLAY"))
            << program << QStringList() << QStringList() << QStringLiteral("DISPLAY");
        row(QStringLiteral("a display that does not answer"))
            << program << noDisplay << QStringList() << QStringLiteral("\":64999\"");
        // The unknown platform is paired with a dead display, and the message is expected to name
        // the display.
        row(QStringLiteral("-platform naming nothing"))
            << program << noDisplay
            << QStringList { QStringLiteral("-platform"), QStringLiteral("nothing") }
            << QStringLiteral("\":64999\"");
        row(QStringLiteral("a Wayland display that does not answer"))
            << program << noWaylandDisplay << QStringList()
            << QStringLiteral("Wayland display \"wayland-none\": Failed to create wl_display");
        row(QStringLiteral("-platform wayland with no compositor"))
            << program << noWaylandDisplay
            << QStringList { QStringLiteral("-platform"), QStringLiteral("wayland") }
            << QStringLiteral("platform \"wayland\": Failed to create wl_display");
        row(QStringLiteral("linuxfb with no frame buffer"))
            << program << QStringList()
            << QStringList { QStringLiteral("-platform"), noFrameBuffer }
            << QStringLiteral("platform \"%1\"").arg(noFrameBuffer);
        row(QStringLiteral("linuxfb on a device that has no screen"))
            << program << QStringList() << QStringList { QStringLiteral("-platform"), noScreen }
            << QStringLiteral("platform \"%1\": it has no screen").arg(noScreen);
        row(QStringLiteral("eglfs with no DRM device"))
            << program << noDrmDevice
            << QStringList { QStringLiteral("-platform"), QStringLiteral("eglfs") }
            << QStringLiteral("platform \"eglfs\"");
        row(QStringLiteral("eglfs from the environment"))
            << program << noDrmDevice + QStringList { QStringLiteral("QT_QPA_PLATFORM=eglfs") }
            << QStringList() << QStringLiteral("platform \"eglfs\"");
        row(QStringLiteral("minimalegl with no EGL display"))
            << program << noEglDisplay
            << QStringList { QStringLiteral("-platform"), QStringLiteral("minimalegl") }
            << QStringLiteral("platform \"minimalegl\"");
    }
}

void TestNoDisplay::start()
{
    QFETCH(QString, program);
    QFETCH(QStringList, environment);
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);

    QProcessEnvironment own = QProcessEnvironment::systemEnvironment();
    // keys() returns a list of its own, so removing entries does not disturb the loop. A display
    // or Qt platform inherited from the caller could otherwise let the program start after all.
    for (const QString& key : own.keys()) {
        if (key.startsWith(QLatin1String("QT_")) || key == QLatin1String("WAYLAND_DISPLAY")
            || key == QLatin1String("DISPLAY"))
            own.remove(key);
    }
    // This follows the removal, so that a row's own QT_ variables survive. The text splits at the
    // first '=': "DISPLAY=:64999" gives DISPLAY and ":64999", and a later '=' would stay in the
    // value.
    for (const QString& variable : environment)
        own.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    QProcess process;
    process.setProcessEnvironment(own);
    process.start(program, arguments);
    // This also fails when the program cannot be started or still runs after 20 seconds.
    QVERIFY(process.waitForFinished(20000));
    // Trimming drops the final line end, so a newline found below means a second line of output.
    const QString output = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    // An exit code has a meaning only after a normal exit, so a crash has to be caught first.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    QVERIFY2(!output.contains(QLatin1Char('\n')) && output.contains(named),
        qPrintable(QStringLiteral("It said: %1").arg(output)));
}

// The test itself runs on a QCoreApplication and so needs no display.
QTEST_GUILESS_MAIN(TestNoDisplay)
#include "tst_no_display.moc"
