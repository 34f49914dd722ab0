#include "editor_test_case.h"

#include <QElapsedTimer>
#include <QTest>

class TestDesktopEditor : public EditorTestCase {
    Q_OBJECT

private slots:
    void placement();
    void regions_data();
    void regions();
    void resizeRightAfterTheStartIsKept();
    void ownScrollBarBelowTheStrip();
    void fileCommandChangesNothing();
    void exitCode_data();
    void exitCode();
    void iconicStart();
    void maximizedStart();
    void hintOnTime();
    void scaledOnADenseScreen();
};

void TestDesktopEditor::placement()
{
    Editor editor(*m_desktop);
    VERIFY_NO_PROBLEM(StartInPlace(editor));
    QCOMPARE(m_desktop->Title(editor.Window()), QStringLiteral("Векторный графический редактор"));
    QCOMPARE(m_desktop->WindowClass(editor.Window()),
        QStringList({ QStringLiteral("dravel"), QStringLiteral("Dravel") }));
    int menuHeight = 0;
    VERIFY_NO_PROBLEM(MenuHeight(editor, menuHeight));
    const FrameExtents frame = *m_desktop->Frame(editor.Window());
    const QSize client = m_desktop->ScreenRect(editor.Window()).size() - QSize(0, menuHeight);
    qInfo("frame %d,%d,%d,%d (left, right, top, bottom); menu bar %d; client area %s", frame.Left,
        frame.Right, frame.Top, frame.Bottom, menuHeight, qPrintable(Describe(client)));
    VERIFY_NO_PROBLEM(WaitForCanvasArea(editor, menuHeight));
}

void TestDesktopEditor::regions_data()
{
    QTest::addColumn<QSize>("window");
    QTest::newRow("wider and higher") << QSize(800, 600);
    QTest::newRow("narrow") << QSize(250, 300);
    QTest::newRow("low") << QSize(500, 140);
}

// The canvas area is what the bottom strip and the left column leave, at every size.
void TestDesktopEditor::regions()
{
    QFETCH(QSize, window);
    Editor editor(*m_desktop);
    VERIFY_NO_PROBLEM(StartInPlace(editor));
    int menuHeight = 0;
    VERIFY_NO_PROBLEM(MenuHeight(editor, menuHeight));
    VERIFY_NO_PROBLEM(Resize(editor.Window(), window));
    QVERIFY(m_desktop->WaitFor(
        [&] { return m_desktop->ScreenRect(editor.Window()).size() == window; }));
    VERIFY_NO_PROBLEM(WaitForCanvasArea(editor, menuHeight));
}

// A person who resizes the window the moment it is in place keeps the size: the window was
// where and as large as asked, so its placement is over.
void TestDesktopEditor::resizeRightAfterTheStartIsKept()
{
    Editor editor(*m_desktop);
    VERIFY_NO_PROBLEM(editor.WaitForWindow());
    VERIFY_NO_PROBLEM(WaitForOuter(editor, EditorOuter));
    const QSize size(520, 330);
    VERIFY_NO_PROBLEM(Resize(editor.Window(), size));
    const auto kept = [&] { return m_desktop->ScreenRect(editor.Window()).size() == size; };
    QVERIFY(m_desktop->WaitFor(kept));
    int menuHeight = 0;
    VERIFY_NO_PROBLEM(MenuHeight(editor, menuHeight));
    VERIFY_NO_PROBLEM(WaitForCanvasArea(editor, menuHeight));
    // NOTE: the program has laid itself out at the new size; a size it took back would reach
    // the screen through the window manager a while later, and nothing marks its not coming,
    // so the check gives it that while.
    QTest::qWait(400);
    QVERIFY2(kept(), qPrintable(Describe(m_desktop->ScreenRect(editor.Window()))));
}

// Lower than the strip, the window scrolls over the strip with a bar of its own at the right,
// which goes again once the window is high enough: right of the style palette the strip shows
// only its flat background, where the bar draws its arrow and groove.
void TestDesktopEditor::ownScrollBarBelowTheStrip()
{
    Editor editor(*m_desktop);
    VERIFY_NO_PROBLEM(StartInPlace(editor));
    int menuHeight = 0;
    VERIFY_NO_PROBLEM(MenuHeight(editor, menuHeight));
    const auto flatRightEdge = [&](int clientHeight, bool flat) {
        const QSize size(500, menuHeight + clientHeight);
        if (!Resize(editor.Window(), size).isEmpty())
            return false;
        return m_desktop->WaitFor([&] {
            const QImage shot = m_desktop->Grab(editor.Window());
            if (shot.size() != size)
                return false;
            const QImage edge = shot.convertToFormat(QImage::Format_RGB32)
                                    .copy(size.width() - 12, menuHeight, 12, 30);
            bool uniform = true;
            for (int i = 0; i < edge.width() * edge.height() && uniform; ++i)
                uniform = edge.pixel(i % edge.width(), i / edge.width()) == edge.pixel(0, 0);
            return uniform == flat;
        });
    };
    QVERIFY2(flatRightEdge(StripHeight, true), "The strip as high as the client area scrolls");
    QVERIFY2(flatRightEdge(40, false), "No scroll bar came at the right edge");
    QVERIFY2(flatRightEdge(StripHeight, true), "The scroll bar stayed");
}

