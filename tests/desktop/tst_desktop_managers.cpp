#include "editor_test_case.h"
#include "viewer_test_case.h"

#include <QElapsedTimer>
#include <QTest>

#include <algorithm>

// The viewer and the editor under each window manager's stock configuration, and under none: the
// outer frame where the form says, the count dialog centred on its first showing, the first
// rings, a person's resize kept with the window left where it stands. A tiling manager decides
// the size itself; there the whole tile is painted. Where a manager publishes no frame extents
// (twm, ctwm, sawfish), the outer frame is its frame window's. weston's own manager, under its
// Xwayland, runs the cases that hold there.
class TestDesktopManagers : public ViewerTestCase {
    Q_OBJECT

public:
    enum class Expect { Placement, WholeTile };
    Q_ENUM(Expect)

private slots:
    void placement_data();
    void placement();
    void scaled_data();
    void scaled();
    void xChosenOverWayland();
    void maximizedWithoutManager();
    void westonXwayland();

private:
    // Rests the pointer on the point of the main window and waits for the window to hold the
    // focus, as a person waits for a window to be theirs before clicking in it.
    QString PointAtWindow(const Viewer& viewer, const QPoint& point);
    QString OpenCountDialog(const Viewer& viewer, XWindow& dialog);
    QString CheckCentred(XWindow dialog);
    QString CheckWholeTile(const Viewer& viewer);
    // Resizes the window as a person would and checks that the size stays and the outer frame's
    // corner with it.
    QString CheckResizeKept(XWindow window);
    // Waits for the outer frame at twice the form's, or one device pixel short.
    QString CheckScaled(const DesktopProgram& program, const QRect& outer);
    // The window has no child windows other than those it had before.
    QString CheckNoChildrenAdded(XWindow window, const std::vector<XWindow>& before);
    QString WaitForFrameWindow(const DesktopProgram& program, const QRect& expected);
};

Q_DECLARE_METATYPE(WindowManager)

void TestDesktopManagers::placement_data()
{
    QTest::addColumn<WindowManager>("manager");
    QTest::addColumn<Expect>("expect");

    for (const WindowManager manager : { WindowManager::Openbox, WindowManager::IceWM,
             WindowManager::Fluxbox, WindowManager::Xfwm4, WindowManager::Awesome,
             WindowManager::Fvwm3, WindowManager::Twm, WindowManager::Ctwm, WindowManager::Sawfish,
             WindowManager::WindowMaker, WindowManager::NoManager }) {
        QTest::newRow(qPrintable(ManagerName(manager))) << manager << Expect::Placement;
    }
    QTest::newRow("i3") << WindowManager::I3 << Expect::WholeTile;
}

// NOTE: twm and ctwm give the focus to the window under the pointer, on a loaded machine some
// moments after it came there; the click waits for it rather than racing the manager.
QString TestDesktopManagers::PointAtWindow(const Viewer& viewer, const QPoint& point)
{
    QString problem = MovePointer(point);
    if (!problem.isEmpty() || m_desktop->Manager() == WindowManager::NoManager)
        return problem;
    if (m_desktop->WaitFor([&] { return m_desktop->HasFocus(viewer.Window()); }))
        return {};
    return QStringLiteral("The main window did not take the focus with the pointer over it");
}

QString TestDesktopManagers::OpenCountDialog(const Viewer& viewer, XWindow& dialog)
{
    std::vector<QPoint> items;
    QString problem = MenuItems(viewer, items);
    if (problem.isEmpty())
        problem = PointAtWindow(viewer, items.front());
    if (!problem.isEmpty())
        return problem;
    DropDown dropDown;
    problem = OpenDropDown(viewer, items.front(), dropDown);
    if (problem.isEmpty())
        problem = ChooseEntry(dropDown);
    if (!problem.isEmpty())
        return problem;
    dialog = 0;
    if (m_desktop->WaitFor([&] {
            dialog = viewer.Shown(QStringLiteral("Ввод количества фигур"));
            return dialog != 0;
        }))
        return {};
    return QStringLiteral("The entry did not open the count dialog");
}

