/*
 * Feeds form descriptions to the reader and checks the form that comes out, or the EReadError
 * raised instead. The forms declared here offer the properties and handlers that the texts name,
 * and record what is called on them. Most tests hand the text straight to ReadDescriptions; the
 * one for a derived form goes through Load and needs the two files that initTestCase writes. Two
 * tables cover texts that are wrong or extreme, another test covers how a large menu is torn down,
 * and the test of a number outside an enumeration has to stay last.
 */
#include "class_registry.h"
#include "form.h"
#include "menus.h"
#include "toolkit_test_main.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <vector>

// The form the error table reads over: a couple of fields and handlers, and a method with the
// wrong signature for a handler.
class TTestForm : public TForm {
    Q_OBJECT
    Q_PROPERTY(TMainMenu* Menu1 MEMBER Menu1)
    Q_PROPERTY(TMenuItem* Item1 MEMBER Item1)
    Q_PROPERTY(TMenuItem* Item2 MEMBER Item2)
    Q_PROPERTY(TMenuItem* Item3 MEMBER Item3)
public:
    using TForm::TForm;

    // Filled by the reader with the component of the same name, so a field keeps its null when the
    // text has no such component. The name of the property must match the name in the description.
    TMainMenu* Menu1 = nullptr;
    TMenuItem* Item1 = nullptr;
    TMenuItem* Item2 = nullptr;
    TMenuItem* Item3 = nullptr;

    // Keeps the senders in order, so that a test can tell which items were clicked and in what
    // sequence.
    Q_INVOKABLE void ItemClick(TObject* Sender) { Clicked.push_back(Sender); }
    Q_INVOKABLE void FormResize(TObject*) { ++Resizes; }
    // Has no TObject* parameter, so it can be found by its name and must still be refused as a
    // handler.
    Q_INVOKABLE void NotAHandler() { }

    std::vector<TObject*> Clicked;
    int Resizes = 0;
};

// A base form and a form derived from it, each with its own description in the test's
// directory, as the viewer's dialogs are.
class TBaseTestForm : public TForm {
    Q_OBJECT
    Q_CLASSINFO("Description", "tst:Base.form")
    Q_PROPERTY(TMainMenu* Menu1 MEMBER Menu1)
    Q_PROPERTY(TMenuItem* Item1 MEMBER Item1)
public:
    using TForm::TForm;

    TMainMenu* Menu1 = nullptr;
    TMenuItem* Item1 = nullptr;

    // Notes the state of the form at the moment of the call, since Loading and the number of
    // components can't be told for that moment once Load has returned.
    Q_INVOKABLE void FormCreate(TObject*)
    {
        ++Creates;
        LoadingAtCreate = Loading();
        ComponentsAtCreate = ComponentCount();
    }
    Q_INVOKABLE void FormResize(TObject*) { ++Resizes; }

    int Creates = 0;
    // Starts as true, so that the check for false fails too if FormCreate is not called at all.
    bool LoadingAtCreate = true;
    int ComponentsAtCreate = 0;
    int Resizes = 0;
};

// Its description builds on that of the base class: it changes some of the base's values and adds
// Item2 and a handler that the base does not have. The "tst:" in front of the file names is a
// search prefix of QDir, which has to be set before Load is called.
class TDerivedTestForm : public TBaseTestForm {
    Q_OBJECT
    Q_CLASSINFO("Description", "tst:Derived.form")
    Q_PROPERTY(TMenuItem* Item2 MEMBER Item2)
public:
    using TBaseTestForm::TBaseTestForm;

    TMenuItem* Item2 = nullptr;

    Q_INVOKABLE void ItemClick(TObject* Sender) { Clicked.push_back(Sender); }

    std::vector<TObject*> Clicked;
};

namespace {

// Menu names Menu1 lines before Menu1 is declared, so reading it also shows that a reference may
// run ahead of its component.
const char* const baseDescription = R"(object BaseDlg: TBaseTestForm
  Left = 10
  Top = 20
  Width = 300
  Height = 200
  Caption = "Базовое окно"
  Font.Style = [fsBold]
  Menu = Menu1
  OnCreate = FormCreate
  OnResize = FormResize
  object Menu1: TMainMenu
    object Item1: TMenuItem
      Caption = "Первый"
    end
  end
end
)";

