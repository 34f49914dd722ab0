// The hint pop-up as a person meets it, on a real X server with openbox.
#include "editor_test_case.h"

#include <QElapsedTimer>
#include <QTest>

class TestDesktopHints : public EditorTestCase {
    Q_OBJECT

private slots:
    void hintStaysWhileThePointerMovesOntoIt();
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
    QTest::qWait(300);
    QVERIFY2(shown.elapsed() < 2300, "Too slow to tell the hint from its timing");
    QVERIFY2(popups() == std::vector<XWindow> { popup }, "The hint went under the pointer");
}

QTEST_GUILESS_MAIN(TestDesktopHints)
#include "tst_desktop_hints.moc"
