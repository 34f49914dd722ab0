#include "rings_picture.h"
#include "viewer_test_case.h"

#include <QTest>

namespace {

constexpr QSize DialogClient { 222, 107 };
// The dialog's Cancel button in its client area, as its form describes it.
constexpr QRect CancelButton { 119, 76, 75, 25 };
// A line of text and a row of buttons below it lie further apart than this.
constexpr int LineGap = 4;
// The buttons openbox draws on a title bar are squares at least this wide.
constexpr int SmallestButton = 8;
// No letter's stroke is this long.
constexpr int LongestStroke = 16;

const QString DialogTitle = QStringLiteral("Ввод количества фигур");
const QString ErrorTitle = QStringLiteral("Ошибка");

// What a message box shows: a band of ink above one row of buttons outlined in ink.
struct MessageBoxPicture {
    QRect Text;
    std::vector<QRect> Buttons;
    // The rows of the first button's label.
    Span Label;
};

// Reads a message box's picture; returns what does not look like one, or an empty string.
QString readMessageBox(const QImage& shot, MessageBoxPicture& picture)
{
    const QRgb window = shot.pixel(0, 0);
    if (IsInk(window) || window == qRgb(255, 255, 255))
        return QStringLiteral("The corner is no window colour");
    const std::vector<Span> rows = InkRows(shot, shot.rect(), LineGap);
    if (rows.size() != 2)
        return QStringLiteral("%1 bands of ink, not text above a row of buttons").arg(rows.size());
    const QRect textBand(0, rows[0].First, shot.width(), rows[0].Last - rows[0].First + 1);
    const Span columns = InkColumns(shot, textBand, shot.width()).front();
    picture.Text = QRect(QPoint(columns.First, rows[0].First), QPoint(columns.Last, rows[0].Last));
    // NOTE: each button's top edge is a long run of ink, longer than any letter.
    picture.Buttons.clear();
    const Span buttonRows = rows[1];
    for (const Span& edge : InkColumns(shot, QRect(0, buttonRows.First, shot.width(), 1), 1)) {
        if (edge.Last - edge.First + 1 > LongestStroke)
            picture.Buttons.push_back(
                QRect(QPoint(edge.First, buttonRows.First), QPoint(edge.Last, buttonRows.Last)));
    }
    if (picture.Buttons.empty())
        return QStringLiteral("No button below the text");
    // The label lies inside the button's outline.
    const QRect inside = picture.Buttons.front().adjusted(2, 2, -2, -2);
    const std::vector<Span> label = InkRows(shot, inside, inside.height());
    if (label.empty())
        return QStringLiteral("The button has no label");
    picture.Label = label.front();
    return {};
}

// Whether the band above the buttons is one line of text: no taller than twice the button's
// label, as an icon or a second line would make it.
bool oneLineOfText(const MessageBoxPicture& picture)
{
    return picture.Text.height() <= 2 * (picture.Label.Last - picture.Label.First + 1);
}

} // namespace

class TestDesktopDialog : public ViewerTestCase {
    Q_OBJECT

public:
    enum class Dismissal { Enter, ClickOk };
    enum class Cancelling { Escape, CancelButton, CloseBox, AltF4 };
    enum class Moving { WindowMove, TitleBarDrag };
    enum class MainInput { ExitCommand, CloseBox };
    Q_ENUM(Dismissal)
    Q_ENUM(Cancelling)
    Q_ENUM(Moving)
    Q_ENUM(MainInput)

private slots:
    void firstShowing();
    void fixedSize();
    void acceptedCount_data();
    void acceptedCount();
    void rejectedText_data();
    void rejectedText();
    void cancel_data();
    void cancel();
    void tabOrder_data();
    void tabOrder();
    void modifiedEnter_data();
    void modifiedEnter();
    void mainWindowTakesNoInput_data();
    void mainWindowTakesNoInput();
    void reopensWhereLeft_data();
    void reopensWhereLeft();
    void iconifyButton();
    void mainWindowKeepsNoNativeChildren();

private:
    QString Replace(const QString& text);
    QString MoveWindow(XWindow window, const QPoint& outerTarget);
    QString Start(Viewer& viewer);
    QString OpenDialog(const Viewer& viewer, XWindow& dialog);
    QString StartWithDialog(Viewer& viewer, XWindow& dialog);
    QString WaitForClosed(const Viewer& viewer, XWindow window);
    QString WaitForMessageBox(const Viewer& viewer, XWindow& box, MessageBoxPicture& picture);
    QString TitleBarButtons(XWindow window, std::vector<QPoint>& centres);
    QString DragTitleBar(XWindow window, const QPoint& outerTarget);