// Sets Left, Caption and Font.Style anew and leaves out Top, Width and Height, which must keep the
// values of the base. The word "inherited" reopens a component of the base, while "object" makes a
// new one.
const char* const derivedDescription = R"(inherited DerivedDlg: TDerivedTestForm
  Left = 50
  Caption = "Производное окно"
  Font.Style = []
  inherited Menu1: TMainMenu
    inherited Item1: TMenuItem
      OnClick = ItemClick
    end
    object Item2: TMenuItem
      Caption = "Второй"
    end
  end
end
)";

// In the order in which the owner holds them, so the tests can check that order along with the
// names.
QStringList componentNames(const TComponent& owner)
{
    QStringList names;
    for (int i = 0; i < owner.ComponentCount(); ++i)
        names << owner.Components(i)->Name();
    return names;
}

// Reads the texts from Qt's own menu bar and not from the toolkit's items, which shows that the
// items have reached what the user sees.
QStringList barTexts(const TMainMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.MenuBar()->actions())
        texts << action->text();
    return texts;
}

} // namespace

class TestFormReader : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void errors_data();
    void errors();
    void hostileDescriptions_data();
    void hostileDescriptions();
    void manyMenuItemsTearDownWithoutRebuildingTheMenu_data();
    void manyMenuItemsTearDownWithoutRebuildingTheMenu();
    void readsComponentsInOrderWithTheirProperties();
    void derivedDescriptionReadsOverTheBaseOne();
    // Qt Test runs the slots in the order of these declarations, so it is the place here, not that
    // of the body below, that makes this one the last.
    void numberOutsideAnEnumerationIsRejected();

private:
    // Lives as long as the test object and removes the directory with it, so the files are there
    // for all the tests.
    QTemporaryDir m_descriptions;
};

void TestFormReader::initTestCase()
{
    // A failed check in initTestCase keeps the other tests from running, so none of them meets
    // missing files.
    QVERIFY(m_descriptions.isValid());
    for (const auto& [name, text] : { std::pair { "Base.form", baseDescription },
             std::pair { "Derived.form", derivedDescription } }) {
        QFile file(m_descriptions.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(text) > 0);
    }
    // From here on "tst:Base.form" and "tst:Derived.form" lead to the files just written.
    QDir::setSearchPaths(QStringLiteral("tst"), { m_descriptions.path() });
}

