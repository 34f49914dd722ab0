#include "editor_test_case.h"

#include <QTest>

namespace {

// Where the button sits in the client area, as the layout rule puts it.
QRect buttonRect(int number)
{
    struct Palette {
        int First, Count, Columns, Width, Height;
        QPoint Area;
    };
    // The palettes' button areas in the client area at the stored size, below the menu bar.
    const Palette palettes[] = {
        { 1, 10, 2, 32, 32, { 0, 2 } },
        { 11, 6, 2, 32, 32, { 0, 177 + 2 } },
    };
    for (const Palette& p : palettes) {
        const int k = number - p.First;
        if (k >= 0 && k < p.Count)
            return QRect(p.Area + QPoint((k % p.Columns) * p.Width, 2 + (k / p.Columns) * p.Height),
                QSize(p.Width, p.Height));
    }
    return {};
}

} // namespace

// The check palettes and the hints as a person sees them, read back from the screen.
class TestDesktopPalettes : public EditorTestCase {
    Q_OBJECT

private slots:
    void checkPalettesOnScreen();
    void selectionAfterMinimisedStart();
    void hints();
    void keyboardPath();

private:
    // The faces of the sixteen check buttons, as the window shows them now.
    std::vector<QImage> Faces(const Editor& editor, int menuHeight) const;
    // "d" for each button whose face is the first button's, "u" for the others'.
    QString DownPattern(const Editor& editor, int menuHeight, const QImage& down) const;
    QPoint ScreenPoint(const Editor& editor, int menuHeight, const QPoint& client) const
    {
        return m_desktop->ScreenRect(editor.Window()).topLeft() + QPoint(0, menuHeight) + client;
    }
    // The pop-up that comes with the pointer resting at the point; null when none comes.
    QRect HintAt(const Editor& editor, const QPoint& screen);
};

std::vector<QImage> TestDesktopPalettes::Faces(const Editor& editor, int menuHeight) const
{
    const QImage shot = m_desktop->Grab(editor.Window()).convertToFormat(QImage::Format_RGB32);
    std::vector<QImage> faces;
    for (int i = 1; i <= 16; ++i)
        faces.push_back(shot.copy(buttonRect(i).translated(0, menuHeight)));
    return faces;
}

QString TestDesktopPalettes::DownPattern(
    const Editor& editor, int menuHeight, const QImage& down) const
{
    QString pattern;
    for (const QImage& face : Faces(editor, menuHeight))
        pattern += face == down ? QLatin1Char('d') : QLatin1Char('u');
    return pattern;
}

void TestDesktopPalettes::checkPalettesOnScreen()
{
    Editor editor(*m_desktop);
    VERIFY_NO_PROBLEM(StartInPlace(editor));
    int menuHeight = 0;
    VERIFY_NO_PROBLEM(MenuHeight(editor, menuHeight));
    const std::vector<QImage> start = Faces(editor, menuHeight);
    const QImage down = start[0];
    QVERIFY2(down != start[1], "ToolButton1 does not look down beside ToolButton2");
    QCOMPARE(DownPattern(editor, menuHeight, down),
        QStringLiteral("duuuuuuuuu"
                       "duuuuu"));

    VERIFY_NO_PROBLEM(Click(ScreenPoint(editor, menuHeight, buttonRect(7).center())));
    QVERIFY(m_desktop->WaitFor([&] {
        return DownPattern(editor, menuHeight, down)
            == QLatin1String("uuuuuuduuu"
                             "duuuuu");
    }));

    // Pressed on ToolButton3 and released over ToolButton4: nothing changes.
    VERIFY_NO_PROBLEM(Drive(QStringLiteral("xdotool"),
        { QStringLiteral("mousemove"),
            QString::number(ScreenPoint(editor, menuHeight, buttonRect(3).center()).x()),
            QString::number(ScreenPoint(editor, menuHeight, buttonRect(3).center()).y()),
            QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"),
            QString::number(ScreenPoint(editor, menuHeight, buttonRect(4).center()).x()),
            QString::number(ScreenPoint(editor, menuHeight, buttonRect(4).center()).y()),
            QStringLiteral("mouseup"), QStringLiteral("1") }));
    // NOTE: a button that must not go down is given the time one takes to show it.
    QTest::qWait(300);
    QCOMPARE(DownPattern(editor, menuHeight, down),
        QStringLiteral("uuuuuuduuu"
                       "duuuuu"));
}

// Started minimised, the window shows its first selection once restored: the show handler has
// run by the first picture the user sees.
void TestDesktopPalettes::selectionAfterMinimisedStart()
{
    Editor editor(*m_desktop, { QStringLiteral("-iconic") });
    VERIFY_NO_PROBLEM(editor.WaitForWindow());
    VERIFY_NO_PROBLEM(IconicThenRestored(editor, QStringLiteral("dravel")));
    VERIFY_NO_PROBLEM(WaitForOuter(editor, EditorOuter));
    int menuHeight = 0;
    VERIFY_NO_PROBLEM(MenuHeight(editor, menuHeight));
    const std::vector<QImage> faces = Faces(editor, menuHeight);
    QVERIFY2(faces[0] != faces[1], "ToolButton1 does not look down beside ToolButton2");
    QCOMPARE(DownPattern(editor, menuHeight, faces[0]),
        QStringLiteral("duuuuuuuuu"
                       "duuuuu"));
}

