#include "editor_test_case.h"
#include "viewer_test_case.h"

#include <QProcess>
#include <QTest>

namespace {

const QString MainTitle = QStringLiteral("Form1");
const QString DialogTitle = QStringLiteral("Ввод количества фигур");

// Prints the AT-SPI tree of the application with the process id, one object a line: its depth
// below the application, its role, its name, the states a test reads, its actions, its size on
// the screen (left,top,widthxheight), and its description with its line breaks written as "\n".
// With a name after the process id, it first does the first action of the object with that name.
constexpr const char* TreeScript = R"(
import sys
import pyatspi

STATES = (("modal", pyatspi.STATE_MODAL), ("checked", pyatspi.STATE_CHECKED),
          ("pressed", pyatspi.STATE_PRESSED), ("showing", pyatspi.STATE_SHOWING))

def actions(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]

def size(node):
    try:
        extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    except NotImplementedError:
        return ""
    return "%d,%d,%dx%d" % (extents.x, extents.y, extents.width, extents.height)

def dump(node, depth):
    state = node.getState()
    states = ",".join(name for name, value in STATES if state.contains(value))
    description = node.description.replace("\r\n", "\\n").replace("\n", "\\n")
    print(depth, node.getRoleName(), node.name, states, ",".join(actions(node)), size(node),
          description, sep="\t")
    for child in node:
        if child is not None:
            dump(child, depth + 1)

def act(node, name):
    if node.name == name:
        node.queryAction().doAction(0)
        return True
    return any(act(child, name) for child in node if child is not None)

for application in pyatspi.Registry.getDesktop(0):
    if application is not None and application.get_process_id() == int(sys.argv[1]):
        if len(sys.argv) > 2 and not act(application, sys.argv[2]):
            sys.exit("no object named " + sys.argv[2])
        dump(application, 0)
)";

// Does the first action of the object named by the second argument in the application with the
// process id, then prints each checked-state change it hears, one a line: the object's name, the
// value the event carries and the state read back from the object as it is heard; it ends once
// it has heard as many as the third argument says, or after ten seconds.
constexpr const char* CheckedEventsScript = R"(
import sys
import pyatspi
from gi.repository import GLib

pid, name, wanted = int(sys.argv[1]), sys.argv[2], int(sys.argv[3])
heard = []
loop = GLib.MainLoop()

def hear(event):
    if event.source.get_process_id() != pid:
        return
    state = 1 if event.source.getState().contains(pyatspi.STATE_CHECKED) else 0
    heard.append("%s=%d/%d" % (event.source.name, event.detail1, state))
    if len(heard) >= wanted:
        loop.quit()

def find(node):
    if node.name == name:
        return node
    for child in node:
        found = find(child) if child is not None else None
        if found is not None:
            return found
    return None

pyatspi.Registry.registerEventListener(hear, "object:state-changed:checked")
for application in pyatspi.Registry.getDesktop(0):
    if application is not None and application.get_process_id() == pid:
        find(application).queryAction().doAction(0)
if wanted > 0:
    GLib.timeout_add_seconds(10, loop.quit)
    loop.run()
print("\n".join(heard))
)";

// Prints, one a line, each change of the showing state of the object with the name in the
// application with the process id: the name and the new state. It prints "listening" first,
// once the application has answered a call made after the listener was registered, so that the
// application has heard of the listener by then.
constexpr const char* ShowingEventsScript = R"(
import sys
import pyatspi
from gi.repository import GLib

pid, name = int(sys.argv[1]), sys.argv[2]
loop = GLib.MainLoop()

def hear(event):
    if event.source.get_process_id() == pid and event.source.name == name:
        print("%s=%d" % (name, event.detail1), flush=True)

pyatspi.Registry.registerEventListener(hear, "object:state-changed:showing")
for application in pyatspi.Registry.getDesktop(0):
    if application is not None and application.get_process_id() == pid:
        application.childCount
print("listening", flush=True)
GLib.timeout_add_seconds(60, loop.quit)
loop.run()
)";

struct Accessible {
    int Depth = 0;
    QString Role;
    QString Name;
    QStringList States;
    QStringList Actions;
    QRect Place;
    QString Description;

    bool Has(const char* state) const { return States.contains(QLatin1String(state)); }
};

using Tree = std::vector<Accessible>;

QRect parsePlace(const QString& text)
{
    const QStringList parts
        = QString(text).replace(QLatin1Char('x'), QLatin1Char(',')).split(QLatin1Char(','));
    if (parts.size() != 4)
        return {};
    return { parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt() };
}