void TestFormReader::errors_data()
{
    // Read before the text as the description of a base form; left empty, the text is the only
    // description.
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("text");
    // The place the message must start with. Lines count from 1, and the line with the top object
    // is the first.
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("word");

    const QString none;
    const QString base = QStringLiteral("object Test: TForm\n"
                                        "  object Menu1: TMainMenu\n"
                                        "  end\n"
                                        "end\n");

    QTest::newRow("unknown class") << none
                                   << "object Test: TTestForm\n"
                                      "  object Menu1: TNopeMenu\n"
                                      "  end\n"
                                      "end\n"
                                   << "Test.form:2"
                                   << "TNopeMenu";
    QTest::newRow("unknown component in inherited") << none
                                                    << "object Test: TTestForm\n"
                                                       "  inherited Nope: TMainMenu\n"
                                                       "  end\n"
                                                       "end\n"
                                                    << "Test.form:2"
                                                    << "Nope";
    // The base is read without fault, so the place has to name the second description and a line
    // within it.
    QTest::newRow("unknown inherited component of the base") << base
                                                             << "inherited Test: TTestForm\n"
                                                                "  inherited Menu2: TMainMenu\n"
                                                                "  end\n"
                                                                "end\n"
                                                             << "Test.form:2"
                                                             << "Menu2";
    // Menu1 exists in the base, but as a TMainMenu: the class written after "inherited" must agree
    // with it.
    QTest::newRow("inherited component of another class") << base
                                                          << "inherited Test: TTestForm\n"
                                                             "  inherited Menu1: TMenuItem\n"
                                                             "  end\n"
                                                             "end\n"
                                                          << "Test.form:2"
                                                          << "Menu1";
    QTest::newRow("unknown property") << none
                                      << "object Test: TTestForm\n"
                                         "  Nope = 1\n"
                                         "end\n"
                                      << "Test.form:2"
                                      << "Nope";
    QTest::newRow("line counts blank and comment lines") << none
                                                         << "object Test: TTestForm\n"
                                                            "\n"
                                                            "  # a note\n"
                                                            "  Nope = 1\n"
                                                            "end\n"
                                                         << "Test.form:4"
                                                         << "Nope";
    // The message gives the whole path, not just the part after the dot.
    QTest::newRow("unknown nested property") << none
                                             << "object Test: TTestForm\n"
                                                "  Font.Nope = 1\n"
                                                "end\n"
                                             << "Test.form:2"
                                             << "Font.Nope";
    QTest::newRow("unknown object of a nested property") << none
                                                         << "object Test: TTestForm\n"
                                                            "  Nope.Name = \"x\"\n"
                                                            "end\n"
                                                         << "Test.form:2"
                                                         << "Nope.Name";
    QTest::newRow("unknown enumeration value") << none
                                               << "object Test: TTestForm\n"
                                                  "  BorderStyle = bsNope\n"
                                                  "end\n"
                                               << "Test.form:2"
                                               << "bsNope";
    QTest::newRow("unknown set member") << none
                                        << "object Test: TTestForm\n"
                                           "  Font.Style = [fsBold, fsNope]\n"
                                           "end\n"
                                        << "Test.form:2"
                                        << "fsNope";
    QTest::newRow("unknown handler") << none
                                     << "object Test: TTestForm\n"
                                        "  OnResize = NopeResize\n"
                                        "end\n"
                                     << "Test.form:2"
                                     << "NopeResize";
    // Unlike in the row above, the method exists; it is refused for its missing Sender parameter.
    QTest::newRow("method that is not a handler") << none
                                                  << "object Test: TTestForm\n"
                                                     "  OnResize = NotAHandler\n"
                                                     "end\n"
                                                  << "Test.form:2"
                                                  << "NotAHandler";
    QTest::newRow("string for an int") << none
                                       << "object Test: TTestForm\n"
                                          "  Width = \"wide\"\n"
                                          "end\n"
                                       << "Test.form:2"
                                       << "wide";
    QTest::newRow("int for a string") << none
                                      << "object Test: TTestForm\n"
                                         "  Caption = 12\n"
                                         "end\n"
                                      << "Test.form:2"
                                      << "12";
    // Above 2147483647, the largest int, so it has to be refused and not cut down to some other
    // width.
    QTest::newRow("int out of range") << none
                                      << "object Test: TTestForm\n"
                                         "  Width = 99999999999\n"
                                         "end\n"
                                      << "Test.form:2"
                                      << "99999999999";
    QTest::newRow("unterminated string") << none
                                         << "object Test: TTestForm\n"
                                            "  Caption = \"Form1\n"
                                            "end\n"
                                         << "Test.form:2"
                                         << "unterminated";
    // The text stops where an "end" is due, and the place given is its last line.
    QTest::newRow("missing end") << none
                                 << "object Test: TTestForm\n"
                                    "  Width = 5\n"
                                 << "Test.form:2"
                                 << "end";
    QTest::newRow("text after the end") << none
                                        << "object Test: TTestForm\n"
                                           "end\n"
                                           "Width = 5\n"
                                        << "Test.form:3"
                                        << "Width";
    QTest::newRow("duplicate component name") << none
                                              << "object Test: TTestForm\n"
                                                 "  object Menu1: TMainMenu\n"
                                                 "  end\n"
                                                 "  object Menu1: TMainMenu\n"
                                                 "  end\n"
                                                 "end\n"
                                              << "Test.form:4"
                                              << "Menu1";
    // Names are compared without regard to case, and the message shows the second one as it was
    // written.
    QTest::newRow("duplicate name in another case") << none
                                                    << "object Test: TTestForm\n"
                                                       "  object Menu1: TMainMenu\n"
                                                       "  end\n"
                                                       "  object MENU1: TMainMenu\n"
                                                       "  end\n"
                                                       "end\n"
                                                    << "Test.form:4"
                                                    << "MENU1";
    // "object" would make a second Menu1 beside that of the base; only "inherited" may name it
    // again.
    QTest::newRow("derived object named as a base component") << base
                                                              << "inherited Test: TTestForm\n"
                                                                 "  object Menu1: TMainMenu\n"
                                                                 "  end\n"
                                                                 "end\n"
                                                              << "Test.form:2"
                                                              << "Menu1";
    // Since a component may be declared further down, a reference cannot be judged at once. The
    // error must still name the line on which the reference stands, not the one where the reading
    // ended.
    QTest::newRow("reference to an unknown component") << none
                                                       << "object Test: TTestForm\n"
                                                          "  Menu = Nope\n"
                                                          "end\n"
                                                       << "Test.form:2"
                                                       << "Nope";
    // Test is the form itself: the name is known, but a form is no TMainMenu.
    QTest::newRow("reference to a component of another class") << none
                                                               << "object Test: TTestForm\n"
                                                                  "  Menu = Test\n"
                                                                  "end\n"
                                                               << "Test.form:2"
                                                               << "Test";
    // The message names the class of the parent, which is what makes the item misplaced.
    QTest::newRow("menu item outside a menu") << none
                                              << "object Test: TTestForm\n"
                                                 "  object Item1: TMenuItem\n"
                                                 "  end\n"
                                                 "end\n"
                                              << "Test.form:2"
                                              << "TTestForm";
    // With no description before it, there is nothing to inherit from.
    QTest::newRow("inherited as the first description's keyword") << none
                                                                  << "inherited Test: TTestForm\n"
                                                                     "end\n"
                                                                  << "Test.form:1"
                                                                  << "inherited";
    // The class in the first line must fit the form that was handed to the reader, here a
    // TTestForm.
    QTest::newRow("top object of another class") << none
                                                 << "object Test: TMainMenu\n"
                                                    "end\n"
                                                 << "Test.form:1"
                                                 << "TMainMenu";
}