namespace {

// How many pixels of the two faces differ.
int differing(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
    return count;
}

} // namespace

// Tab and Shift+Tab stop once in each palette, the arrows move the focus inside it, and Space
// or Enter clicks the focused button; the focused button shows a frame. A face is "d" or "u",
// down or up as at the start, and "D" or "U" nearer the down or the up face with something more
// on it: the frame.
void TestDesktopPalettes::keyboardPath()
{
    Editor editor(*m_desktop);
    VERIFY_NO_PROBLEM(StartInPlace(editor));
    int menuHeight = 0;
    VERIFY_NO_PROBLEM(MenuHeight(editor, menuHeight));
    const std::vector<QImage> start = Faces(editor, menuHeight);
    const QImage down = start[0];
    const QImage up = start[1];
    QVERIFY2(down != up, "ToolButton1 does not look down beside ToolButton2");
    const auto pattern = [&] {
        QString shown;
        for (const QImage& face : Faces(editor, menuHeight)) {
            const bool isDown = differing(face, down) < differing(face, up);
            const QImage& rest = isDown ? down : up;
            const QChar c = isDown ? QLatin1Char('d') : QLatin1Char('u');
            shown += face == rest ? c : c.toUpper();
            if (shown.size() == 10)
                shown += QLatin1Char('|');
        }
        return shown;
    };
    QCOMPARE(pattern(), QStringLiteral("duuuuuuuuu|duuuuu"));

    const std::vector<std::pair<QStringList, QString>> steps {
        { { "Tab" }, "duuuuuuuuu|Duuuuu" },
        { { "Right" }, "duuuuuuuuu|dUuuuu" },
        { { "Down" }, "duuuuuuuuu|duuUuu" },
        { { "space" }, "duuuuuuuuu|uuuDuu" },
        { { "Tab" }, "duuuuuuuuu|uuuduu" },
        { { "shift+Tab" }, "duuuuuuuuu|uuuDuu" },
        { { "shift+Tab" }, "Duuuuuuuuu|uuuduu" },
        { { "Down", "Down", "Return" }, "uuuuDuuuuu|uuuduu" },
        { { "Left", "Up", "Right" }, "uuUuduuuuu|uuuduu" },
    };
    for (const auto& [keys, expected] : steps) {
        VERIFY_NO_PROBLEM(Keys(keys));
        QVERIFY2(m_desktop->WaitFor([&] { return pattern() == expected; }),
            qPrintable(keys.join(QLatin1Char(' ')) + QStringLiteral(": ") + pattern()
                + QStringLiteral(" where ") + expected + QStringLiteral(" was expected")));
    }
}

QRect TestDesktopPalettes::HintAt(const Editor& editor, const QPoint& screen)
{
    const auto popups = [&] { return m_desktop->Popups(editor.Process().Pid()); };
    // NOTE: the pointer first leaves the window, so that every hint starts afresh.
    if (!MovePointer(QPoint(5, 1000)).isEmpty()
        || !m_desktop->WaitFor([&] { return popups().empty(); }, std::chrono::seconds(4)))
        return {};
    if (!MovePointer(screen).isEmpty() || !m_desktop->WaitFor([&] { return !popups().empty(); }))
        return {};
    return m_desktop->ScreenRect(popups().front());
}

// ToolButton15 shows its palette's two-line hint, as its neighbour does; a swatch its own
// one-line hint.
void TestDesktopPalettes::hints()
{
    Editor editor(*m_desktop);
    VERIFY_NO_PROBLEM(StartInPlace(editor));
    int menuHeight = 0;
    VERIFY_NO_PROBLEM(MenuHeight(editor, menuHeight));
    const QRect button15 = HintAt(editor, ScreenPoint(editor, menuHeight, buttonRect(15).center()));
    const QRect button16 = HintAt(editor, ScreenPoint(editor, menuHeight, buttonRect(16).center()));
    // FirstColor: 17, 2, 32 x 28 in the swatch holder at the strip's left.
    const int stripTop = m_desktop->ScreenRect(editor.Window()).height() - menuHeight - StripHeight;
    const QRect swatch
        = HintAt(editor, ScreenPoint(editor, menuHeight, QPoint(17 + 16, stripTop + 2 + 14)));
    qInfo("hints: ToolButton15 %s, ToolButton16 %s, FirstColor %s", qPrintable(Describe(button15)),
        qPrintable(Describe(button16)), qPrintable(Describe(swatch)));
    QVERIFY(!button15.isNull() && !button16.isNull() && !swatch.isNull());
    QCOMPARE(button15.size(), button16.size());
    QVERIFY2(button15.height() > swatch.height() * 3 / 2, "ToolButton15's hint is not two lines");
    QVERIFY2(button15.width() > swatch.width(), "ToolButton15's hint is not the palette's");
}

QTEST_GUILESS_MAIN(TestDesktopPalettes)
#include "tst_desktop_palettes.moc"