    // The screen points of the words on the main window's menu bar, left to right.
    std::vector<QPoint> m_menuItems;
};

// Types the text over the selection; an empty text deletes it.
QString TestDesktopDialog::Replace(const QString& text)
{
    if (text.isEmpty())
        return Keys({ QStringLiteral("BackSpace") });
    return Drive(QStringLiteral("xdotool"), { QStringLiteral("type"), QStringLiteral("--"), text });
}

// Asks the window manager to put the window's outer frame's corner at the target.
QString TestDesktopDialog::MoveWindow(XWindow window, const QPoint& outerTarget)
{
    return Drive(QStringLiteral("xdotool"),
        { QStringLiteral("windowmove"), QString::number(window), QString::number(outerTarget.x()),
            QString::number(outerTarget.y()) });
}

// Waits for the main window in its place with its first rings, and finds its menu bar's words.
QString TestDesktopDialog::Start(Viewer& viewer)
{
    QString problem = StartInPlace(viewer);
    if (problem.isEmpty())
        problem = MenuItems(viewer, m_menuItems);
    if (!problem.isEmpty())
        return problem;
    if (m_menuItems.size() != 2)
        return QStringLiteral("The menu bar shows %1 words, not Свойства and Выход")
            .arg(m_menuItems.size());
    return {};
}

// Opens the count dialog from the menu, as a person does, and waits for it to take the focus.
QString TestDesktopDialog::OpenDialog(const Viewer& viewer, XWindow& dialog)
{
    DropDown dropDown;
    QString problem = OpenDropDown(viewer, m_menuItems[0], dropDown);
    if (problem.isEmpty())
        problem = ChooseEntry(dropDown);
    if (!problem.isEmpty())
        return problem;
    if (!m_desktop->WaitFor([&] {
            dialog = viewer.Shown(DialogTitle);
            return dialog != 0 && m_desktop->Popups(viewer.Process().Pid()).empty();
        })) {
        QStringList others;
        for (const XWindow window : m_desktop->ClientWindows(viewer.Process().Pid())) {
            if (window != viewer.Window() && m_desktop->Viewable(window))
                others.append(QLatin1Char('"') + m_desktop->Title(window) + QLatin1Char('"'));
        }
        return QStringLiteral("The entry opened no window titled %1; the viewer shows [%2] "
                              "besides its main window")
            .arg(DialogTitle, others.join(QStringLiteral(", ")));
    }
    return WaitForActive(dialog);
}

// Starts the viewer and opens the count dialog on it.
QString TestDesktopDialog::StartWithDialog(Viewer& viewer, XWindow& dialog)
{
    const QString problem = Start(viewer);
    return problem.isEmpty() ? OpenDialog(viewer, dialog) : problem;
}

// Waits for the window to leave the screen and the main window to be active again.
QString TestDesktopDialog::WaitForClosed(const Viewer& viewer, XWindow window)
{
    if (!m_desktop->WaitFor([&] { return !m_desktop->Viewable(window); }))
        return QStringLiteral("\"%1\" is still on the screen").arg(m_desktop->Title(window));
    return WaitForActive(viewer.Window());
}