// Each error names the file, the line and the word at fault.
void TestFormReader::errors()
{
    QFETCH(QString, base);
    QFETCH(QString, text);
    QFETCH(QString, location);
    QFETCH(QString, word);

    std::vector<Description> descriptions;
    // The base goes first, because the descriptions are read in this order, each one over those
    // before it.
    if (!base.isEmpty())
        descriptions.push_back({ QStringLiteral("Base.form"), base });
    descriptions.push_back({ QStringLiteral("Test.form"), text });
    // Declared outside the try block, so that it outlives a failed read: its destructor then also
    // has to cope with a form read only in part.
    TTestForm form(nullptr);
    try {
        ReadDescriptions(form, descriptions, FindClass);
    } catch (const EReadError& error) {
        const QString message = error.Message();
        QVERIFY2(message.startsWith(location + QLatin1Char(':')), qPrintable(message));
        QVERIFY2(message.contains(word), qPrintable(message));
        return;
    }
    // Reached only when the faulty text was read without an error.
    QFAIL("no EReadError");
}

namespace {

QString nestedPanels(int levels)
{
    QString text = QStringLiteral("object Test: TTestForm\n");
    for (int i = 1; i <= levels; ++i)
        text += QString(i * 2, QLatin1Char(' ')) + QStringLiteral("object P%1: TPanel\n").arg(i);
    // Counts down to 0 and not to 1, as the last "end" closes the form itself.
    for (int i = levels; i >= 0; --i)
        text += QString(i * 2, QLatin1Char(' ')) + QStringLiteral("end\n");
    return text;
}

// One item of the menu bar with the given number of items below it. The tail comes after the menu
// is closed, so that a faulty tail is met only when all the items have been made.
QString menuOf(int items, const QString& tail = {})
{
    QString text = QStringLiteral("object Test: TTestForm\n"
                                  "  Menu = Menu1\n"
                                  "  object Menu1: TMainMenu\n"
                                  "    object Item1: TMenuItem\n"
                                  "      Caption = \"Файл\"\n");
    // The number goes in for both marks, giving each item a name and a caption of its own; the
    // names must differ, since a duplicate is an error.
    for (int i = 0; i < items; ++i)
        text += QStringLiteral("      object M%1: TMenuItem\n"
                               "        Caption = \"Пункт %1\"\n"
                               "      end\n")
                    .arg(i);
    return text + QStringLiteral("    end\n  end\n") + tail + QStringLiteral("end\n");
}

// Counts the actions put into menus and menu bars.
class ActionsAdded : public QObject {
public:
    // A filter on the application sees the events of the main thread's objects before they do, so
    // the menus need not be known here. It is taken off again in the destructor, before the
    // counter goes.
    ActionsAdded() { qApp->installEventFilter(this); }
    ~ActionsAdded() override { qApp->removeEventFilter(this); }
    ActionsAdded(const ActionsAdded&) = delete;
    ActionsAdded& operator=(const ActionsAdded&) = delete;

    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The comparison adds 1 or 0. Returning false afterwards lets the event go on to its
        // receiver, so that counting changes nothing.
        Count += event->type() == QEvent::ActionAdded;
        return false;
    }
};

} // namespace

