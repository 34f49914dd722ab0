// A seeded random storm of input on the viewer: clicks, keys, the count dialog with random
// texts, resizes from 1 x 1 to 4000 x 3000, maximising and minimising. It fails on a crash, a
// sanitizer's report, the default error box, or a wrong picture after a known count is entered
// at the end (which a hang also gives). "--storm-seconds N" and "--storm-seed S" change the
// length and the seed.
#include "viewer_test_case.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstring>

namespace {

// main overwrites both from the command line before it creates the test object, so storm reads
// settled values.
int stormSeconds = 30;
quint32 stormSeed = 11;

const QString DialogTitle = QStringLiteral("Ввод количества фигур");
const QString ErrorTitle = QStringLiteral("Ошибка");
// The default error report's caption is the program's title.
const QString ReportTitle = QStringLiteral("ovaline");
// Seven differs from the ten rings the viewer starts with, so a picture left over from the start
// cannot pass for the final one.
constexpr int KnownCount = 7;

// A line of /proc/PID/status such as VmRSS, in MiB; -1 once the process is gone.
int statusMiB(pid_t pid, const char* field)
{
    // The callers pass the field with its colon: "VmRSS:" is six characters, one more skips the
    // tab, and "51200 kB" then gives 51200 / 1024 = 50.
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(std::strlen(field)) + 1).trimmed().split(' ').front().toInt()
                / 1024;
    }
    // Reached when the file opens but has no such line, as for a zombie, whose memory lines the
    // kernel leaves out.
    return -1;
}

} // namespace

// storm first measures a calm viewer, then repeats Act until the time is up, with CheckAlive after
// every twentieth act, and ends with EnterKnownCount and a click on the exit item. Act clicks by
// the measured offsets, so they must be set before its first call.
class TestDesktopStorm : public ViewerTestCase {
    Q_OBJECT

private slots:
    void storm();

private:
    // One random act of a person on the viewer; failures of the tools are part of the storm.
    void Act(const Viewer& viewer, QRandomGenerator& random);
    QString RandomText(QRandomGenerator& random) const;
    // Gives an empty string while nothing is wrong, else the message for the test's failure.
    QString CheckAlive(const Viewer& viewer, const QString& sanitizerLogs);
    QString EnterKnownCount(const Viewer& viewer);
    void Pause(int ms);

    // The item and exit offsets count from the top left of the main window's client area, because
    // the window may move during the storm. The entry's offset counts from the menu item's point
    // instead.
    QPoint m_itemOffset;
    QPoint m_exitOffset;
    QPoint m_entryOffset;
    // EnterKnownCount goes back to this size, at which the menu offsets were measured and hold
    // again.
    QSize m_startClient;
};

void TestDesktopStorm::Pause(int ms)
{
    // The condition never holds, so the wait runs for its whole time and its result means nothing.
    m_desktop->WaitFor([] { return false; }, std::chrono::milliseconds(ms));
}

QString TestDesktopStorm::RandomText(QRandomGenerator& random) const
{
    static const QString letters = QStringLiteral("0123456789 -+xZ$ё");
    QString text;
    // The length is 0 to 11, so the text may be empty. Eleven digits such as 99999999999 pass the
    // limit of a 32-bit int, and the other characters give texts that are no numbers.
    const int length = random.bounded(12);
    for (int i = 0; i < length; ++i)
        text.append(letters.at(random.bounded(int(letters.size()))));
    return text;
}