// Waits for the error message box to be on the screen, painted and with the focus.
QString TestDesktopDialog::WaitForMessageBox(
    const Viewer& viewer, XWindow& box, MessageBoxPicture& picture)
{
    QImage shot;
    QString problem = QStringLiteral("No window titled %1 appeared").arg(ErrorTitle);
    const bool shown = m_desktop->WaitFor([&] {
        box = viewer.Shown(ErrorTitle);
        if (!box)
            return false;
        shot = m_desktop->Grab(box);
        problem = shot.isNull() ? QStringLiteral("The message box is not on the screen")
                                : readMessageBox(shot, picture);
        return problem.isEmpty();
    });
    if (!shown)
        return shot.isNull()
            ? problem
            : QStringLiteral("%1; see %2").arg(problem, SavePicture(shot, QStringLiteral("box")));
    if (!oneLineOfText(picture)) {
        return QStringLiteral("Above the button lie %1 rows of ink, more than a line of text: "
                              "an icon, or more lines; see %2")
            .arg(picture.Text.height())
            .arg(SavePicture(shot, QStringLiteral("box")));
    }
    return WaitForActive(box);
}

// The screen points of the buttons openbox draws on the window's title bar, left to right.
QString TestDesktopDialog::TitleBarButtons(XWindow window, std::vector<QPoint>& centres)
{
    const std::optional<FrameExtents> frame = m_desktop->Frame(window);
    const QRect outer = m_desktop->OuterRect(window);
    if (!frame || outer.isNull())
        return QStringLiteral("The window has no frame");
    const QRect titleBar(outer.topLeft(), QSize(outer.width(), frame->Top));
    centres.clear();
    for (const QRect& square : OutlinedSquares(m_desktop->GrabScreen(titleBar), SmallestButton))
        centres.push_back(titleBar.topLeft() + square.center());
    if (centres.empty())
        return QStringLiteral("The title bar %1 shows no buttons").arg(Describe(titleBar));
    return {};
}

// Drags the window by its title bar until its outer frame's corner is at the target.
QString TestDesktopDialog::DragTitleBar(XWindow window, const QPoint& outerTarget)
{
    const QRect outer = m_desktop->OuterRect(window);
    // The caption's left part is free of the icon and the buttons.
    const QPoint grip(
        outer.left() + outer.width() / 3, outer.top() + m_desktop->Frame(window)->Top / 2);
    const QPoint start = outer.topLeft();
    QString problem = Drive(QStringLiteral("xdotool"),
        { QStringLiteral("mousemove"), QString::number(grip.x()), QString::number(grip.y()),
            QStringLiteral("mousedown"), QStringLiteral("1") });
    if (!problem.isEmpty())
        return problem;
    bool dragging = false;
    problem = StartDrag(
        grip, [&] { return m_desktop->OuterRect(window).topLeft() != start; }, dragging);
    if (problem.isEmpty() && dragging)
        problem = MovePointer(grip + outerTarget - start);
    const bool followed = problem.isEmpty() && dragging && m_desktop->WaitFor([&] {
        return m_desktop->OuterRect(window).topLeft() == outerTarget;
    });
    const QString released
        = Drive(QStringLiteral("xdotool"), { QStringLiteral("mouseup"), QStringLiteral("1") });
    if (!problem.isEmpty())
        return problem;
    if (!dragging)
        return QStringLiteral("The window did not follow the drag of its title bar");
    if (!followed)
        return QStringLiteral("The drag left the outer frame at %1, not at %2,%3")
            .arg(Describe(m_desktop->OuterRect(window)))
            .arg(outerTarget.x())
            .arg(outerTarget.y());
    return released;
}