// Descriptions that once crashed the reader, overflowed, or were read without a word: each
// reads, or raises an EReadError that starts with its place and says what is wrong there.
void TestFormReader::hostileDescriptions_data()
{
    QTest::addColumn<QString>("text");
    // Empty where the text has to be read; otherwise the beginning of the error that has to come.
    QTest::addColumn<QString>("message");

    const auto form = [](const QString& body) {
        return QStringLiteral("object Test: TTestForm\n") + body + QStringLiteral("end\n");
    };
    const QString button = QStringLiteral("  object B: TButton\n"
                                          "    Caption = \"Кнопка\"\n"
                                          "  end\n");
    QTest::newRow("highest font height overflowed")
        << form("  Font.Height = 2147483647\n" + button) << "";
    // The lowest int has no positive counterpart, so turning its sign around overflows; the row
    // above takes the other end of the range.
    QTest::newRow("lowest font height overflowed")
        << form("  Font.Height = -2147483648\n" + button) << "";
    // The limit from both sides: 32 panels inside each other are read, and in the next row P33 is
    // the first one refused, long before the 3000th. The form itself does not count as a level.
    QTest::newRow("nesting as deep as allowed") << nestedPanels(32) << "";
    QTest::newRow("deep nesting exhausted the stack")
        << nestedPanels(3000) << "Test.form:34: \"P33\" is nested deeper than 32 levels";
    // bsDialog is a known border style, so the name is accepted and it is the scroll box that
    // refuses the value. The message expected ends in a colon, since what follows it is left open
    // here.
    QTest::newRow("setter's error had no place") << form(
        "  object Box: TScrollBox\n"
        "    BorderStyle = bsDialog\n"
        "  end\n") << "Test.form:3: the property \"BorderStyle\" cannot be bsDialog: ";
    QTest::newRow("taken name had no place") << form("  object Menu1: TMainMenu\n"
                                                     "  end\n"
                                                     "  object Menu2: TMainMenu\n"
                                                     "    Name = \"Menu1\"\n"
                                                     "  end\n")
                                             << "Test.form:5: the property \"Name\" cannot be "
                                                "Menu1: ";
    // One more than the largest int; the font colour further down is one less than the lowest.
    QTest::newRow("colour above int became 0")
        << form("  Color = 2147483648\n") << "Test.form:2: the number 2147483648 is out of range";
    QTest::newRow("colour far above int became 0")
        << form("  Color = 99999999999\n") << "Test.form:2: the number 99999999999 is out of range";
    QTest::newRow("font colour below int became 0") << form(
        "  Font.Color = -2147483649\n") << "Test.form:2: the number -2147483649 is out of range";
    QTest::newRow("words after a header were ignored") << form(
        "  object B: TButton Caption = \"x\"\n"
        "  end\n") << "Test.form:2: unexpected \"Caption\" after \"TButton\"";
    QTest::newRow("words after end were ignored") << form(
        "  object B: TButton\n"
        "  end Bogus\n") << "Test.form:3: unexpected \"Bogus\" after \"end\"";
    // The message shows the NUL as \x00, since the character itself could not be seen in it.
    QTest::newRow("NUL after end was ignored")
        << form(QStringLiteral("  object B: TButton\n  end") + QChar(0) + QStringLiteral("\n"))
        << "Test.form:3: unexpected \"\\x00\" after \"end\"";
    QTest::newRow("NUL after a header was ignored")
        << form(QStringLiteral("  object B: TButton") + QChar(0) + QStringLiteral("\n  end\n"))
        << "Test.form:2: unexpected \"\\x00\" after \"TButton\"";
    // The letter makes a word, so the reader gets as far as looking for a property of that name.
    // The symbol in the next row is no word and is refused before that. Both messages must hold
    // the whole character, not half of its pair.
    QTest::newRow("letter outside the basic plane was halved")
        << form("  \U0001D4D0 = 1\n") << "Test.form:2: unknown property \"\U0001D4D0\"";
    QTest::newRow("symbol outside the basic plane was halved")
        << form("  \U0001F600 = 1\n")
        << "Test.form:2: a property or \"end\" expected, found \"\U0001F600\"";
}