void TestDesktopStorm::Act(const Viewer& viewer, QRandomGenerator& random)
{
    const XWindow main = viewer.Window();
    const XWindow dialog = viewer.Shown(DialogTitle);
    const XWindow xid = dialog ? dialog : main;
    const QString window = QString::number(xid);
    // NOTE: "Выход" on the menu bar would end the storm; clicks keep below a bar of three lines,
    // as a narrow window wraps it.
    const int bar = dialog ? 0 : 3 * m_menuHeights.front();
    const QRect rect = m_desktop->ScreenRect(xid)
                           .adjusted(0, bar, 0, 0)
                           .intersected(QRect(QPoint(0, 0), XDesktop::ScreenSize));
    static const QStringList keys { QStringLiteral("Escape"), QStringLiteral("Return"),
        QStringLiteral("Tab"), QStringLiteral("space"), QStringLiteral("Down"),
        QStringLiteral("Up"), QStringLiteral("BackSpace"), QStringLiteral("5") };
    // A kind whose extra condition fails falls through to the next branch that takes it. With no
    // dialog up, 60 is not typed but resizes the window, so resizing then gets 20 kinds in 100
    // instead of 10. An empty rectangle likewise turns a click into a key.
    const int kind = random.bounded(100);
    // bounded needs a positive limit, which the check for an empty rectangle guarantees for both
    // width and height.
    if (kind < 30 && !rect.isEmpty()) {
        Click(rect.topLeft() + QPoint(random.bounded(rect.width()), random.bounded(rect.height())));
    } else if (kind < 45) {
        Keys({ keys.at(random.bounded(int(keys.size()))) });
    } else if (kind < 55) {
        // The position is read afresh, as earlier acts may have moved the window. The second click
        // does not wait for the drop-down: after a pause of 0 to 199 ms it may come before the
        // menu is painted or after.
        const QPoint item = m_desktop->ScreenRect(main).topLeft() + m_itemOffset;
        Click(item);
        Pause(random.bounded(200));
        Click(item + m_entryOffset);
    } else if (kind < 65 && dialog) {
        // The "--" ends xdotool's options, so a random text such as "-5" is typed and not read as
        // an option.
        Drive(QStringLiteral("xdotool"),
            { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("1"),
                QStringLiteral("--"), RandomText(random) });
        Keys({ random.bounded(2) ? QStringLiteral("Return") : QStringLiteral("Escape") });
    } else if (kind < 75) {
        // This goes to the main window even while the dialog is up, so the picture behind the
        // dialog changes size too.
        Resize(main, QSize(1 + random.bounded(4000), 1 + random.bounded(3000)));
    } else if (kind < 80) {
        SetMaximized(main, random.bounded(2) == 0);
    } else if (kind < 85) {
        // Either the dialog or the main window is minimised, but the main window is the one
        // activated afterwards.
        Drive(QStringLiteral("xdotool"), { QStringLiteral("windowminimize"), window });
        Pause(random.bounded(300));
        Drive(QStringLiteral("wmctrl"),
            { QStringLiteral("-i"), QStringLiteral("-a"), QString::number(main) });
    } else if (const XWindow box = viewer.Shown(ErrorTitle)) {
        // Keys go to the window with the focus, so the error box is activated before Return is
        // sent to it.
        Drive(QStringLiteral("wmctrl"),
            { QStringLiteral("-i"), QStringLiteral("-a"), QString::number(box) });
        Keys({ QStringLiteral("Return") });
    }
    Pause(random.bounded(60));
}

QString TestDesktopStorm::CheckAlive(const Viewer& viewer, const QString& sanitizerLogs)
{
    // The end of the process is tested before the logs, so after an abort the message carries the
    // exit status.
    if (viewer.Process().Ended())
        return QStringLiteral("The viewer ended: %1").arg(viewer.Process().ExitStatus());
    if (viewer.Shown(ReportTitle))
        return QStringLiteral("The default error box came up");
    // The sanitizers create a log file when they have something to write, so the mere presence of
    // a file counts as a report.
    const QStringList reports = QDir(sanitizerLogs).entryList(QDir::Files);
    if (!reports.isEmpty())
        return QStringLiteral("A sanitizer reported: %1").arg(reports.join(QLatin1Char(' ')));
    return {};
}

QString TestDesktopStorm::EnterKnownCount(const Viewer& viewer)
{
    const XWindow main = viewer.Window();
    // The storm may leave an error box, the dialog or an open menu behind, possibly one over
    // another, so closing them is tried three times. Failures are ignored here, as the wait below
    // checks the outcome.
    for (int i = 0; i < 3; ++i) {
        if (const XWindow box = viewer.Shown(ErrorTitle)) {
            Drive(QStringLiteral("wmctrl"),
                { QStringLiteral("-i"), QStringLiteral("-a"), QString::number(box) });
            Keys({ QStringLiteral("Return") });
        }
        Keys({ QStringLiteral("Escape") });
        Pause(200);
    }
    // The maximised state is dropped before the resize, because the window manager decides a
    // maximised window's size. Activating the window brings it back if it was minimised.
    SetMaximized(main, false);
    Drive(QStringLiteral("wmctrl"),
        { QStringLiteral("-i"), QStringLiteral("-a"), QString::number(main) });
    // From here the first problem is kept and the later steps are skipped.
    QString problem = Resize(main, m_startClient);
    if (problem.isEmpty() && !m_desktop->WaitFor([&] {
            return m_desktop->Viewable(main) && m_desktop->ScreenRect(main).size() == m_startClient
                && !viewer.Shown(DialogTitle);
        }))
        problem = QStringLiteral("The main window did not come back at its first size");
    DropDown dropDown;
    if (problem.isEmpty())
        problem
            = OpenDropDown(viewer, m_desktop->ScreenRect(main).topLeft() + m_itemOffset, dropDown);
    if (problem.isEmpty())
        problem = ChooseEntry(dropDown);
    if (problem.isEmpty() && !m_desktop->WaitFor([&] {
            const XWindow dialog = viewer.Shown(DialogTitle);
            return dialog && m_desktop->HasFocus(dialog);
        }))
        problem = QStringLiteral("The count dialog did not open with the focus");
    // ctrl+a makes the digit replace what the field holds; without it a field with 10 could become
    // 107.
    if (problem.isEmpty())
        problem = Keys(
            { QStringLiteral("ctrl+a"), QString::number(KnownCount), QStringLiteral("Return") });
    return problem.isEmpty() ? WaitForRings(viewer, KnownCount) : problem;
}