// The first showing: size, kind of window, centring on the screen and the focus in the box.
void TestDesktopDialog::firstShowing()
{
    Viewer viewer(*m_desktop);
    XWindow dialog = 0;
    VERIFY_NO_PROBLEM(StartWithDialog(viewer, dialog));

    QCOMPARE(Describe(m_desktop->ScreenRect(dialog).size()), Describe(DialogClient));
    const SizeLimits limits = m_desktop->NormalHintsLimits(dialog);
    QCOMPARE(Describe(limits.Minimum), Describe(DialogClient));
    QCOMPARE(Describe(limits.Maximum), Describe(DialogClient));
    QCOMPARE(m_desktop->TransientFor(dialog), viewer.Window());
    QVERIFY2(m_desktop->NetWmState(dialog).contains(QStringLiteral("_NET_WM_STATE_MODAL")),
        qPrintable(QStringLiteral("_NET_WM_STATE is [%1]")
                       .arg(m_desktop->NetWmState(dialog).join(QLatin1Char(' ')))));

    const std::optional<FrameExtents> frame = m_desktop->Frame(dialog);
    QVERIFY2(frame && frame->Top > frame->Bottom, "The dialog has no title bar");
    const QSize outer
        = DialogClient + QSize(frame->Left + frame->Right, frame->Top + frame->Bottom);
    const QRect centred(QPoint((XDesktop::ScreenSize.width() - outer.width()) / 2,
                            (XDesktop::ScreenSize.height() - outer.height()) / 2),
        outer);
    QVERIFY2(m_desktop->WaitFor([&] { return m_desktop->OuterRect(dialog) == centred; }),
        qPrintable(QStringLiteral("The outer frame is %1, not centred at %2")
                       .arg(Describe(m_desktop->OuterRect(dialog)), Describe(centred))));

    std::vector<QPoint> buttons;
    VERIFY_NO_PROBLEM(TitleBarButtons(dialog, buttons));
    QStringList offsets;
    for (const QPoint& centre : buttons)
        offsets.append(QString::number(centred.right() - centre.x()));
    qInfo("dialog: client area %s, frame %d,%d,%d,%d (left, right, top, bottom), outer frame %s; "
          "%zu buttons on the title bar, centred %s pixels left of its right edge; allowed "
          "actions %s",
        qPrintable(Describe(m_desktop->ScreenRect(dialog))), frame->Left, frame->Right, frame->Top,
        frame->Bottom, qPrintable(Describe(centred)), buttons.size(),
        qPrintable(offsets.join(QLatin1Char(' '))),
        qPrintable(m_desktop->AllowedActions(dialog).join(QLatin1Char(' '))));

    // NOTE: with the count selected and the focus in the box, typing replaces the count.
    VERIFY_NO_PROBLEM(Replace(QStringLiteral("4")));
    VERIFY_NO_PROBLEM(Keys({ QStringLiteral("Return") }));
    VERIFY_NO_PROBLEM(WaitForClosed(viewer, dialog));
    VERIFY_NO_PROBLEM(WaitForRings(viewer, 4));
}

// The dialog keeps its size whatever a person asks of the window manager: a new size, its
// maximise button (openbox draws one, next to the close box), a maximise request.
void TestDesktopDialog::fixedSize()
{
    Viewer viewer(*m_desktop);
    XWindow dialog = 0;
    VERIFY_NO_PROBLEM(StartWithDialog(viewer, dialog));
    const QStringList allowed = m_desktop->AllowedActions(dialog);
    for (const char* action :
        { "_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT" })
        QVERIFY2(!allowed.contains(QLatin1String(action)),
            qPrintable(QStringLiteral("openbox allows %1").arg(QLatin1String(action))));

    VERIFY_NO_PROBLEM(Resize(dialog, QSize(400, 300)));
    std::vector<QPoint> buttons;
    VERIFY_NO_PROBLEM(TitleBarButtons(dialog, buttons));
    if (buttons.size() >= 3)
        VERIFY_NO_PROBLEM(Click(buttons[buttons.size() - 2]));
    VERIFY_NO_PROBLEM(SetMaximized(dialog, true));
    // NOTE: openbox handles requests in turn, so once the window has moved, it has answered
    // the ones before.
    const QPoint target(100, 600);
    VERIFY_NO_PROBLEM(MoveWindow(dialog, target));
    QVERIFY2(m_desktop->WaitFor([&] { return m_desktop->OuterRect(dialog).topLeft() == target; }),
        qPrintable(QStringLiteral("The dialog did not move: its outer frame is %1")
                       .arg(Describe(m_desktop->OuterRect(dialog)))));
    QCOMPARE(Describe(m_desktop->ScreenRect(dialog).size()), Describe(DialogClient));
    QVERIFY2(
        !m_desktop->NetWmState(dialog).contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT")),
        qPrintable(m_desktop->NetWmState(dialog).join(QLatin1Char(' '))));
    QVERIFY(m_desktop->Viewable(dialog));
}

void TestDesktopDialog::acceptedCount_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("count");

    QTest::newRow("3") << QStringLiteral("3") << 3;
    QTest::newRow("7") << QStringLiteral("7") << 7;
    QTest::newRow("1") << QStringLiteral("1") << 1;
}

