#include "editor_test_case.h"
#include "viewer_test_case.h"

#include <QProcess>
#include <QTest>

namespace {

const QString MainTitle = QStringLiteral("Form1");
const QString DialogTitle = QStringLiteral("Ввод количества фигур");

// Prints the AT-SPI tree of the application with the process id, one object a line: its depth
// below the application, its role, its name, whether it is modal, and its description with its
// line breaks written as "\n".
constexpr const char* TreeScript = R"(
import sys
import pyatspi

def dump(node, depth):
    modal = node.getState().contains(pyatspi.STATE_MODAL)
    description = node.description.replace("\r\n", "\\n").replace("\n", "\\n")
    print(depth, node.getRoleName(), node.name, "modal" if modal else "", description, sep="\t")
    for child in node:
        if child is not None:
            dump(child, depth + 1)

for application in pyatspi.Registry.getDesktop(0):
    if application is not None and application.get_process_id() == int(sys.argv[1]):
        dump(application, 0)
)";

struct Accessible {
    int Depth = 0;
    QString Role;
    QString Name;
    bool Modal = false;
    QString Description;
};

using Tree = std::vector<Accessible>;

Tree parseTree(const QString& text)
{
    Tree tree;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() == 5)
            tree.push_back(
                { fields[0].toInt(), fields[1], fields[2], !fields[3].isEmpty(), fields[4] });
    }
    return tree;
}

QString describe(const Tree& tree)
{
    QStringList lines;
    for (const Accessible& node : tree) {
        lines.append(QString(node.Depth * 2, QLatin1Char(' ')) + node.Role + QStringLiteral(" \"")
            + node.Name + (node.Modal ? QStringLiteral("\" modal") : QStringLiteral("\"")));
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

} // namespace

// What a screen reader reads of the programs: their windows' roles, names and states, and the
// editor's controls' descriptions, in the AT-SPI tree.
class TestDesktopAccessibility : public ViewerTestCase {
    Q_OBJECT

private slots:
    void mainWindowIsAFrame();
    void countDialogIsAModalDialog();
    void editorControlsTellWhatTheyAre();

private:
    // Programs started from now on talk to screen readers, as in a session that runs one.
    void TurnOnAccessibility();
    // Reads the program's AT-SPI tree until it holds, or the time is up; the last tree read is
    // left in tree.
    QString WaitForTree(
        const DesktopProgram& program, const std::function<bool(const Tree&)>& holds, Tree& tree);
};

void TestDesktopAccessibility::TurnOnAccessibility()
{
    m_desktop->SetVariable(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
}

QString TestDesktopAccessibility::WaitForTree(
    const DesktopProgram& program, const std::function<bool(const Tree&)>& holds, Tree& tree)
{
    QString failure;
    m_desktop->WaitFor(
        [&] {
            QProcess python;
            python.setProcessEnvironment(m_desktop->Environment());
            // NOTE: pyatspi is Debian's, for Debian's interpreter, whatever else is on PATH.
            python.start(QStringLiteral("/usr/bin/python3"),
                { QStringLiteral("-c"), QString::fromUtf8(TreeScript),
                    QString::number(program.Process().Pid()) });
            if (!python.waitForFinished(10000) || python.exitCode() != 0) {
                failure = QStringLiteral("Reading the AT-SPI tree failed: %1")
                              .arg(QString::fromLocal8Bit(python.readAllStandardError()));
                return true;
            }
            tree = parseTree(QString::fromUtf8(python.readAllStandardOutput()));
            return holds(tree);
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
    QVERIFY2(!main->Modal, qPrintable(describe(tree)));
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
    QVERIFY2(dialog->Modal, qPrintable(describe(tree)));
    const Tree controls = inside(tree, dialog);
    const auto edit = std::find_if(controls.begin(), controls.end(),
        [](const Accessible& node) { return node.Role == QLatin1String("text"); });
    QVERIFY2(edit != controls.end(), qPrintable(describe(tree)));
    QCOMPARE(edit->Name, DialogTitle);
}

// The editor's window is a frame; its palettes, swatches and canvas carry the text of their hints.
void TestDesktopAccessibility::editorControlsTellWhatTheyAre()
{
    TurnOnAccessibility();
    Editor editor(*m_desktop);
    VERIFY_NO_PROBLEM(editor.WaitForWindow());
    VERIFY_NO_PROBLEM(WaitForOuter(editor, EditorOuter));
    const QString title = QStringLiteral("Векторный графический редактор");
    const QStringList described {
        QStringLiteral("Компонент TToolBar - набор кнопок для графических примитивов"),
        QStringLiteral("Компонент TToolBar - набор кнопок для цветов\\n"
                       "(Выбор для второго цвета - щелчек с Shift)"),
        QStringLiteral("Компонент TShape - первый цвет"),
        QStringLiteral("TPaintBox - выровнен alClient по родителю (TScrollBox)"),
    };
    const auto allDescribed = [&](const Tree& read) {
        return std::all_of(described.begin(), described.end(), [&](const QString& text) {
            return std::any_of(read.begin(), read.end(),
                [&](const Accessible& node) { return node.Description == text; });
        });
    };
    Tree tree;
    VERIFY_NO_PROBLEM(WaitForTree(editor, allDescribed, tree));
    QVERIFY2(allDescribed(tree), qPrintable(describe(tree)));
    const Accessible* main = window(tree, title);
    QVERIFY2(main, qPrintable(describe(tree)));
    QCOMPARE(main->Role, QStringLiteral("frame"));
}

QTEST_GUILESS_MAIN(TestDesktopAccessibility)
#include "tst_desktop_accessibility.moc"
