#include "desktop_test_case.h"
#include "editor_test_case.h"
#include "rings_picture.h"
#include "viewer_test_case.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <thread>

// What a launcher and a session do to a program: start it with arguments, and end the X server
// under it.
class TestDesktopSession : public DesktopTestCase {
    Q_OBJECT

private slots:
    void qtOptionsChangeNothing_data();
    void qtOptionsChangeNothing();
    void serverEndEndsWithExitCode1_data();
    void serverEndEndsWithExitCode1();

private:
    static void addPrograms();
};

namespace {

// The letters of a menu bar lie within this many rows from the top of the client area.
constexpr int MenuRows = 14;

// Whether the process's main thread is asleep, as it is waiting in its event loop.
bool asleep(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    // NOTE: the state follows the program's name in parentheses, which may hold anything.
    const QByteArray text = stat.readAll();
    const qsizetype state = text.lastIndexOf(") ") + 2;
    return state >= 2 && state < text.size() && text[state] == 'S';
}

// A condition that holds once the program has come to rest: its window painted (a window not
// painted yet is black, all ink; a painted bar begins with its background), its main thread
// asleep, and neither its picture nor its output changed since the look before.
std::function<bool()> atRest(
    const XDesktop& desktop, const DesktopProgram& program, const QString& log)
{
    return [&desktop, &program, log, last = QImage(), said = qint64(-1)]() mutable {
        const QImage shot = desktop.Grab(program.Window());
        const qint64 size = QFileInfo(log).size();
        const bool still = !shot.isNull() && !IsInk(shot.pixel(0, MenuRows / 2)) && shot == last
            && size == said && asleep(program.Process().Pid());
        last = shot;
        said = size;
        return still;
    };
}

} // namespace

void TestDesktopSession::addPrograms()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("outer");
}

void TestDesktopSession::qtOptionsChangeNothing_data()
{
    addPrograms();
    QTest::addColumn<QStringList>("arguments");

    const QList<QStringList> options {
        { "-title", "Foo", "-geometry", "300x200+0+0" },
        { "-reverse" },
        { "-name", "other", "-style", "windows", "-qwindowtitle", "Foo", "-qwindowgeometry",
            "300x200+0+0" },
    };
    for (const QStringList& arguments : options) {
        const QString given = arguments.join(QLatin1Char(' '));
        QTest::newRow(qPrintable(QStringLiteral("ovaline ") + given))
            << QStringLiteral(VIEWER_PATH) << QStringLiteral("Form1") << DesignedOuter << arguments;
        QTest::newRow(qPrintable(QStringLiteral("dravel ") + given))
            << QStringLiteral(EDITOR_PATH) << QStringLiteral("Векторный графический редактор")
            << EditorOuter << arguments;
    }
}

// Qt's own options changed the caption, the place, the window class and the menu bar's side.
void TestDesktopSession::qtOptionsChangeNothing()
{
    QFETCH(QString, program);
    QFETCH(QString, caption);
    QFETCH(QRect, outer);
    QFETCH(QStringList, arguments);

    DesktopProgram shown(*m_desktop, program, arguments);
    VERIFY_NO_PROBLEM(shown.WaitForWindow());
    VERIFY_NO_PROBLEM(WaitForOuter(shown, outer));
    QCOMPARE(m_desktop->Title(shown.Window()), caption);
    const QString name = QFileInfo(program).fileName();
    QCOMPARE(m_desktop->WindowClass(shown.Window()),
        QStringList({ name, name.left(1).toUpper() + name.mid(1) }));

    std::vector<Span> words;
    QImage shot;
    // NOTE: a window not painted yet is black, all ink; a painted bar begins with its background.
    m_desktop->WaitFor([&] {
        shot = m_desktop->Grab(shown.Window());
        if (shot.isNull() || IsInk(shot.pixel(0, MenuRows / 2)))
            return false;
        words = InkColumns(shot, QRect(0, 0, shot.width(), MenuRows), 8);
        return !words.empty();
    });
    if (words.empty() || words.back().Last >= shot.width() / 2)
        QFAIL(qPrintable(QStringLiteral("The menu bar is not on the left: %1")
                             .arg(SavePicture(shot, QStringLiteral("menu")))));
}

void TestDesktopSession::serverEndEndsWithExitCode1_data()
{
    addPrograms();
    QTest::newRow("ovaline") << QStringLiteral(VIEWER_PATH) << QStringLiteral("Form1")
                             << DesignedOuter;
    QTest::newRow("dravel") << QStringLiteral(EDITOR_PATH)
                            << QStringLiteral("Векторный графический редактор") << EditorOuter;
}

// The X server ending under a program (a session's end) killed it with SIGSEGV and a core.
void TestDesktopSession::serverEndEndsWithExitCode1()
{
    QFETCH(QString, program);
    QFETCH(QString, caption);
    QFETCH(QRect, outer);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString log = dir.filePath(QStringLiteral("stderr"));
    XDesktop desktop;
    // NOTE: under the sanitizers, what Qt leaves in fontconfig as it ends the program would
    // add the leak checker's report to the one line.
    desktop.SetVariable(QStringLiteral("LSAN_OPTIONS"),
        QStringLiteral("suppressions=%1:print_suppressions=0")
            .arg(QStringLiteral(SERVER_END_SUPPRESSIONS)));
    DesktopProgram shown(desktop, program, {}, log);
    VERIFY_NO_PROBLEM(shown.WaitForWindow());
    QVERIFY(desktop.WaitFor([&] {
        return desktop.Title(shown.Window()) == caption
            && desktop.OuterRect(shown.Window()) == outer && !desktop.Grab(shown.Window()).isNull();
    }));
    // NOTE: as at a session's end, the program has come to rest; only what it says after the
    // server has gone counts.
    QVERIFY2(desktop.WaitFor(atRest(desktop, shown, log), std::chrono::seconds(20)),
        "The program did not come to rest");
    const qint64 before = QFileInfo(log).size();

    desktop.EndServer();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!shown.Process().Ended() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly) && file.seek(before));
    const QString said = QString::fromLocal8Bit(file.readAll()).trimmed();
    QCOMPARE(shown.Process().ExitStatus(), QStringLiteral("exit code 1"));
    QVERIFY2(!said.isEmpty() && !said.contains(QLatin1Char('\n')),
        qPrintable(QStringLiteral("It said: %1").arg(said)));
}

QTEST_GUILESS_MAIN(TestDesktopSession)
#include "tst_desktop_session.moc"