void TestDesktopDialog::acceptedCount()
{
    QFETCH(QString, typed);
    QFETCH(int, count);

    Viewer viewer(*m_desktop);
    XWindow dialog = 0;
    VERIFY_NO_PROBLEM(StartWithDialog(viewer, dialog));
    VERIFY_NO_PROBLEM(Replace(typed));
    VERIFY_NO_PROBLEM(Keys({ QStringLiteral("Return") }));
    VERIFY_NO_PROBLEM(WaitForClosed(viewer, dialog));
    VERIFY_NO_PROBLEM(WaitForRings(viewer, count));
}

void TestDesktopDialog::rejectedText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Dismissal>("dismissal");

    QTest::newRow("letters, dismissed by Enter") << QStringLiteral("abc") << Dismissal::Enter;
    QTest::newRow("a space after the digits, dismissed by clicking OK")
        << QStringLiteral("12 ") << Dismissal::ClickOk;
    QTest::newRow("nothing, dismissed by Enter") << QString() << Dismissal::Enter;
}

// A text that is no number brings up a message box over the main window; once it goes, the
// count is as before, and the box still holds the text the next time.
void TestDesktopDialog::rejectedText()
{
    QFETCH(QString, typed);
    QFETCH(Dismissal, dismissal);

    Viewer viewer(*m_desktop);
    XWindow dialog = 0;
    VERIFY_NO_PROBLEM(StartWithDialog(viewer, dialog));
    VERIFY_NO_PROBLEM(Replace(typed));
    VERIFY_NO_PROBLEM(Keys({ QStringLiteral("Return") }));
    QVERIFY2(m_desktop->WaitFor([&] { return !m_desktop->Viewable(dialog); }),
        "The dialog stayed on the screen");

    XWindow box = 0;
    MessageBoxPicture picture;
    VERIFY_NO_PROBLEM(WaitForMessageBox(viewer, box, picture));
    QCOMPARE(m_desktop->TransientFor(box), viewer.Window());
    QVERIFY2(m_desktop->NetWmState(box).contains(QStringLiteral("_NET_WM_STATE_MODAL")),
        qPrintable(QStringLiteral("_NET_WM_STATE is [%1]")
                       .arg(m_desktop->NetWmState(box).join(QLatin1Char(' ')))));
    QCOMPARE(picture.Buttons.size(), std::size_t(1));
    if (dismissal == Dismissal::Enter) {
        VERIFY_NO_PROBLEM(Keys({ QStringLiteral("Return") }));
    } else {
        VERIFY_NO_PROBLEM(
            Click(m_desktop->ScreenRect(box).topLeft() + picture.Buttons.front().center()));
    }
    VERIFY_NO_PROBLEM(WaitForClosed(viewer, box));
    VERIFY_NO_PROBLEM(WaitForRings(viewer, FirstCount));

    // NOTE: Enter straight away tells the text the box holds: the count it started with would
    // be taken.
    VERIFY_NO_PROBLEM(OpenDialog(viewer, dialog));
    VERIFY_NO_PROBLEM(Keys({ QStringLiteral("Return") }));
    VERIFY_NO_PROBLEM(WaitForMessageBox(viewer, box, picture));
    VERIFY_NO_PROBLEM(Keys({ QStringLiteral("Return") }));
    VERIFY_NO_PROBLEM(WaitForClosed(viewer, box));
    VERIFY_NO_PROBLEM(WaitForRings(viewer, FirstCount));
}

void TestDesktopDialog::cancel_data()
{
    QTest::addColumn<Cancelling>("how");

    QTest::newRow("Esc") << Cancelling::Escape;
    QTest::newRow("Cancel button") << Cancelling::CancelButton;
    QTest::newRow("close box") << Cancelling::CloseBox;
    QTest::newRow("Alt+F4") << Cancelling::AltF4;
}