void TestDesktopStorm::storm()
{
    QTemporaryDir logs;
    QVERIFY(logs.isValid());
    // The caller's own sanitizer options stand, as a smaller quarantine to tell its memory
    // from the program's.
    const QString own = qEnvironmentVariable("ASAN_OPTIONS");
    // These settings come last because a later option overrides an earlier one:
    // "quarantine_size_mb=8" becomes "quarantine_size_mb=8:detect_leaks=1:log_path=...". They are
    // set before the viewer is created, since a process gets its environment when it starts.
    m_desktop->SetVariable(QStringLiteral("ASAN_OPTIONS"),
        (own.isEmpty() ? QString() : own + QLatin1Char(':'))
            + QStringLiteral("detect_leaks=1:log_path=%1/asan").arg(logs.path()));
    m_desktop->SetVariable(QStringLiteral("UBSAN_OPTIONS"),
        QStringLiteral("print_stacktrace=1:log_path=%1/ubsan").arg(logs.path()));
    Viewer viewer(*m_desktop);
    VERIFY_NO_PROBLEM(StartInPlace(viewer));
    m_startClient = m_desktop->ScreenRect(viewer.Window()).size();
    std::vector<QPoint> items;
    VERIFY_NO_PROBLEM(MenuItems(viewer, items));
    const QPoint origin = m_desktop->ScreenRect(viewer.Window()).topLeft();
    // With the client area at (201, 130) and the item at (230, 140), the offset is (29, 10).
    m_itemOffset = items.front() - origin;
    m_exitOffset = items.back() - origin;
    DropDown dropDown;
    VERIFY_NO_PROBLEM(OpenDropDown(viewer, items.front(), dropDown));
    m_entryOffset = dropDown.Entry - items.front();
    VERIFY_NO_PROBLEM(Keys({ QStringLiteral("Escape") }));

    // The seed is logged so that a failing run can be tried again. The acts also depend on which
    // windows are up, so the same seed need not give the same run.
    qInfo("seed %u, %d s", stormSeed, stormSeconds);
    QRandomGenerator random(stormSeed);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(stormSeconds);
    int steps = 0;
    int withDialog = 0;
    while (std::chrono::steady_clock::now() < end) {
        withDialog += viewer.Shown(DialogTitle) ? 1 : 0;
        Act(viewer, random);
        if (++steps % 20 == 0) {
            VERIFY_NO_PROBLEM(CheckAlive(viewer, logs.path()));
            qInfo("step %d: resident %d MiB", steps, statusMiB(viewer.Process().Pid(), "VmRSS:"));
        }
    }
    // Covers the acts since the last multiple of twenty: after 47 acts, seven are still unchecked.
    VERIFY_NO_PROBLEM(CheckAlive(viewer, logs.path()));
    VERIFY_NO_PROBLEM(EnterKnownCount(viewer));
    // VmHWM is the kernel's high-water mark, so it includes peaks between the logged steps. It
    // must be read while the viewer still runs.
    qInfo("%d acts, %d of them with the dialog up; peak resident %d MiB", steps, withDialog,
        statusMiB(viewer.Process().Pid(), "VmHWM:"));

    // The leak check runs as the program ends.
    VERIFY_NO_PROBLEM(Click(m_desktop->ScreenRect(viewer.Window()).topLeft() + m_exitOffset));
    // The limit is set to thirty seconds to leave time for the leak check.
    QVERIFY2(m_desktop->WaitFor([&] { return viewer.Process().Ended(); }, std::chrono::seconds(30)),
        "The viewer did not end");
    QCOMPARE(viewer.Process().ExitStatus(), QStringLiteral("exit code 0"));
    // The logs are read again even after exit code 0, because the undefined behaviour sanitizer by
    // default reports and lets the program go on.
    const QStringList reports = QDir(logs.path()).entryList(QDir::Files);
    QVERIFY2(reports.isEmpty(),
        qPrintable(QStringLiteral("A sanitizer reported: %1").arg(reports.join(QLatin1Char(' ')))));
}

// NOTE: Qt Test refuses arguments it does not know, so the storm's own go first.
int main(int argc, char** argv)
{
    std::vector<char*> kept;
    for (int i = 0; i < argc; ++i) {
        // An option given last, without a value, is kept and so reaches Qt Test, which refuses it.
        if (i + 1 < argc && std::strcmp(argv[i], "--storm-seconds") == 0)
            stormSeconds = std::atoi(argv[++i]);
        else if (i + 1 < argc && std::strcmp(argv[i], "--storm-seed") == 0)
            stormSeed = quint32(std::strtoul(argv[++i], nullptr, 10));
        else
            kept.push_back(argv[i]);
    }
    // The count is taken before the closing null is added. QCoreApplication keeps a reference to
    // it, so it must be a variable that outlives app.
    int count = int(kept.size());
    kept.push_back(nullptr);
    QCoreApplication app(count, kept.data());
    TestDesktopStorm test;
    return QTest::qExec(&test, count, kept.data());
}

#include "tst_desktop_storm.moc"