void TestFormReader::hostileDescriptions()
{
    QFETCH(QString, text);
    QFETCH(QString, message);

    TTestForm form(nullptr);
    try {
        ReadDescriptions(form, { { QStringLiteral("Test.form"), text } }, FindClass);
        // What is read is used: the form is shown and painted, its font with it.
        QVERIFY(form.Font()->ToQFont().pixelSize() > 0);
        // The descriptions in this table give no width or height, so the form gets a size here
        // before it is painted.
        form.SetBounds(0, 0, 300, 200);
        form.Show();
        // Grabbing renders the widget into a pixmap, which runs the painting code without anything
        // having to look at the screen.
        QVERIFY(!form.Widget()->grab().isNull());
    } catch (const EReadError& error) {
        // Has to be checked by itself, since every text starts with an empty one and the next
        // check would let an unexpected error pass.
        QVERIFY2(!message.isEmpty(), qPrintable(error.Message()));
        QVERIFY2(error.Message().startsWith(message), qPrintable(error.Message()));
        return;
    }
    // Getting here means that the text was read, which is right only for the rows without a
    // message.
    QVERIFY2(message.isEmpty(), "no EReadError");
}

// Each item that went rebuilt the whole menu bar, so that a form of 5000 items took more than
// a minute to go, read in full or not.
void TestFormReader::manyMenuItemsTearDownWithoutRebuildingTheMenu_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("read") << menuOf(5000);
    // The faulty line comes after the menu, so the form is given up with all 5000 items already in
    // it.
    QTest::newRow("failed read") << menuOf(5000, QStringLiteral("  Nope = 1\n"));
}

void TestFormReader::manyMenuItemsTearDownWithoutRebuildingTheMenu()
{
    QFETCH(QString, text);

    // Held by a pointer, so that the form can be destroyed at a chosen point, while the counter is
    // at work.
    auto form = std::make_unique<TTestForm>(nullptr);
    try {
        // In the "failed read" row this throws and the two lines below are skipped; the form is
        // still owned, and its end is measured in the same way.
        ReadDescriptions(*form, { { QStringLiteral("Test.form"), text } }, FindClass);
        QCOMPARE(form->Item1->Count(), 5000);
        form->Show();
    } catch (const EReadError&) {
    }
    // Made only now, because filling the menu adds actions too and those must not be counted.
    const ActionsAdded added;
    form.reset();
    // Lets work that was put off during the destruction run as well, so that a late rebuild is
    // counted before the check.
    QCoreApplication::processEvents();
    QCOMPARE(added.Count, 0);
}