// Closing the dialog other than by OK leaves the count as it was, whatever the box holds.
void TestDesktopDialog::cancel()
{
    QFETCH(Cancelling, how);

    Viewer viewer(*m_desktop);
    XWindow dialog = 0;
    VERIFY_NO_PROBLEM(StartWithDialog(viewer, dialog));
    VERIFY_NO_PROBLEM(Replace(QStringLiteral("3")));
    switch (how) {
    case Cancelling::Escape:
        VERIFY_NO_PROBLEM(Keys({ QStringLiteral("Escape") }));
        break;
    case Cancelling::CancelButton:
        VERIFY_NO_PROBLEM(Click(m_desktop->ScreenRect(dialog).topLeft() + CancelButton.center()));
        break;
    case Cancelling::CloseBox: {
        std::vector<QPoint> buttons;
        VERIFY_NO_PROBLEM(TitleBarButtons(dialog, buttons));
        VERIFY_NO_PROBLEM(Click(buttons.back()));
        break;
    }
    case Cancelling::AltF4:
        VERIFY_NO_PROBLEM(Keys({ QStringLiteral("alt+F4") }));
        break;
    }
    VERIFY_NO_PROBLEM(WaitForClosed(viewer, dialog));
    VERIFY_NO_PROBLEM(WaitForRings(viewer, FirstCount));
    // The main window takes input again, and the dialog's showing is over: the menu opens it
    // once more.
    VERIFY_NO_PROBLEM(OpenDialog(viewer, dialog));
    VERIFY_NO_PROBLEM(Keys({ QStringLiteral("Escape") }));
    VERIFY_NO_PROBLEM(WaitForClosed(viewer, dialog));
}

void TestDesktopDialog::tabOrder_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("count");

    const QString tab = QStringLiteral("Tab");
    const QString enter = QStringLiteral("Return");
    QTest::newRow("Tab to OK, Enter") << QStringList { tab, enter } << 3;
    QTest::newRow("Tab to Cancel, Enter") << QStringList { tab, tab, enter } << FirstCount;
    QTest::newRow("Tab to Cancel, Space")
        << QStringList { tab, tab, QStringLiteral("space") } << FirstCount;
    QTest::newRow("Shift+Tab to Cancel, Enter")
        << QStringList { QStringLiteral("shift+Tab"), enter } << FirstCount;
    QTest::newRow("Tab round to the box, Enter") << QStringList { tab, tab, tab, enter } << 3;
    // NOTE: the text is selected again when the focus comes back to the box.
    QTest::newRow("Tab round to the box, 5, Enter")
        << QStringList { tab, tab, tab, QStringLiteral("5"), enter } << 5;
}

// The focus goes from the box to OK, then Cancel, then back; Enter presses the focused button.
void TestDesktopDialog::tabOrder()
{
    QFETCH(QStringList, keys);
    QFETCH(int, count);

    Viewer viewer(*m_desktop);
    XWindow dialog = 0;
    VERIFY_NO_PROBLEM(StartWithDialog(viewer, dialog));
    VERIFY_NO_PROBLEM(Replace(QStringLiteral("3")));
    VERIFY_NO_PROBLEM(Keys(keys));
    VERIFY_NO_PROBLEM(WaitForClosed(viewer, dialog));
    VERIFY_NO_PROBLEM(WaitForRings(viewer, count));
}

void TestDesktopDialog::modifiedEnter_data()
{
    QTest::addColumn<QString>("key");

    QTest::newRow("Shift+Enter") << QStringLiteral("shift+Return");
    QTest::newRow("Ctrl+Enter") << QStringLiteral("ctrl+Return");
}

// Enter with Shift or Ctrl held does nothing: the dialog stays, and what is typed after goes on
// into the box.
void TestDesktopDialog::modifiedEnter()
{
    QFETCH(QString, key);

    Viewer viewer(*m_desktop);
    XWindow dialog = 0;
    VERIFY_NO_PROBLEM(StartWithDialog(viewer, dialog));
    VERIFY_NO_PROBLEM(Replace(QStringLiteral("1")));
    VERIFY_NO_PROBLEM(Keys({ key }));
    VERIFY_NO_PROBLEM(Replace(QStringLiteral("2")));
    VERIFY_NO_PROBLEM(Keys({ QStringLiteral("Return") }));
    VERIFY_NO_PROBLEM(WaitForClosed(viewer, dialog));
    VERIFY_NO_PROBLEM(WaitForRings(viewer, 12));
}

