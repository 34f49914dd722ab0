/*
 * Checks two pure decisions about a dialog's buttons: what Enter or Esc does, and which buttons
 * are drawn as the default. Buttons are plain records of four flags written as letter codes, so no
 * widgets or real focus are needed. The two decisions read the same flags but differ in detail,
 * since a disabled default button is still drawn as one although Enter passes it over.
 */
#include "dialog_keys.h"

#include <QTest>

Q_DECLARE_METATYPE(DialogKeyAction)
Q_DECLARE_METATYPE(std::vector<DialogButton>)
Q_DECLARE_METATYPE(std::vector<bool>)

namespace {

// A button by its letters: e enabled, f focused, d Default, c Cancel.
DialogButton button(const char* flags)
{
    // The initialiser is positional: enabled, focused, default, cancel. All four are bools, so a
    // change in the order of the fields would compile and silently mix up the flags.
    const QByteArray f(flags);
    return { f.contains('e'), f.contains('f'), f.contains('d'), f.contains('c') };
}

const DialogKeyAction leftAlone {};
// The key is taken but no button is pressed, which -1 stands for; real indices start at 0.
const DialogKeyAction swallowed { true, -1 };
DialogKeyAction presses(int index)
{
    return { true, index };
}

} // namespace

class TestDialogKeys : public QObject {
    Q_OBJECT

private slots:
    void keyPressesButton_data();
    void keyPressesButton();
    void defaultShownFollowsFocus_data();
    void defaultShownFollowsFocus();
};

void TestDialogKeys::keyPressesButton_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<std::vector<DialogButton>>("buttons");
    QTest::addColumn<DialogKeyAction>("expected");
    const std::vector<DialogButton> okCancel { button("ed"), button("ec") };
    QTest::newRow("Enter presses Default") << int(Qt::Key_Return) << 0 << okCancel << presses(0);
    QTest::newRow("keypad Enter too") << int(Qt::Key_Enter) << 0 << okCancel << presses(0);
    QTest::newRow("Esc presses Cancel") << int(Qt::Key_Escape) << 0 << okCancel << presses(1);
    // An enabled button with the focus beats the default, even when it is the Cancel button.
    QTest::newRow("Enter presses the focused one")
        << int(Qt::Key_Return) << 0 << std::vector { button("ed"), button("efc") } << presses(1);
    // For Esc only the Cancel flag matters, so the focused button 0 is passed over for button 1.
    QTest::newRow("Esc ignores the focus")
        << int(Qt::Key_Escape) << 0 << std::vector { button("efd"), button("ec") } << presses(1);
    // The search goes in list order and stops at the first match: button 0 has no default flag, 1
    // matches, 2 is not reached.
    QTest::newRow("first Default of two")
        << int(Qt::Key_Return) << 0 << std::vector { button("e"), button("ed"), button("ed") }
        << presses(1);
    QTest::newRow("disabled Default is passed over")
        << int(Qt::Key_Return) << 0 << std::vector { button("d"), button("ed") } << presses(1);
    // Focus on a disabled button does not block Enter; the choice goes on to the default as if
    // nothing had the focus.
    QTest::newRow("disabled focused one falls to Default")
        << int(Qt::Key_Return) << 0 << std::vector { button("f"), button("ed") } << presses(1);
    // With no enabled candidate the key is not taken either, unlike the swallowed cases below.
    QTest::newRow("disabled Cancel presses nothing")
        << int(Qt::Key_Escape) << 0 << std::vector { button("c") } << leftAlone;
    QTest::newRow("no Default: Enter left alone")
        << int(Qt::Key_Return) << 0 << std::vector { button("e") } << leftAlone;
    // The element type is spelled out because an empty list gives the compiler nothing to deduce
    // it from.
    QTest::newRow("no buttons") << int(Qt::Key_Escape) << 0 << std::vector<DialogButton> {}
                                << leftAlone;
    QTest::newRow("other key") << int(Qt::Key_Space) << 0 << okCancel << leftAlone;
    QTest::newRow("Shift+Enter swallowed")
        << int(Qt::Key_Return) << int(Qt::ShiftModifier) << okCancel << swallowed;
    QTest::newRow("Ctrl+Esc swallowed")
        << int(Qt::Key_Escape) << int(Qt::ControlModifier) << okCancel << swallowed;
    // Modifiers are judged before the buttons, so the key is taken even when there is nothing to
    // press.
    QTest::newRow("Alt+Enter swallowed, even without buttons")
        << int(Qt::Key_Enter) << int(Qt::AltModifier) << std::vector<DialogButton> {} << swallowed;
    // Qt sets this modifier for keys of the numeric pad; if it counted like Shift, the keypad's
    // Enter would be swallowed.
    QTest::newRow("keypad modifier counts for nothing")
        << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << okCancel << presses(0);
}

void TestDialogKeys::keyPressesButton()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(std::vector<DialogButton>, buttons);
    QFETCH(DialogKeyAction, expected);
    // The column holds the modifiers' flag bits, which are never negative.
    const DialogKeyAction action = ChooseDialogKey(key,
        Qt::KeyboardModifiers::fromInt(static_cast<Qt::KeyboardModifiers::Int>(modifiers)),
        buttons);
    // The fields are compared one by one, so a failure tells whether taking the key or the choice
    // of button went wrong.
    QCOMPARE(action.Taken, expected.Taken);
    QCOMPARE(action.Pressed, expected.Pressed);
}

void TestDialogKeys::defaultShownFollowsFocus_data()
{
    QTest::addColumn<std::vector<DialogButton>>("buttons");
    QTest::addColumn<std::vector<bool>>("expected");
    // The result has one entry per button in the same order. Both default buttons are marked, the
    // disabled one included, whereas Enter would press only the first.
    QTest::newRow("no focus: the Default ones") << std::vector { button("ed"), button("ec"),
        button("d") } << std::vector { true, false, true };
    // Focus moves the mark: the default button loses it to the focused one, which matches what
    // Enter would press.
    QTest::newRow("focus on another: that one alone")
        << std::vector { button("ed"), button("efc") } << std::vector { false, true };
    QTest::newRow("focus on the Default")
        << std::vector { button("efd"), button("e") } << std::vector { true, false };
    QTest::newRow("none") << std::vector<DialogButton> {} << std::vector<bool> {};
}

void TestDialogKeys::defaultShownFollowsFocus()
{
    QFETCH(std::vector<DialogButton>, buttons);
    QFETCH(std::vector<bool>, expected);
    QCOMPARE(ShownAsDefault(buttons), expected);
}

// Neither decision touches a widget, so no application object is created.
QTEST_APPLESS_MAIN(TestDialogKeys)
#include "tst_dialog_keys.moc"