void TestFormReader::readsComponentsInOrderWithTheirProperties()
{
    const QString text = QStringLiteral(R"(object Test: TTestForm
  Left = 12
  Top = -3
  Width = 300
  Height = 200
  Caption = "Окно \"Тест\" \\ ёж"
  Color = clRed
  BorderStyle = bsSingle
  Position = poDefault
  Font.Name = "Arial"
  Font.Height = -13
  Font.Color = 16711680
  Font.Style = [fsBold, fsItalic]
  Menu = Menu1
  OnResize = FormResize
  object Menu1: TMainMenu
    object Item1: TMenuItem
      Caption = "Файл"
      object Item3: TMenuItem
        Caption = "Открыть"
        OnClick = ItemClick
      end
    end
    object Item2: TMenuItem
      Caption = "Выход"
      Enabled = false
      OnClick = ItemClick
    end
  end
end
)");
    TTestForm form(nullptr);
    // The text has items within items, a reference to a menu declared later and handlers, and all
    // of it must be in place when this returns.
    ReadDescriptions(form, { { QStringLiteral("Test.form"), text } }, FindClass);

    QCOMPARE(form.Name(), QStringLiteral("Test"));
    // The order is that of the text, with children right after their parent: Item3, inside Item1,
    // comes before Item2.
    QCOMPARE(componentNames(form), QStringList({ "Menu1", "Item1", "Item3", "Item2" }));
    // The loading state must be over for the components as well as for the form itself.
    for (int i = 0; i < form.ComponentCount(); ++i)
        QVERIFY(!form.Components(i)->Loading());
    QVERIFY(!form.Loading());

    QCOMPARE(form.Left(), 12);
    QCOMPARE(form.Top(), -3);
    QCOMPARE(form.Width(), 300);
    QCOMPARE(form.Height(), 200);
    QCOMPARE(form.Caption(), QStringLiteral("Окно \"Тест\" \\ ёж"));
    QCOMPARE(form.Widget()->windowTitle(), form.Caption());
    QCOMPARE(form.Color(), clRed);
    // Looks past the toolkit's property at the widget's palette: clRed has to arrive there as red
    // 255, with no green or blue.
    QCOMPARE(form.Widget()->palette().color(QPalette::Window), QColor(255, 0, 0));
    QCOMPARE(form.BorderStyle(), bsSingle);
    QCOMPARE(form.Position(), poDefault);
    QCOMPARE(form.Font()->Name(), QStringLiteral("Arial"));
    QCOMPARE(form.Font()->Height(), -13);
    // 16711680 is 0xFF0000 and stands for blue here, since these colours keep blue in the high
    // byte and red in the low one, the other way round from Qt's.
    QCOMPARE(form.Font()->Color(), clBlue);
    QCOMPARE(form.Font()->Style(), TFontStyles(fsBold | fsItalic));

    QCOMPARE(form.Menu1, form.FindComponent(QStringLiteral("Menu1")));
    QCOMPARE(form.Item1, form.FindComponent(QStringLiteral("Item1")));
    QCOMPARE(form.Item2, form.FindComponent(QStringLiteral("Item2")));
    QCOMPARE(form.Item3, form.FindComponent(QStringLiteral("Item3")));
    // Needed beside the comparisons above, which would also hold if the field and the component
    // found were both null.
    QVERIFY(form.Menu1);
    QCOMPARE(form.Menu(), form.Menu1);

    // Items() is the root item of the menu. Its two children are what the bar shows, while Item3
    // belongs to Item1 and does not appear there.
    QCOMPARE(form.Menu1->Items()->Count(), 2);
    QCOMPARE(form.Menu1->Items()->Items(0), form.Item1);
    QCOMPARE(form.Menu1->Items()->Items(1), form.Item2);
    QCOMPARE(form.Item1->Count(), 1);
    QCOMPARE(form.Item1->Items(0), form.Item3);
    QCOMPARE(form.Item3->Caption(), QStringLiteral("Открыть"));
    QVERIFY(!form.Item2->Enabled());
    QCOMPARE(barTexts(*form.Menu1), QStringList({ "Файл", "Выход" }));

    // NOTE: a bound handler runs only when its event comes, never while the form is read.
    QCOMPARE(form.Resizes, 0);
    QVERIFY(form.Clicked.empty());
    // The text gives Item1 no OnClick, so its event must stay unbound.
    QVERIFY(!form.Item1->OnClick);
    form.Item3->Click();
    // Item2 is disabled, and Click still runs its handler, so both senders are expected, in the
    // order of the calls.
    form.Item2->Click();
    QCOMPARE(form.Clicked, std::vector<TObject*>({ form.Item3, form.Item2 }));
    QVERIFY(form.OnResize);
    // Raised by hand, so that the count does not depend on whether or when the window is really
    // resized.
    form.OnResize.Invoke(&form);
    QCOMPARE(form.Resizes, 1);
}