void TestDesktopDialog::mainWindowTakesNoInput_data()
{
    QTest::addColumn<MainInput>("input");

    QTest::newRow("menu command Выход") << MainInput::ExitCommand;
    QTest::newRow("close box of the main window") << MainInput::CloseBox;
}

// While the dialog is up, what would end the program from the main window does nothing, but
// the main window still repaints: given a new size, it shows the rings fitted to it.
void TestDesktopDialog::mainWindowTakesNoInput()
{
    QFETCH(MainInput, input);

    Viewer viewer(*m_desktop);
    XWindow dialog = 0;
    VERIFY_NO_PROBLEM(StartWithDialog(viewer, dialog));

    if (input == MainInput::ExitCommand) {
        VERIFY_NO_PROBLEM(Click(m_menuItems[1]));
    } else {
        std::vector<QPoint> buttons;
        VERIFY_NO_PROBLEM(TitleBarButtons(viewer.Window(), buttons));
        VERIFY_NO_PROBLEM(Click(buttons.back()));
    }
    // NOTE: the viewer takes the click before the new size, and has painted at that size only
    // after.
    const QSize client(400, 300);
    const QString resizing = Resize(viewer.Window(), client);
    // A window that is gone cannot be resized; the program may be on its way out.
    const auto ended = [&] { return viewer.Process().Ended(); };
    if (!resizing.isEmpty() && m_desktop->WaitFor(ended, std::chrono::seconds(3)))
        QFAIL(qPrintable(QStringLiteral("The viewer ended (%1) under the dialog")
                             .arg(viewer.Process().ExitStatus())));
    VERIFY_NO_PROBLEM(resizing);
    QVERIFY2(
        m_desktop->WaitFor([&] { return m_desktop->ScreenRect(viewer.Window()).size() == client; }),
        qPrintable(QStringLiteral("The main window's client area is %1")
                       .arg(Describe(m_desktop->ScreenRect(viewer.Window())))));
    VERIFY_NO_PROBLEM(WaitForRings(viewer, FirstCount));
    QVERIFY2(!viewer.Process().Ended(),
        qPrintable(QStringLiteral("The viewer ended (%1) under the dialog")
                       .arg(viewer.Process().ExitStatus())));
    QVERIFY2(m_desktop->Viewable(dialog), "The dialog left the screen");
    VERIFY_NO_PROBLEM(WaitForActive(dialog));

    // Without the dialog, the same click ends the program.
    VERIFY_NO_PROBLEM(Keys({ QStringLiteral("Escape") }));
    VERIFY_NO_PROBLEM(WaitForClosed(viewer, dialog));
    VERIFY_NO_PROBLEM(Click(m_menuItems[1]));
    QVERIFY2(m_desktop->WaitFor(ended), "Выход did not end the viewer");
    QCOMPARE(viewer.Process().ExitStatus(), QStringLiteral("exit code 0"));
}

void TestDesktopDialog::reopensWhereLeft_data()
{
    QTest::addColumn<Moving>("how");

    QTest::newRow("xdotool windowmove") << Moving::WindowMove;
    QTest::newRow("drag of the title bar") << Moving::TitleBarDrag;
}

// Only the first showing is centred: moved and closed, the dialog comes back where it was left.
void TestDesktopDialog::reopensWhereLeft()
{
    QFETCH(Moving, how);

    Viewer viewer(*m_desktop);
    XWindow dialog = 0;
    VERIFY_NO_PROBLEM(StartWithDialog(viewer, dialog));
    const QRect centred = m_desktop->OuterRect(dialog);
    // Clear of the main window, whose picture the tests read.
    const QPoint target(900, 150);
    if (how == Moving::WindowMove) {
        VERIFY_NO_PROBLEM(MoveWindow(dialog, target));
    } else {
        VERIFY_NO_PROBLEM(DragTitleBar(dialog, target));
    }
    const QRect moved(target, centred.size());
    QVERIFY2(m_desktop->WaitFor([&] { return m_desktop->OuterRect(dialog) == moved; }),
        qPrintable(QStringLiteral("The outer frame is %1, not %2")
                       .arg(Describe(m_desktop->OuterRect(dialog)), Describe(moved))));
    VERIFY_NO_PROBLEM(Keys({ QStringLiteral("Escape") }));
    VERIFY_NO_PROBLEM(WaitForClosed(viewer, dialog));

    VERIFY_NO_PROBLEM(OpenDialog(viewer, dialog));
    QVERIFY2(m_desktop->WaitFor([&] { return m_desktop->OuterRect(dialog) == moved; }),
        qPrintable(QStringLiteral("The dialog came back at %1, not where it was left at %2")
                       .arg(Describe(m_desktop->OuterRect(dialog)), Describe(moved))));
    VERIFY_NO_PROBLEM(Keys({ QStringLiteral("Escape") }));
    VERIFY_NO_PROBLEM(WaitForClosed(viewer, dialog));
}

