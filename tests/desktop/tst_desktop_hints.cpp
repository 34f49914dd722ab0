// The hint pop-up as a person meets it, on a real X server with openbox.
#include "editor_test_case.h"
#include "viewer_test_case.h"

#include <QElapsedTimer>
#include <QTest>

class TestDesktopHints : public EditorTestCase {
    Q_OBJECT

private slots:
    void hintStaysWhileThePointerMovesOntoIt();
    void hintGoesWhenAnotherApplicationIsActive();
};

// The pop-up shows below the pointer resting on the canvas; moving down onto it in small steps
// keeps the pointer over the canvas, so it stays up until its time is over.
void TestDesktopHints::hintStaysWhileThePointerMovesOntoIt()
{
    Editor editor(*m_desktop);
    VERIFY_NO_PROBLEM(StartInPlace(editor));
    QPoint pointer = m_desktop->ScreenRect(editor.Window()).topLeft() + QPoint(200, 60);
    VERIFY_NO_PROBLEM(MovePointer(pointer));
    const auto popups = [&] { return m_desktop->Popups(editor.Process().Pid()); };
    QVERIFY2(m_desktop->WaitFor([&] { return !popups().empty(); }), "No hint came over the canvas");
    QElapsedTimer shown;
    shown.start();
    const XWindow popup = popups().front();
    const QRect hint = m_desktop->ScreenRect(popup);
    QVERIFY2(hint.top() > pointer.y(), qPrintable(Describe(hint)));

    // NOTE: down to the middle of the pop-up, well inside the canvas, two pixels at a time.
    while (pointer.y() < hint.center().y()) {
        pointer.ry() += 2;
        VERIFY_NO_PROBLEM(MovePointer(pointer));
        QVERIFY2(popups() == std::vector<XWindow> { popup },
            qPrintable(QStringLiteral("The hint went with the pointer at %1,%2 after %3 ms")
                           .arg(pointer.x())
                           .arg(pointer.y())
                           .arg(shown.elapsed())));
    }
    QVERIFY2(hint.contains(pointer), qPrintable(Describe(hint)));
    // NOTE: the hint must stay while the pointer rests on it: that is a time, not an event.
    QTest::qWait(300);
    QVERIFY2(shown.elapsed() < 2300, "Too slow to tell the hint from its timing");
    QVERIFY2(popups() == std::vector<XWindow> { popup }, "The hint went under the pointer");
}

// Another program made active while the hint shows takes the hint away at once; the time from
// the window manager's activation to the hint's going is printed (negative: before the manager
// named the other window active).
void TestDesktopHints::hintGoesWhenAnotherApplicationIsActive()
{
    // NOTE: the other window keeps clear of the editor: a window raised over the pointer takes
    // the hint away as the pointer leaves the editor.
    Viewer other(*m_desktop);
    VERIFY_NO_PROBLEM(other.WaitForWindow());
    const QPoint clear(700, 600);
    VERIFY_NO_PROBLEM(Drive(QStringLiteral("wmctrl"),
        { QStringLiteral("-i"), QStringLiteral("-r"), QString::number(other.Window()),
            QStringLiteral("-e"), QStringLiteral("0,%1,%2,-1,-1").arg(clear.x()).arg(clear.y()) }));
    QVERIFY2(
        m_desktop->WaitFor([&] { return m_desktop->OuterRect(other.Window()).topLeft() == clear; }),
        "The other window did not move clear of the editor");
    Editor editor(*m_desktop);
    VERIFY_NO_PROBLEM(StartInPlace(editor));
    QVERIFY2(m_desktop->WaitFor([&] { return m_desktop->ActiveWindow() == editor.Window(); }),
        "The editor did not become active");
    VERIFY_NO_PROBLEM(
        MovePointer(m_desktop->ScreenRect(editor.Window()).topLeft() + QPoint(200, 60)));
    const auto popups = [&] { return m_desktop->Popups(editor.Process().Pid()); };
    QVERIFY2(m_desktop->WaitFor([&] { return !popups().empty(); }, std::chrono::seconds(3)),
        "No hint came over the canvas");
    QElapsedTimer shown;
    shown.start();
    VERIFY_NO_PROBLEM(Drive(QStringLiteral("wmctrl"),
        { QStringLiteral("-i"), QStringLiteral("-a"), QString::number(other.Window()) }));
    // NOTE: polled closely, so that the figure is worth printing. The focus may leave the
    // editor before the manager names the active window.
    qint64 activeAt = -1;
    qint64 goneAt = -1;
    while ((activeAt < 0 || goneAt < 0) && shown.elapsed() < 2000) {
        if (activeAt < 0 && m_desktop->ActiveWindow() == other.Window())
            activeAt = shown.nsecsElapsed();
        if (goneAt < 0 && popups().empty())
            goneAt = shown.nsecsElapsed();
    }
    QVERIFY2(activeAt >= 0, "The other program did not become active");
    QVERIFY2(goneAt >= 0, "The hint stayed with another program active");
    qInfo("hint gone %.1f ms after the other program became active (%.1f ms after it was "
          "asked to)",
        double(goneAt - activeAt) / 1e6, double(goneAt) / 1e6);
    QVERIFY2(shown.elapsed() < 2300, "Too slow to tell the hint's going from its timing");
}

QTEST_GUILESS_MAIN(TestDesktopHints)
#include "tst_desktop_hints.moc"