Tree parseTree(const QString& text)
{
    Tree tree;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() == 7)
            tree.push_back({ fields[0].toInt(), fields[1], fields[2],
                fields[3].split(QLatin1Char(','), Qt::SkipEmptyParts),
                fields[4].split(QLatin1Char(','), Qt::SkipEmptyParts), parsePlace(fields[5]),
                fields[6] });
    }
    return tree;
}

QString describe(const Tree& tree)
{
    QStringList lines;
    for (const Accessible& node : tree) {
        lines.append(QString(node.Depth * 2, QLatin1Char(' ')) + node.Role + QStringLiteral(" \"")
            + node.Name + QStringLiteral("\" ") + node.States.join(QLatin1Char(','))
            + QLatin1Char(' ') + Describe(node.Place));
    }
    return lines.isEmpty() ? QStringLiteral("(no application)") : lines.join(QLatin1Char('\n'));
}

// The application's window with the name, or nothing.
const Accessible* window(const Tree& tree, const QString& name)
{
    for (const Accessible& node : tree) {
        if (node.Depth == 1 && node.Name == name)
            return &node;
    }
    return nullptr;
}

// The objects inside the window, a node of the tree.
Tree inside(const Tree& tree, const Accessible* window)
{
    Tree below;
    for (auto node = tree.begin() + (window - tree.data()) + 1;
         node != tree.end() && node->Depth > window->Depth; ++node)
        below.push_back(*node);
    return below;
}

// Why a screen reader's review of the screen would find nothing inside the window, or nothing:
// the window is showing and its place holds that of everything shown inside it. The windows'
// places once took only the strip the client panel left, the menu bar's, and the count dialog
// was not showing.
QString holdsWhatItShows(const Tree& tree, const Accessible* window)
{
    if (!window->Has("showing"))
        return QStringLiteral("\"%1\" is not showing:\n%2").arg(window->Name, describe(tree));
    for (const Accessible& node : inside(tree, window)) {
        if (node.Has("showing") && !node.Place.isEmpty() && !window->Place.contains(node.Place)) {
            return QStringLiteral("%1 \"%2\" lies outside its window:\n%3")
                .arg(node.Role, node.Name, describe(tree));
        }
    }
    return {};
}

} // namespace

// What a screen reader reads of the programs: their windows' roles, names and states, and the
// editor's controls' descriptions, in the AT-SPI tree.
class TestDesktopAccessibility : public ViewerTestCase {
    Q_OBJECT

private slots:
    void mainWindowIsAFrame();
    void countDialogIsAModalDialog();
    void editorControlsTellWhatTheyAre();
    void editorActionClicks();
    void editorButtonPressedWhileHeld();
    void checkedChangesCarryTheNewState();
    void clippedButtonsAreNotShowing();
    void menuBarShowsItsActiveItem();

private:
    // Programs started from now on talk to screen readers, as in a session that runs one.
    void TurnOnAccessibility();
    // Reads the program's AT-SPI tree once, after doing the first action of the object named
    // actOn, if one is named.
    QString ReadTree(const DesktopProgram& program, Tree& tree, const QString& actOn = {});
    // Reads the program's AT-SPI tree until it holds, or the time is up; the last tree read is
    // left in tree.
    QString WaitForTree(
        const DesktopProgram& program, const std::function<bool(const Tree&)>& holds, Tree& tree);
    // Waits for the editor in its place and for its tree to hold all forty tool buttons.
    QString ReadEditorTree(Editor& editor, Tree& tree);
};