// The outer frame centred on the screen.
QString TestDesktopManagers::CheckCentred(XWindow dialog)
{
    QRect outer;
    const auto centred = [&] {
        outer = m_desktop->OuterRect(dialog);
        const QSize screen = XDesktop::ScreenSize;
        const QPoint expected(
            (screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2);
        return !outer.isNull() && outer.topLeft() == expected;
    };
    if (m_desktop->WaitFor(centred))
        return {};
    return QStringLiteral("The dialog's outer frame %1 is not centred on the screen")
        .arg(Describe(outer));
}

QString TestDesktopManagers::CheckWholeTile(const Viewer& viewer)
{
    QRect tile;
    // NOTE: the manager tiles the window a moment after it first shows.
    const bool tiled = m_desktop->WaitFor([&] {
        tile = m_desktop->ScreenRect(viewer.Window());
        return tile.width() > DesignedOuter.width() && tile.height() > DesignedOuter.height();
    });
    if (!tiled)
        return QStringLiteral("The tile %1 is no larger than the form").arg(Describe(tile));
    return WaitForRings(viewer, FirstCount);
}

void TestDesktopManagers::placement()
{
    QFETCH(WindowManager, manager);
    QFETCH(Expect, expect);

    try {
        m_desktop = std::make_unique<XDesktop>(manager);
    } catch (const std::exception& error) {
        QFAIL(error.what());
    }
    auto running = std::make_unique<Viewer>(*m_desktop);
    Viewer& viewer = *running;
    VERIFY_NO_PROBLEM(viewer.WaitForWindow());
    if (expect == Expect::WholeTile) {
        VERIFY_NO_PROBLEM(CheckWholeTile(viewer));
        qInfo("%s: the tile %s painted whole", qPrintable(ManagerName(manager)),
            qPrintable(Describe(m_desktop->ScreenRect(viewer.Window()))));
        return;
    }
    VERIFY_NO_PROBLEM(StartInPlace(viewer));
    const std::vector<XWindow> childrenBefore = m_desktop->Children(viewer.Window());
    XWindow dialog = 0;
    VERIFY_NO_PROBLEM(OpenCountDialog(viewer, dialog));
    VERIFY_NO_PROBLEM(CheckCentred(dialog));
    qInfo("%s: outer frame %s, the dialog's %s", qPrintable(ManagerName(manager)),
        qPrintable(Describe(m_desktop->OuterRect(viewer.Window()))),
        qPrintable(Describe(m_desktop->OuterRect(dialog))));
    VERIFY_NO_PROBLEM(Keys({ QStringLiteral("Escape") }));
    QVERIFY2(m_desktop->WaitFor([&] { return !m_desktop->Viewable(dialog); }),
        "Esc did not close the dialog");
    VERIFY_NO_PROBLEM(WaitForOuter(viewer, DesignedOuter));
    VERIFY_NO_PROBLEM(CheckNoChildrenAdded(viewer.Window(), childrenBefore));

    VERIFY_NO_PROBLEM(CheckResizeKept(viewer.Window()));

    // NOTE: the editor runs alone, as a person starts it: a manager may place a window so that
    // it does not overlap another one.
    const XWindow viewerWindow = viewer.Window();
    running.reset();
    QVERIFY(m_desktop->WaitFor([&] { return !m_desktop->Viewable(viewerWindow); }));
    Editor editor(*m_desktop);
    VERIFY_NO_PROBLEM(editor.WaitForWindow());
    VERIFY_NO_PROBLEM(WaitForOuter(editor, EditorOuter));
    qInfo("%s: the editor's outer frame %s", qPrintable(ManagerName(manager)),
        qPrintable(Describe(m_desktop->OuterRect(editor.Window()))));
    VERIFY_NO_PROBLEM(CheckResizeKept(editor.Window()));
}

// The dialog's first showing leaves the main window's children without windows of their own,
// which the server would have to manage; a manager may have put one of its own there.
QString TestDesktopManagers::CheckNoChildrenAdded(
    XWindow window, const std::vector<XWindow>& before)
{
    QStringList added;
    for (const XWindow child : m_desktop->Children(window)) {
        if (std::find(before.begin(), before.end(), child) == before.end())
            added.append(Describe(m_desktop->ScreenRect(child)));
    }
    if (added.isEmpty())
        return {};
    return QStringLiteral("The dialog's showing gave the main window child windows: %1")
        .arg(added.join(QStringLiteral(", ")));
}

// NOTE: nothing of the first placement may undo it later. A person resizes a window that has
// come to rest, which a manager that writes its frame only after mapping the window (awesome)
// takes a moment for on a loaded machine.
QString TestDesktopManagers::CheckResizeKept(XWindow window)
{
    QRect last;
    QElapsedTimer still;
    still.start();
    m_desktop->WaitFor([&] {
        const QRect outer = m_desktop->OuterRect(window);
        if (outer != last) {
            last = outer;
            still.restart();
        }
        return still.elapsed() >= 500;
    });
    const QPoint corner = m_desktop->OuterRect(window).topLeft();
    // NOTE: a growth and a shrink: fvwm3 resized a window of static gravity about its centre.
    for (const QSize asked : { QSize(600, 480), QSize(401, 273) }) {
        QString problem = Resize(window, asked);
        if (!problem.isEmpty())
            return problem;
        const auto resized = [&] { return m_desktop->ScreenRect(window).size() == asked; };
        if (!m_desktop->WaitFor(resized))
            return QStringLiteral("The window was not resized to %1").arg(Describe(asked));
        if (m_desktop->WaitFor([&] { return !resized(); }, std::chrono::milliseconds(400)))
            return QStringLiteral("The resize was undone: the client area is %1")
                .arg(Describe(m_desktop->ScreenRect(window).size()));
        const QRect outer = m_desktop->OuterRect(window);
        if (outer.topLeft() != corner)
            return QStringLiteral("The resize to %1 moved the outer frame to %2 from (%3, %4)")
                .arg(Describe(asked), Describe(outer))
                .arg(corner.x())
                .arg(corner.y());
    }
    return {};
}

// Qt's own scaling by 2: the outer frame, which the form gives in its own pixels, is twice as
// large in the screen's, at twice the position, for both programs under every manager alike.
// Qt sizes the client area in whole pixels of its own, two device pixels each, so a frame of an
// odd height leaves the outer frame one device pixel short.
void TestDesktopManagers::scaled_data()
{
    QTest::addColumn<WindowManager>("manager");
    for (const WindowManager manager :
        { WindowManager::Openbox, WindowManager::IceWM, WindowManager::Xfwm4 })
        QTest::newRow(qPrintable(ManagerName(manager))) << manager;
}

void TestDesktopManagers::scaled()
{
    QFETCH(WindowManager, manager);

    try {
        m_desktop = std::make_unique<XDesktop>(manager);
    } catch (const std::exception& error) {
        QFAIL(error.what());
    }
    m_desktop->SetVariable(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    XWindow viewerWindow = 0;
    {
        Viewer viewer(*m_desktop);
        VERIFY_NO_PROBLEM(viewer.WaitForWindow());
        VERIFY_NO_PROBLEM(CheckScaled(viewer, DesignedOuter));
        viewerWindow = viewer.Window();
    }
    QVERIFY(m_desktop->WaitFor([&] { return !m_desktop->Viewable(viewerWindow); }));
    Editor editor(*m_desktop);
    VERIFY_NO_PROBLEM(editor.WaitForWindow());
    VERIFY_NO_PROBLEM(CheckScaled(editor, EditorOuter));
}

QString TestDesktopManagers::CheckScaled(const DesktopProgram& program, const QRect& form)
{
    const QRect device(form.topLeft() * 2, form.size() * 2);
    QRect outer;
    const bool placed = m_desktop->WaitFor([&] {
        outer = m_desktop->OuterRect(program.Window());
        const QSize short_ = device.size() - outer.size();
        return outer.topLeft() == device.topLeft() && short_.width() >= 0 && short_.width() <= 1
            && short_.height() >= 0 && short_.height() <= 1;
    });
    if (!placed)
        return QStringLiteral("The outer frame is %1, not %2")
            .arg(Describe(outer), Describe(device));
    qInfo("%s scaled by 2: outer frame %s", qPrintable(ManagerName(m_desktop->Manager())),
        qPrintable(Describe(outer)));
    return {};
}

// With both displays named and no platform asked for, the programs take X, where they can
// place their windows.
void TestDesktopManagers::xChosenOverWayland()
{
    m_desktop->UnsetVariable(QStringLiteral("QT_QPA_PLATFORM"));
    m_desktop->SetVariable(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-0"));
    m_desktop->SetVariable(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
    Viewer viewer(*m_desktop);
    VERIFY_NO_PROBLEM(StartInPlace(viewer));
}

// With no window manager nothing acts on a maximised state: -maximized gives both programs the
// whole screen themselves, laid out and painted for it.
void TestDesktopManagers::maximizedWithoutManager()
{
    try {
        m_desktop = std::make_unique<XDesktop>(WindowManager::NoManager);
    } catch (const std::exception& error) {
        QFAIL(error.what());
    }
    const QRect screen(QPoint(0, 0), XDesktop::ScreenSize);
    XWindow viewerWindow = 0;
    {
        Viewer viewer(*m_desktop, { QStringLiteral("-maximized") });
        VERIFY_NO_PROBLEM(viewer.WaitForWindow());
        VERIFY_NO_PROBLEM(WaitForOuter(viewer, screen));
        VERIFY_NO_PROBLEM(WaitForRings(viewer, FirstCount));
        viewerWindow = viewer.Window();
    }
    QVERIFY(m_desktop->WaitFor([&] { return !m_desktop->Viewable(viewerWindow); }));
    Editor editor(*m_desktop, { QStringLiteral("-maximized") });
    VERIFY_NO_PROBLEM(editor.WaitForWindow());
    VERIFY_NO_PROBLEM(WaitForOuter(editor, screen));
}

QString TestDesktopManagers::WaitForFrameWindow(
    const DesktopProgram& program, const QRect& expected)
{
    if (m_desktop->WaitFor(
            [&] { return m_desktop->FrameWindowRect(program.Window()) == expected; }))
        return {};
    return QStringLiteral("The frame window is %1 (client area %2), not %3")
        .arg(Describe(m_desktop->FrameWindowRect(program.Window())),
            Describe(m_desktop->ScreenRect(program.Window())), Describe(expected));
}

// Under weston's Xwayland both programs start where they are put, with their pictures, the
// count dialog leaves the main window without child windows, a person's resize is kept, and
// "Выход" ends the viewer with exit code 0.
// FIXME: weston's frame window holds 32 px of see-through shadow on every side and weston tells
// nothing of it. The form takes the frame window as its outer frame: the frame window has the
// stored size, so the visible frame is 64 px short each way, and weston puts the visible
// frame's corner, 32 px inside the frame window, at the stored position. weston places a dialog
// itself, wherever it likes, so the dialog is not centred there.
void TestDesktopManagers::westonXwayland()
{
    constexpr QPoint Shadow(32, 32);
    try {
        m_desktop = std::make_unique<XDesktop>(WindowManager::Weston);
    } catch (const std::exception& error) {
        QFAIL(error.what());
    }
    {
        Viewer viewer(*m_desktop);
        VERIFY_NO_PROBLEM(viewer.WaitForWindow());
        const QRect frameWindow(DesignedOuter.topLeft() - Shadow, DesignedOuter.size());
        VERIFY_NO_PROBLEM(WaitForFrameWindow(viewer, frameWindow));
        VERIFY_NO_PROBLEM(WaitForRings(viewer, FirstCount));
        const std::vector<XWindow> childrenBefore = m_desktop->Children(viewer.Window());
        XWindow dialog = 0;
        VERIFY_NO_PROBLEM(OpenCountDialog(viewer, dialog));
        VERIFY_NO_PROBLEM(Keys({ QStringLiteral("Escape") }));
        QVERIFY2(m_desktop->WaitFor([&] { return !m_desktop->Viewable(dialog); }),
            "Esc did not close the dialog");
        VERIFY_NO_PROBLEM(WaitForFrameWindow(viewer, frameWindow));
        VERIFY_NO_PROBLEM(CheckNoChildrenAdded(viewer.Window(), childrenBefore));
        VERIFY_NO_PROBLEM(CheckResizeKept(viewer.Window()));

        std::vector<QPoint> items;
        VERIFY_NO_PROBLEM(MenuItems(viewer, items));
        VERIFY_NO_PROBLEM(Click(items.back()));
        QVERIFY2(m_desktop->WaitFor([&] { return viewer.Process().Ended(); }),
            "Выход did not end the viewer");
        QCOMPARE(viewer.Process().ExitStatus(), QStringLiteral("exit code 0"));
    }
    Editor editor(*m_desktop);
    VERIFY_NO_PROBLEM(editor.WaitForWindow());
    VERIFY_NO_PROBLEM(
        WaitForFrameWindow(editor, QRect(EditorOuter.topLeft() - Shadow, EditorOuter.size())));
}

QTEST_GUILESS_MAIN(TestDesktopManagers)
#include "tst_desktop_managers.moc"