void TestDesktopEditor::fileCommandChangesNothing()
{
    Editor editor(*m_desktop);
    VERIFY_NO_PROBLEM(StartInPlace(editor));
    std::vector<QPoint> items;
    VERIFY_NO_PROBLEM(MenuItems(editor, items));
    QCOMPARE(items.size(), std::size_t(2));
    // NOTE: the pointer rests away from the bar, so that no item is lit in either picture.
    const QPoint away = m_desktop->ScreenRect(editor.Window()).topLeft() + QPoint(20, 200);
    VERIFY_NO_PROBLEM(MovePointer(away));
    // NOTE: time for what the pointer's move repaints to reach the screen; no picture tells
    // the repainted one from one not repainted yet.
    QTest::qWait(300);
    const QImage before = m_desktop->Grab(editor.Window());
    VERIFY_NO_PROBLEM(Click(items[0]));
    // NOTE: a drop-down that must not open is given the time one takes to open.
    QTest::qWait(300);
    QVERIFY2(m_desktop->Popups(editor.Process().Pid()).empty(), "A drop-down opened");
    VERIFY_NO_PROBLEM(MovePointer(away));
    // NOTE: the picture is saved for the message only when it differs.
    if (!m_desktop->WaitFor([&] { return m_desktop->Grab(editor.Window()) == before; }))
        QFAIL(qPrintable(
            QStringLiteral("The window changed; see %1")
                .arg(SavePicture(m_desktop->Grab(editor.Window()), QStringLiteral("after")))));
    QVERIFY(!editor.Process().Ended());
}

void TestDesktopEditor::exitCode_data()
{
    AddClosingRows();
}

void TestDesktopEditor::exitCode()
{
    QFETCH(Closing, how);
    Editor editor(*m_desktop);
    VERIFY_NO_PROBLEM(StartInPlace(editor));
    VERIFY_NO_PROBLEM(CloseAndExit(
        editor, how, [&](std::vector<QPoint>& items) { return MenuItems(editor, items); }));
}

void TestDesktopEditor::iconicStart()
{
    Editor editor(*m_desktop, { QStringLiteral("-iconic") });
    VERIFY_NO_PROBLEM(editor.WaitForWindow());
    VERIFY_NO_PROBLEM(IconicThenRestored(editor, QStringLiteral("dravel")));
    VERIFY_NO_PROBLEM(WaitForOuter(editor, EditorOuter));
    QCOMPARE(m_desktop->Title(editor.Window()), QStringLiteral("Векторный графический редактор"));
    int menuHeight = 0;
    VERIFY_NO_PROBLEM(MenuHeight(editor, menuHeight));
    VERIFY_NO_PROBLEM(WaitForCanvasArea(editor, menuHeight));
}

void TestDesktopEditor::maximizedStart()
{
    Editor editor(*m_desktop, { QStringLiteral("-maximized") });
    VERIFY_NO_PROBLEM(editor.WaitForWindow());
    QVERIFY2(m_desktop->WaitFor(
                 [&] { return m_desktop->OuterRect(editor.Window()) == m_desktop->WorkArea(); }),
        qPrintable(Describe(m_desktop->OuterRect(editor.Window()))));
    int menuHeight = 0;
    VERIFY_NO_PROBLEM(MenuHeight(editor, menuHeight));
    VERIFY_NO_PROBLEM(WaitForCanvasArea(editor, menuHeight));
}

// The canvas's hint comes half a second after the pointer rests on it and goes two and a half
// seconds later; it shows just below the pointer.
void TestDesktopEditor::hintOnTime()
{
    Editor editor(*m_desktop);
    VERIFY_NO_PROBLEM(StartInPlace(editor));
    const QPoint onCanvas = m_desktop->ScreenRect(editor.Window()).topLeft() + QPoint(200, 100);
    QElapsedTimer clock;
    VERIFY_NO_PROBLEM(MovePointer(onCanvas));
    clock.start();
    const auto popups = [&] { return m_desktop->Popups(editor.Process().Pid()); };
    QVERIFY2(m_desktop->WaitFor([&] { return !popups().empty(); }), "No hint came over the canvas");
    const qint64 shownAt = clock.elapsed();
    const QRect hint = m_desktop->ScreenRect(popups().front());
    QVERIFY2(m_desktop->WaitFor([&] { return popups().empty(); }, std::chrono::seconds(5)),
        "The hint did not go");
    const qint64 hiddenAt = clock.elapsed();
    qInfo("hint shown after %lld ms at %s, hidden %lld ms later", shownAt,
        qPrintable(Describe(hint)), hiddenAt - shownAt);
    QVERIFY2(shownAt >= 450, qPrintable(QString::number(shownAt)));
    QVERIFY2(hiddenAt - shownAt >= 2300, qPrintable(QString::number(hiddenAt - shownAt)));
    QVERIFY(hint.top() > onCanvas.y());
    QVERIFY(qAbs(hint.left() - onCanvas.x()) < 40);
}

// On a screen of 192 pixels per inch the controls grow with the font, about twice, while the
// window keeps its stored outer frame.
void TestDesktopEditor::scaledOnADenseScreen()
{
    try {
        m_desktop = std::make_unique<XDesktop>(WindowManager::Openbox, 192);
    } catch (const std::exception& error) {
        QFAIL(error.what());
    }
    Editor editor(*m_desktop);
    VERIFY_NO_PROBLEM(editor.WaitForWindow());
    VERIFY_NO_PROBLEM(WaitForOuter(editor, EditorOuter));
    QRect black;
    QVERIFY(m_desktop->WaitFor([&] {
        const QImage shot = m_desktop->Grab(editor.Window());
        black = shot.isNull() ? QRect() : BlackArea(shot.convertToFormat(QImage::Format_RGB32));
        return black.left() > 2 * ColumnWidth * 9 / 10;
    }));
    qInfo("at 192 pixels per inch the canvas shows from x %d, the left column being %d wide",
        black.left(), black.left() - 2);
    QVERIFY2(black.left() < 2 * ColumnWidth * 11 / 10, qPrintable(Describe(black)));
}

QTEST_GUILESS_MAIN(TestDesktopEditor)
#include "tst_desktop_editor.moc"