void TestDesktopAccessibility::TurnOnAccessibility()
{
    m_desktop->SetVariable(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
}

QString TestDesktopAccessibility::ReadTree(
    const DesktopProgram& program, Tree& tree, const QString& actOn)
{
    QProcess python;
    python.setProcessEnvironment(m_desktop->Environment());
    QStringList arguments { QStringLiteral("-c"), QString::fromUtf8(TreeScript),
        QString::number(program.Process().Pid()) };
    if (!actOn.isEmpty())
        arguments.append(actOn);
    // NOTE: pyatspi is Debian's, for Debian's interpreter, whatever else is on PATH.
    python.start(QStringLiteral("/usr/bin/python3"), arguments);
    if (!python.waitForFinished(10000) || python.exitCode() != 0) {
        return QStringLiteral("Reading the AT-SPI tree failed: %1")
            .arg(QString::fromLocal8Bit(python.readAllStandardError()));
    }
    tree = parseTree(QString::fromUtf8(python.readAllStandardOutput()));
    return {};
}

QString TestDesktopAccessibility::WaitForTree(
    const DesktopProgram& program, const std::function<bool(const Tree&)>& holds, Tree& tree)
{
    QString failure;
    m_desktop->WaitFor(
        [&] {
            failure = ReadTree(program, tree);
            return !failure.isEmpty() || holds(tree);
        },
        std::chrono::seconds(20));
    return failure;
}

void TestDesktopAccessibility::mainWindowIsAFrame()
{
    TurnOnAccessibility();
    Viewer viewer(*m_desktop);
    VERIFY_NO_PROBLEM(StartInPlace(viewer));
    Tree tree;
    VERIFY_NO_PROBLEM(WaitForTree(
        viewer, [](const Tree& read) { return window(read, MainTitle) != nullptr; }, tree));
    const Accessible* main = window(tree, MainTitle);
    QVERIFY2(main, qPrintable(describe(tree)));
    QCOMPARE(main->Role, QStringLiteral("frame"));
    QVERIFY2(!main->Has("modal"), qPrintable(describe(tree)));
    VERIFY_NO_PROBLEM(holdsWhatItShows(tree, main));
}

void TestDesktopAccessibility::countDialogIsAModalDialog()
{
    TurnOnAccessibility();
    Viewer viewer(*m_desktop);
    VERIFY_NO_PROBLEM(StartInPlace(viewer));
    std::vector<QPoint> menuItems;
    VERIFY_NO_PROBLEM(MenuItems(viewer, menuItems));
    QVERIFY2(!menuItems.empty(), "The menu bar shows no words");
    DropDown dropDown;
    VERIFY_NO_PROBLEM(OpenDropDown(viewer, menuItems.front(), dropDown));
    VERIFY_NO_PROBLEM(ChooseEntry(dropDown));
    QVERIFY2(m_desktop->WaitFor([&] { return viewer.Shown(DialogTitle) != 0; }),
        "The count dialog did not open");

    Tree tree;
    VERIFY_NO_PROBLEM(WaitForTree(
        viewer, [](const Tree& read) { return window(read, DialogTitle) != nullptr; }, tree));
    const Accessible* dialog = window(tree, DialogTitle);
    QVERIFY2(dialog, qPrintable(describe(tree)));
    QCOMPARE(dialog->Role, QStringLiteral("dialog"));
    QVERIFY2(dialog->Has("modal"), qPrintable(describe(tree)));
    VERIFY_NO_PROBLEM(holdsWhatItShows(tree, dialog));
    const Tree controls = inside(tree, dialog);
    const auto edit = std::find_if(controls.begin(), controls.end(),
        [](const Accessible& node) { return node.Role == QLatin1String("text"); });
    QVERIFY2(edit != controls.end(), qPrintable(describe(tree)));
    QCOMPARE(edit->Name, DialogTitle);
}

namespace {

const QString ToolBar2Hint
    = QStringLiteral("Компонент TToolBar - набор кнопок для графических примитивов");
const QString ToolBar1Hint = QStringLiteral("Компонент TToolBar - набор кнопок для инструментов\\n"
                                            "(установка, удаление, перемещение и т.д. примитива)");
const QString ToolBar3Hint = QStringLiteral("Компонент TToolBar - набор кнопок для цветов\\n"
                                            "(Выбор для второго цвета - щелчек с Shift)");
const QString ToolBar4Hint = QStringLiteral("Компонент TToolBar - набор кнопок для стилей\\n"
                                            "(Выбор для второго цвета - щелчек с Shift)");

QString buttonName(int number)
{
    return QStringLiteral("ToolButton%1").arg(number);
}

// The object with the name, or nothing.
const Accessible* named(const Tree& tree, const QString& name)
{
    const auto found = std::find_if(
        tree.begin(), tree.end(), [&](const Accessible& node) { return node.Name == name; });
    return found == tree.end() ? nullptr : &*found;
}

// The names of the checked tool buttons, in the order of the tree.
QStringList checkedButtons(const Tree& tree)
{
    QStringList checked;
    for (const Accessible& node : tree) {
        if (node.Name.startsWith(QLatin1String("ToolButton")) && node.Has("checked"))
            checked.append(node.Name);
    }
    return checked;
}

bool allButtonsRead(const Tree& tree)
{
    for (int number = 1; number <= 40; ++number) {
        if (!named(tree, buttonName(number)))
            return false;
    }
    return true;
}

// The objects right below the node.
Tree childrenOf(const Tree& tree, const Accessible& node)
{
    Tree children;
    for (const Accessible& below : inside(tree, &node)) {
        if (below.Depth == node.Depth + 1)
            children.push_back(below);
    }
    return children;
}

} // namespace

QString TestDesktopAccessibility::ReadEditorTree(Editor& editor, Tree& tree)
{
    QString failure = editor.WaitForWindow();
    if (failure.isEmpty())
        failure = WaitForOuter(editor, EditorOuter);
    if (failure.isEmpty())
        failure = WaitForTree(editor, allButtonsRead, tree);
    if (failure.isEmpty() && !allButtonsRead(tree))
        failure = QStringLiteral("Not every tool button is in the tree:\n") + describe(tree);
    return failure;
}

// Every object the editor shows is what it looks like: tool bars of buttons named by their
// captions and described by their palette's hint, check boxes for the palettes that keep a
// selection with the two first buttons checked, push buttons for the others, each with one
// action; the swatches say their colour; the canvas is a canvas in a pane with its two bars, and
// no scroll bar that is not shown is there.
void TestDesktopAccessibility::editorControlsTellWhatTheyAre()
{
    TurnOnAccessibility();
    Editor editor(*m_desktop);
    Tree tree;
    VERIFY_NO_PROBLEM(ReadEditorTree(editor, tree));
    const Accessible* main = window(tree, QStringLiteral("Векторный графический редактор"));
    QVERIFY2(main, qPrintable(describe(tree)));
    QCOMPARE(main->Role, QStringLiteral("frame"));
    VERIFY_NO_PROBLEM(holdsWhatItShows(tree, main));

    QStringList palettes;
    for (const Accessible& node : tree) {
        if (node.Role == QLatin1String("tool bar"))
            palettes.append(node.Description);
    }
    QCOMPARE(palettes, (QStringList { ToolBar2Hint, ToolBar1Hint, ToolBar3Hint, ToolBar4Hint }));
    for (int number = 1; number <= 40; ++number) {
        const Accessible* button = named(tree, buttonName(number));
        const bool check = number <= 16;
        QCOMPARE(button->Role, check ? QStringLiteral("check box") : QStringLiteral("push button"));
        QCOMPARE(button->Description,
            number <= 10       ? ToolBar2Hint
                : number <= 16 ? ToolBar1Hint
                : number <= 32 ? ToolBar3Hint
                               : ToolBar4Hint);
        QCOMPARE(button->Actions, QStringList { QStringLiteral("Press") });
        QVERIFY2(!button->Has("pressed"), qPrintable(button->Name));
    }
    QCOMPARE(checkedButtons(tree), (QStringList { buttonName(1), buttonName(11) }));

    const auto described = [&](const QString& text) {
        return std::find_if(tree.begin(), tree.end(),
            [&](const Accessible& node) { return node.Description == text; });
    };
    const auto first = described(QStringLiteral("Компонент TShape - первый цвет (белый)"));
    const auto second = described(QStringLiteral("Компонент TShape - второй цвет (чёрный)"));
    QVERIFY2(first != tree.end() && second != tree.end(), qPrintable(describe(tree)));
    QCOMPARE(first->Role, QStringLiteral("image"));
    const auto canvas
        = described(QStringLiteral("TPaintBox - выровнен alClient по родителю (TScrollBox)"));
    QVERIFY2(canvas != tree.end(), qPrintable(describe(tree)));
    QCOMPARE(canvas->Role, QStringLiteral("canvas"));

    const auto pane = std::find_if(tree.begin(), tree.end(), [&](const Accessible& node) {
        const Tree children = childrenOf(tree, node);
        return !children.empty() && children.front().Description == canvas->Description;
    });
    QVERIFY2(pane != tree.end(), qPrintable(describe(tree)));
    QCOMPARE(pane->Role, QStringLiteral("panel"));
    QStringList parts;
    for (const Accessible& child : childrenOf(tree, *pane))
        parts.append(child.Role);
    QCOMPARE(parts,
        (QStringList { QStringLiteral("canvas"), QStringLiteral("scroll bar"),
            QStringLiteral("scroll bar") }));
    int bars = 0;
    for (const Accessible& node : tree) {
        if (node.Role != QLatin1String("scroll bar"))
            continue;
        ++bars;
        QVERIFY2(node.Has("showing") && !node.Place.isEmpty(), qPrintable(describe(tree)));
    }
    QCOMPARE(bars, 2);
    QStringList barNames;
    for (const Accessible& node : tree) {
        if (node.Role == QLatin1String("scroll bar"))
            barNames.append(node.Name);
    }
    barNames.sort();
    QCOMPARE(barNames,
        (QStringList { QStringLiteral("Вертикальная"), QStringLiteral("Горизонтальная") }));
}

// A tool button's action does what a click does: in a check palette it moves the selection
// there, and again on the selected button it leaves it; on a colour button it changes nothing.
void TestDesktopAccessibility::editorActionClicks()
{
    TurnOnAccessibility();
    Editor editor(*m_desktop);
    Tree tree;
    VERIFY_NO_PROBLEM(ReadEditorTree(editor, tree));
    const std::vector<std::pair<int, QStringList>> steps {
        { 7, { buttonName(7), buttonName(11) } },
        { 7, { buttonName(7), buttonName(11) } },
        { 13, { buttonName(7), buttonName(13) } },
        { 20, { buttonName(7), buttonName(13) } },
    };
    // Taken apart by hand: clang 14 cannot capture a structured binding in a lambda.
    for (const auto& step : steps) {
        const QStringList& checked = step.second;
        VERIFY_NO_PROBLEM(ReadTree(editor, tree, buttonName(step.first)));
        VERIFY_NO_PROBLEM(WaitForTree(
            editor, [&](const Tree& read) { return checkedButtons(read) == checked; }, tree));
        QCOMPARE(checkedButtons(tree), checked);
    }
}

// While the mouse button is held on a tool button it is pressed, and only then.
void TestDesktopAccessibility::editorButtonPressedWhileHeld()
{
    TurnOnAccessibility();
    Editor editor(*m_desktop);
    Tree tree;
    VERIFY_NO_PROBLEM(ReadEditorTree(editor, tree));
    const QRect button = named(tree, buttonName(3))->Place;
    QVERIFY2(!button.isEmpty(), qPrintable(describe(tree)));
    VERIFY_NO_PROBLEM(MovePointer(button.center()));
    VERIFY_NO_PROBLEM(Drive(QStringLiteral("xdotool"), { QStringLiteral("mousedown"), "1" }));
    const auto pressed = [&](const Tree& read) {
        const Accessible* node = named(read, buttonName(3));
        return node && node->Has("pressed");
    };
    VERIFY_NO_PROBLEM(WaitForTree(editor, pressed, tree));
    QVERIFY2(pressed(tree), qPrintable(describe(tree)));
    QVERIFY(!named(tree, buttonName(3))->Has("checked"));
    VERIFY_NO_PROBLEM(Drive(QStringLiteral("xdotool"), { QStringLiteral("mouseup"), "1" }));
    VERIFY_NO_PROBLEM(WaitForTree(
        editor, [&](const Tree& read) { return !pressed(read) && allButtonsRead(read); }, tree));
    QCOMPARE(checkedButtons(tree), (QStringList { buttonName(3), buttonName(11) }));
}

// A reader hears a checked state change with the new state, and reads that state back from the
// button as it hears: the button that went down as checked, the one that went up as not.
void TestDesktopAccessibility::checkedChangesCarryTheNewState()
{
    TurnOnAccessibility();
    Editor editor(*m_desktop);
    Tree tree;
    VERIFY_NO_PROBLEM(ReadEditorTree(editor, tree));
    QProcess python;
    python.setProcessEnvironment(m_desktop->Environment());
    python.start(QStringLiteral("/usr/bin/python3"),
        { QStringLiteral("-c"), QString::fromUtf8(CheckedEventsScript),
            QString::number(editor.Process().Pid()), buttonName(7), QStringLiteral("2") });
    QVERIFY(python.waitForFinished(30000));
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    QStringList heard = QString::fromUtf8(python.readAllStandardOutput())
                            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    heard.sort();
    QCOMPARE(heard,
        (QStringList { QStringLiteral("ToolButton1=0/0"), QStringLiteral("ToolButton7=1/1") }));
}

// A window too short for the left column clips the instrument palette away: its buttons say they
// are not showing, and those that show in part take up only what shows. A reader hears the
// buttons go off the screen and come back, as it hears of hidden ones: one that keeps what it
// heard read the palette on at the small size.
void TestDesktopAccessibility::clippedButtonsAreNotShowing()
{
    TurnOnAccessibility();
    Editor editor(*m_desktop);
    Tree tree;
    VERIFY_NO_PROBLEM(ReadEditorTree(editor, tree));
    const QSize shown = m_desktop->ScreenRect(editor.Window()).size();
    QProcess listener;
    listener.setProcessEnvironment(m_desktop->Environment());
    listener.start(QStringLiteral("/usr/bin/python3"),
        { QStringLiteral("-c"), QString::fromUtf8(ShowingEventsScript),
            QString::number(editor.Process().Pid()), buttonName(11) });
    QString heard;
    const auto hears = [&](const char* line) {
        return m_desktop->WaitFor(
            [&] {
                listener.waitForReadyRead(0);
                heard += QString::fromUtf8(listener.readAllStandardOutput());
                return heard.split(QLatin1Char('\n')).contains(QLatin1String(line));
            },
            std::chrono::seconds(20));
    };
    QVERIFY2(hears("listening"), listener.readAllStandardError().constData());
    VERIFY_NO_PROBLEM(Resize(editor.Window(), QSize(500, 230)));
    const auto clipped = [&](const Tree& read) {
        if (m_desktop->ScreenRect(editor.Window()).size() != QSize(500, 230))
            return false;
        for (int number = 11; number <= 16; ++number) {
            const Accessible* button = named(read, buttonName(number));
            if (!button || button->Has("showing"))
                return false;
        }
        return true;
    };
    VERIFY_NO_PROBLEM(WaitForTree(editor, clipped, tree));
    QVERIFY2(clipped(tree), qPrintable(describe(tree)));
    const QRect client = m_desktop->ScreenRect(editor.Window());
    for (int number = 1; number <= 40; ++number) {
        const Accessible* button = named(tree, buttonName(number));
        if (button->Has("showing"))
            QVERIFY2(client.contains(button->Place), qPrintable(describe(tree)));
    }
    QVERIFY2(hears("ToolButton11=0"), qPrintable(heard));
    VERIFY_NO_PROBLEM(Resize(editor.Window(), shown));
    QVERIFY2(hears("ToolButton11=1"), qPrintable(heard));
    listener.kill();
    listener.waitForFinished();
}

// The menu bar of either program marks its active item while the pointer is over it, and while
// the keyboard is on the bar; with the pointer away, and the keyboard gone, it is as it was.
void TestDesktopAccessibility::menuBarShowsItsActiveItem()
{
    Viewer viewer(*m_desktop);
    VERIFY_NO_PROBLEM(StartInPlace(viewer));
    Editor editor(*m_desktop);
    VERIFY_NO_PROBLEM(editor.WaitForWindow());
    VERIFY_NO_PROBLEM(WaitForOuter(editor, EditorOuter));
    for (const DesktopProgram* program : { static_cast<const DesktopProgram*>(&viewer),
             static_cast<const DesktopProgram*>(&editor) }) {
        VERIFY_NO_PROBLEM(Drive(QStringLiteral("wmctrl"),
            { QStringLiteral("-i"), QStringLiteral("-a"), QString::number(program->Window()) }));
        VERIFY_NO_PROBLEM(MovePointer(QPoint(5, 1000)));
        const QPoint corner = m_desktop->ScreenRect(program->Window()).topLeft();
        // The first rows of the client area, where the bar's first item is.
        const auto bar = [&] {
            return m_desktop->Grab(program->Window())
                .copy(0, 0, 120, 16)
                .convertToFormat(QImage::Format_RGB32);
        };
        QVERIFY(m_desktop->WaitFor([&] { return m_desktop->ActiveWindow() == program->Window(); }));
        const QImage rest = bar();
        VERIFY_NO_PROBLEM(MovePointer(corner + QPoint(15, 8)));
        QVERIFY2(m_desktop->WaitFor([&] { return bar() != rest; }), "The pointer marks no item");
        VERIFY_NO_PROBLEM(MovePointer(QPoint(5, 1000)));
        QVERIFY2(m_desktop->WaitFor([&] { return bar() == rest; }), "The pointer leaves a mark");
        VERIFY_NO_PROBLEM(Keys({ QStringLiteral("alt") }));
        QVERIFY2(m_desktop->WaitFor([&] { return bar() != rest; }), "Alt marks no item");
        VERIFY_NO_PROBLEM(Keys({ QStringLiteral("Escape") }));
        QVERIFY2(m_desktop->WaitFor([&] { return bar() == rest; }), "Escape leaves a mark");
    }
}

QTEST_GUILESS_MAIN(TestDesktopAccessibility)
#include "tst_desktop_accessibility.moc"