// Load reads the base class's description, then the derived one's over it, then raises
// OnCreate once.
void TestFormReader::derivedDescriptionReadsOverTheBaseOne()
{
    TDerivedTestForm form(nullptr);
    form.Load(FindClass);

    // The name comes from the first line of the derived description and replaces BaseDlg.
    QCOMPARE(form.Name(), QStringLiteral("DerivedDlg"));
    QCOMPARE(form.Left(), 50);
    // Top, Width and Height are given only in the base description and have to survive the second
    // reading.
    QCOMPARE(form.Top(), 20);
    QCOMPARE(form.Width(), 300);
    QCOMPARE(form.Height(), 200);
    QCOMPARE(form.Caption(), QStringLiteral("Производное окно"));
    // An empty set is a value too: it clears the fsBold of the base and is not the same as leaving
    // the line out.
    QCOMPARE(form.Font()->Style(), TFontStyles());

    // Three names and not five: the two inherited components were reopened, not made a second
    // time, and the new one follows them.
    QCOMPARE(componentNames(form), QStringList({ "Menu1", "Item1", "Item2" }));
    QVERIFY(form.Menu1 && form.Item1 && form.Item2);
    QCOMPARE(form.Menu(), form.Menu1);
    // The derived description gives Item1 only a handler, so its caption is still that of the
    // base.
    QCOMPARE(form.Item1->Caption(), QStringLiteral("Первый"));
    QCOMPARE(form.Menu1->Items()->Count(), 2);
    QCOMPARE(form.Menu1->Items()->Items(1), form.Item2);
    QCOMPARE(barTexts(*form.Menu1), QStringList({ "Первый", "Второй" }));

    QCOMPARE(form.Creates, 1);
    QVERIFY(!form.LoadingAtCreate);
    // All three components, Item2 among them, were there when OnCreate ran, so it was raised after
    // the derived description and not between the two.
    QCOMPARE(form.ComponentsAtCreate, 3);
    QCOMPARE(form.Resizes, 0);
    // The handler lives in the derived class, but the item it is bound to was made by the base
    // description.
    form.Item1->Click();
    QCOMPARE(form.Clicked, std::vector<TObject*>({ form.Item1 }));
}

// A number is a colour's value, but no other enumeration's: 7 is no border style, and storing
// it would put a value outside the enumeration into the form.
// NOTE: last, since the sanitizer build stops the program where the value is stored.
void TestFormReader::numberOutsideAnEnumerationIsRejected()
{
    TTestForm form(nullptr);
    try {
        ReadDescriptions(form,
            { { QStringLiteral("Test.form"),
                QStringLiteral(
                    "object Test: TTestForm\n  Color = 255\n  BorderStyle = 7\nend\n") } },
            FindClass);
    } catch (const EReadError& error) {
        QVERIFY2(
            error.Message().startsWith(QLatin1String("Test.form:3:")), qPrintable(error.Message()));
        QVERIFY2(error.Message().contains(QLatin1String("7")), qPrintable(error.Message()));
        // The style the form had before the reading: the refused number must not have been stored.
        QCOMPARE(form.BorderStyle(), bsSizeable);
        return;
    }
    QFAIL("no EReadError");
}

TK_TEST_MAIN(TestFormReader)
#include "tst_form_reader.moc"
