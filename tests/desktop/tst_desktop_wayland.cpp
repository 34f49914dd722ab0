#include "rings_picture.h"
#include "wayland_desktop.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Words of a menu bar lie further apart than the letters in them.
constexpr int WordGap = 8;
// A menu bar's line of text lies in the window's top rows.
constexpr int MenuBand = 30;

} // namespace

// The programs natively on Wayland, on a private compositor, driven as a person drives them:
// they start, show their menu bar, and "Выход" ends them with exit code 0.
class TestDesktopWayland : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void exitCode_data();
    void exitCode();
    void pictureWholeAfterCountDialog();

private:
    // Waits for the program's window with the title, and for its menu bar's words, left to
    // right, in screen points.
    QString WaitForMenu(
        const ChildProcess& program, const QString& title, std::vector<QPoint>& words);
    // The area of the program's window with the title on the screen; null while there is none.
    QRect Content(const ChildProcess& program, const QString& title) const;

    std::unique_ptr<WaylandDesktop> m_desktop;
};

void TestDesktopWayland::initTestCase()
{
    try {
        m_desktop = std::make_unique<WaylandDesktop>();
    } catch (const std::exception& error) {
        QFAIL(error.what());
    }
    // NOTE: the leak checker of a sanitized build walks whole stacks, so that what Qt's Wayland
    // platform leaves is told by its library.
    QString sanitizer = m_desktop->Environment().value(QStringLiteral("ASAN_OPTIONS"));
    if (!sanitizer.isEmpty())
        sanitizer += QLatin1Char(':');
    m_desktop->SetVariable(
        QStringLiteral("ASAN_OPTIONS"), sanitizer + QStringLiteral("fast_unwind_on_malloc=0"));
    m_desktop->SetVariable(QStringLiteral("LSAN_OPTIONS"),
        QStringLiteral("suppressions=%1:print_suppressions=0")
            .arg(QStringLiteral(WAYLAND_SUPPRESSIONS)));
}

void TestDesktopWayland::cleanupTestCase()
{
    m_desktop.reset();
}

QRect TestDesktopWayland::Content(const ChildProcess& program, const QString& title) const
{
    for (const WaylandWindow& window : m_desktop->Windows(program.Pid())) {
        if (window.Title == title)
            return window.Content;
    }
    return {};
}

QString TestDesktopWayland::WaitForMenu(
    const ChildProcess& program, const QString& title, std::vector<QPoint>& words)
{
    QRect content;
    QImage shot;
    const bool shown = m_desktop->WaitFor(
        [&] {
            if (program.Ended())
                return true;
            content = Content(program, title);
            if (content.isEmpty())
                return false;
            shot = m_desktop->GrabScreen();
            const QRect band(content.topLeft(), QSize(content.width(), MenuBand));
            const std::vector<Span> lines = InkRows(shot, band, 2);
            if (lines.empty())
                return false;
            const QRect line(band.left(), lines.front().First, band.width(),
                lines.front().Last - lines.front().First + 1);
            words.clear();
            for (const Span& word : InkColumns(shot, line, WordGap))
                words.push_back(QPoint((word.First + word.Last) / 2, line.center().y()));
            return words.size() >= 2;
        },
        std::chrono::seconds(20));
    if (program.Ended())
        return QStringLiteral("The program ended (%1)").arg(program.ExitStatus());
    if (shown)
        return {};
    if (content.isEmpty())
        return QStringLiteral("No window \"%1\" appeared").arg(title);
    shot.save(QStringLiteral("wayland-menu.png"));
    return QStringLiteral("The window %1 shows no menu bar of two words; see wayland-menu.png")
        .arg(QStringLiteral("%1x%2+%3+%4")
                 .arg(content.width())
                 .arg(content.height())
                 .arg(content.x())
                 .arg(content.y()));
}

void TestDesktopWayland::exitCode_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("title");
    QTest::newRow("ovaline") << QStringLiteral(VIEWER_PATH) << QStringLiteral("Form1");
    QTest::newRow("dravel") << QStringLiteral(EDITOR_PATH)
                            << QStringLiteral("Векторный графический редактор");
}

void TestDesktopWayland::exitCode()
{
    QFETCH(QString, program);
    QFETCH(QString, title);

    ChildProcess running(program, {}, m_desktop->Environment());
    std::vector<QPoint> words;
    const QString problem = WaitForMenu(running, title, words);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    m_desktop->Click(words.back());
    QVERIFY2(m_desktop->WaitFor([&] { return running.Ended(); }), "Выход did not end the program");
    QCOMPARE(running.ExitStatus(), QStringLiteral("exit code 0"));
}

// The count dialog shown over the main window and closed with a new count: the main window
// shows the new rings over its whole client area, with nothing of the old picture left below.
// NOTE: a child widget made native becomes a subsurface, which Qt damages at the child's own
// coordinates: a compositor that keeps a copy of the window's picture (sway's GL renderer) then
// leaves the rows below stale. Software renderers read the whole buffer each time, so the
// program's requests are read too: it makes no subsurface.
void TestDesktopWayland::pictureWholeAfterCountDialog()
{
    constexpr int Count = 3;
    const QString mainTitle = QStringLiteral("Form1");
    const QString dialogTitle = QStringLiteral("Ввод количества фигур");
    QTemporaryDir logs;
    const QString requests = logs.filePath(QStringLiteral("requests.log"));
    QProcessEnvironment environment = m_desktop->Environment();
    environment.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("client"));
    ChildProcess viewer(QStringLiteral(VIEWER_PATH), {}, environment, requests);
    std::vector<QPoint> words;
    const QString problem = WaitForMenu(viewer, mainTitle, words);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    // NOTE: the drop-down's one entry is chosen by the keyboard once the drop-down shows.
    const QImage before = m_desktop->GrabScreen();
    m_desktop->Click(words.front());
    QVERIFY2(m_desktop->WaitFor([&] { return m_desktop->GrabScreen() != before; }),
        "Свойства opened no drop-down");
    m_desktop->Keys({ QStringLiteral("Down"), QStringLiteral("Return") });
    QRect dialog;
    QVERIFY2(m_desktop->WaitFor([&] {
        dialog = Content(viewer, dialogTitle);
        return !dialog.isEmpty();
    }),
        "The count dialog did not open");
    const QRect main = Content(viewer, mainTitle);
    QVERIFY2(main.intersects(dialog), "The count dialog is not over the main window");
    m_desktop->Keys({ QString::number(Count), QStringLiteral("Return") });

    QImage shot;
    const bool whole = m_desktop->WaitFor([&] {
        if (!Content(viewer, dialogTitle).isEmpty())
            return false;
        shot = m_desktop->GrabScreen().copy(Content(viewer, mainTitle));
        return !MenuHeightsFittingRings(shot, Count).empty();
    });
    if (!whole) {
        shot.save(QStringLiteral("wayland-after-dialog.png"));
        QFAIL(qPrintable(QStringLiteral("The main window does not show %1 rings fitted to it (%2); "
                                        "see wayland-after-dialog.png")
                             .arg(Count)
                             .arg(DescribeCentreLines(shot))));
    }
    QFile log(requests);
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY2(!log.readAll().contains("get_subsurface"),
        "The viewer made a subsurface: a child widget of a window became native");
}

QTEST_GUILESS_MAIN(TestDesktopWayland)
#include "tst_desktop_wayland.moc"