// openbox draws an iconify button on the dialog whatever its hints say. It takes the main
// window along; activating the main window, as a task bar does, brings both back with the
// dialog where it was, active and taking input.
void TestDesktopDialog::iconifyButton()
{
    Viewer viewer(*m_desktop);
    XWindow dialog = 0;
    VERIFY_NO_PROBLEM(StartWithDialog(viewer, dialog));
    const QRect outer = m_desktop->OuterRect(dialog);
    std::vector<QPoint> buttons;
    VERIFY_NO_PROBLEM(TitleBarButtons(dialog, buttons));
    QVERIFY2(buttons.size() >= 2,
        qPrintable(QStringLiteral("%1 buttons on the title bar").arg(buttons.size())));
    VERIFY_NO_PROBLEM(Click(buttons.front()));
    constexpr int IconicState = 3;
    const auto iconic = [&](XWindow window) { return m_desktop->WmState(window) == IconicState; };
    QVERIFY2(m_desktop->WaitFor([&] { return iconic(dialog) && iconic(viewer.Window()); }),
        qPrintable(QStringLiteral("WM_STATE of the dialog %1, of the main window %2")
                       .arg(m_desktop->WmState(dialog))
                       .arg(m_desktop->WmState(viewer.Window()))));

    VERIFY_NO_PROBLEM(Drive(QStringLiteral("wmctrl"),
        { QStringLiteral("-i"), QStringLiteral("-a"), QString::number(viewer.Window()) }));
    QVERIFY2(m_desktop->WaitFor([&] {
        return m_desktop->Viewable(dialog) && m_desktop->Viewable(viewer.Window());
    }),
        "The windows did not come back");
    // NOTE: openbox animates the frame on its way back.
    QVERIFY2(m_desktop->WaitFor([&] { return m_desktop->OuterRect(dialog) == outer; }),
        qPrintable(QStringLiteral("The dialog came back at %1, not at %2")
                       .arg(Describe(m_desktop->OuterRect(dialog)), Describe(outer))));
    VERIFY_NO_PROBLEM(WaitForActive(dialog));
    VERIFY_NO_PROBLEM(Replace(QStringLiteral("5")));
    VERIFY_NO_PROBLEM(Keys({ QStringLiteral("Return") }));
    VERIFY_NO_PROBLEM(WaitForClosed(viewer, dialog));
    VERIFY_NO_PROBLEM(WaitForRings(viewer, 5));
}

// The dialog's first showing made every child of the main window a native window of its own:
// windows the server must manage, and on Wayland subsurfaces that a repaint left stale.
void TestDesktopDialog::mainWindowKeepsNoNativeChildren()
{
    Viewer viewer(*m_desktop);
    XWindow dialog = 0;
    VERIFY_NO_PROBLEM(StartWithDialog(viewer, dialog));
    QCOMPARE(m_desktop->Children(viewer.Window()).size(), std::size_t(0));
    VERIFY_NO_PROBLEM(Keys({ QStringLiteral("Escape") }));
    VERIFY_NO_PROBLEM(WaitForClosed(viewer, dialog));
    VERIFY_NO_PROBLEM(WaitForRings(viewer, FirstCount));
    QCOMPARE(m_desktop->Children(viewer.Window()).size(), std::size_t(0));
}

QTEST_GUILESS_MAIN(TestDesktopDialog)
#include "tst_desktop_dialog.moc"
