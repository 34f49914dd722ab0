// The count dialog and the count entry, on the offscreen platform.
#include "Unit1.h"
#include "Unit2.h"
#include "accessible_tree.h"
#include "application.h"
#include "context_menu.h"
#include "toolkit_test_main.h"
#include "viewer_start.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

// The tests reach the Qt widget behind a component here. The result is a plain QWidget, so callers
// cast it statically to QLineEdit or QPushButton and rely on the component really being built on
// that class.
QWidget* widgetOf(TControl* control)
{
    return control->Widget();
}

// The box is a local of the code that opens it, so it can only be found by scanning the top-level
// widgets. The visibility check passes over a box that exists but is not on screen, and null means
// none is showing.
QMessageBox* openMessageBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

} // namespace

// The slots run in the order they are declared and share one pair of forms, so text, selection and
// focus left in the dialog carry over from one slot to the next. Moving a slot can therefore
// change what later ones find. ShowModal blocks, so what happens inside the dialog is queued on a
// zero timer first and runs in the dialog's own event loop.
class TestInputE : public QObject {
    Q_OBJECT

private:
    // Runs the dialog modally, `act` once it is up; the dialog is cancelled if `act` leaves it
    // open, so that a failed check cannot hang the run.
    int showModal(const std::function<void()>& act)
    {
        // Queued before ShowModal, because nothing after that call runs until the dialog has
        // ended. A failed check in `act` returns from `act` alone, so the lines below still run.
        QTimer::singleShot(0, this, [act] {
            if (QTest::qWaitForWindowActive(InputE->Widget()))
                act();
            // A result that `act` has already produced is left as it is, and only a dialog still
            // open is cancelled.
            if (InputE->ModalResult() == mrNone)
                InputE->SetModalResult(mrCancel);
        });
        const int result = InputE->ShowModal();
        // Waits for the main window to become active again and only records the outcome, so each
        // caller decides whether to check it.
        m_mainActiveAgain = QTest::qWaitForWindowActive(Form1->Widget());
        return result;
    }
    // Runs the count entry with the text typed into the box and `finish` ending the dialog;
    // dismisses the message box if one comes and tells whether one came.
    bool enterCount(const QString& text, const std::function<void()>& finish)
    {
        bool boxShown = false;
        // Both timers work through nested loops: this one fires in the dialog's loop, and the one
        // it queues after `finish` looks for the message box, which comes once the dialog has
        // ended and blocks in a loop of its own. With "abc" and OK, the second timer finds the box
        // and clicks it away; with Cancel it finds none and `boxShown` stays false.
        QTimer::singleShot(0, this, [&] {
            QVERIFY(QTest::qWaitForWindowActive(InputE->Widget()));
            InputE->Edit1->SetText(text);
            finish();
            QTimer::singleShot(0, this, [&] {
                QMessageBox* box = openMessageBox();
                if (!box)
                    return;
                boxShown = true;
                QCOMPARE(box->windowTitle(), QStringLiteral("Ошибка"));
                QCOMPARE(box->text(), QStringLiteral("Число не введено!"));
                // TApplication::MessageBox shows the critical icon only when its flags hold
                // MB_ICONERROR, so this pins that the message is raised without that flag.
                QCOMPARE(box->icon(), QMessageBox::NoIcon);
                QCOMPARE(box->buttons().size(), 1);
                box->button(QMessageBox::Ok)->click();
            });
        });
        // Returns only when the dialog, and the message box if one came, have been closed by the
        // timers above.
        Form1->N3->Click();
        m_mainActiveAgain = QTest::qWaitForWindowActive(Form1->Widget());
        return boxShown;
    }
    void pressOk() { InputE->OKBtn->Click(); }

    // Counts the main form's OnPaint calls through the handler set in initTestCase. Tests set it
    // to zero just before the action they measure.
    int m_paints = 0;
    // Whether the main window was active again after the last modal run.
    bool m_mainActiveAgain = false;

private Q_SLOTS:
    void initTestCase()
    {
        StartViewerForms();
        const TNotifyEvent paint = Form1->OnPaint;
        // The form's own handler is copied first and called after counting, so the form still
        // draws as usual. The wrapper goes in before Show, so the first paint passes through it
        // too.
        Form1->OnPaint = TNotifyEvent([this, paint](TObject* sender) {
            ++m_paints;
            paint.Invoke(sender);
        });
        Form1->Show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1->Widget()));
    }

    void cleanupTestCase() { EndViewerForms(); }

    // Qt's own menu on the edit box speaks the interface's language, whatever the locale.
    void editMenuInRussian()
    {
        QCOMPARE(ContextMenuEntries(widgetOf(InputE->Edit1)),
            (QStringList { "Отменить действие", "Повторить действие", "Вырезать", "Копировать",
                "Вставить", "Удалить", "Выделить всё" }));
    }

    // Checks the dialog as created, before any showing. It has to stay ahead of the slots that
    // write to the box, since the text "10" at the end is the initial one.
    void inheritedLayout()
    {
        QVERIFY(!InputE->Widget()->isVisible());
        QCOMPARE(InputE->Caption(), QStringLiteral("Ввод количества фигур"));
        QCOMPARE(InputE->BorderStyle(), bsDialog);
        QCOMPARE(InputE->Position(), poScreenCenter);
        QCOMPARE(InputE->ClientWidth(), 222);
        QCOMPARE(InputE->ClientHeight(), 107);
        QCOMPARE(InputE->Font()->Name(), QStringLiteral("MS Sans Serif"));
        // A negative height measures the characters without the extra leading; -11 corresponds to
        // 8 points at 96 pixels per inch.
        QCOMPARE(InputE->Font()->Height(), -11);
        QCOMPARE(InputE->ActiveControl(), InputE->Edit1);
        // Each rectangle is left, top, width and height within the parent: OKBtn covers x 31 to
        // 105, and CancelBtn begins at 119.
        const std::pair<TControl*, QRect> bounds[] = {
            { InputE->Bevel1, QRect(8, 8, 209, 57) },
            { InputE->OKBtn, QRect(31, 76, 75, 25) },
            { InputE->CancelBtn, QRect(119, 76, 75, 25) },
            { InputE->Edit1, QRect(24, 24, 177, 21) },
        };
        for (const auto& [control, rect] : bounds)
            QCOMPARE(widgetOf(control)->geometry(), rect);
        QCOMPARE(InputE->Bevel1->Shape(), bsFrame);
        QCOMPARE(InputE->OKBtn->Caption(), QStringLiteral("OK"));
        QVERIFY(InputE->OKBtn->Default());
        QCOMPARE(InputE->OKBtn->ModalResult(), mrOk);
        QCOMPARE(InputE->CancelBtn->Caption(), QStringLiteral("Cancel"));
        QVERIFY(InputE->CancelBtn->Cancel());
        QCOMPARE(InputE->CancelBtn->ModalResult(), mrCancel);
        QCOMPARE(InputE->Edit1->Text(), QStringLiteral("10"));
    }

    // Must run first: the first showing selects the whole text of the box.
    void firstShowingSelectsTheText()
    {
        const int result = showModal([] {
            QLineEdit* edit = static_cast<QLineEdit*>(widgetOf(InputE->Edit1));
            // Focus arrives through the event loop, so this is retried rather than checked once.
            QTRY_VERIFY(edit->hasFocus());
            QCOMPARE(edit->selectedText(), QStringLiteral("10"));
            QVERIFY(static_cast<QPushButton*>(widgetOf(InputE->OKBtn))->isDefault());
            // Either way of blocking the main window is accepted: disabling it, or making the
            // dialog the active modal widget.
            QVERIFY(!Form1->Widget()->isEnabled()
                || QApplication::activeModalWidget() == InputE->Widget());
            InputE->CancelBtn->Click();
        });
        QCOMPARE(result, mrCancel);
        QVERIFY(!InputE->Widget()->isVisible());
        QVERIFY(m_mainActiveAgain);
    }

    void tabOrder()
    {
        showModal([] {
            QWidget* edit = widgetOf(InputE->Edit1);
            QTRY_VERIFY(edit->hasFocus());
            // The walk starts in the box and must wrap round to it, which also puts the focus
            // where the backward walk below has to begin.
            QWidget* expected[] = { widgetOf(InputE->OKBtn), widgetOf(InputE->CancelBtn), edit };
            for (QWidget* next : expected) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), next);
            }
            for (QWidget* previous :
                { widgetOf(InputE->CancelBtn), widgetOf(InputE->OKBtn), edit }) {
                // Shift+Tab reaches Qt as Key_Backtab with the Shift modifier, so the test sends
                // that pair.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
                QCOMPARE(QApplication::focusWidget(), previous);
            }
            InputE->CancelBtn->Click();
        });
    }

    void keys_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("result");
        // Held as an int because a value streamed into a row must have exactly the type its column
        // was declared with; the keys are cast for the same reason.
        const int none = Qt::NoModifier;
        QTest::newRow("Enter in the box presses OK")
            << "Edit1" << int(Qt::Key_Return) << none << mrOk;
        // Key_Enter is the keypad's key and Key_Return the main one, so each needs its own row.
        QTest::newRow("keypad Enter in the box") << "Edit1" << int(Qt::Key_Enter) << none << mrOk;
        QTest::newRow("Enter on Cancel presses Cancel")
            << "CancelBtn" << int(Qt::Key_Return) << none << mrCancel;
        QTest::newRow("Enter on OK presses OK") << "OKBtn" << int(Qt::Key_Return) << none << mrOk;
        QTest::newRow("Esc in the box presses Cancel")
            << "Edit1" << int(Qt::Key_Escape) << none << mrCancel;
        QTest::newRow("Esc on OK presses Cancel")
            << "OKBtn" << int(Qt::Key_Escape) << none << mrCancel;
        QTest::newRow("Shift+Enter presses nothing")
            << "Edit1" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << mrNone;
        QTest::newRow("Ctrl+Enter presses nothing")
            << "Edit1" << int(Qt::Key_Return) << int(Qt::ControlModifier) << mrNone;
        QTest::newRow("Alt+Enter presses nothing")
            << "Edit1" << int(Qt::Key_Return) << int(Qt::AltModifier) << mrNone;
        QTest::newRow("Shift+Enter on the default button presses nothing")
            << "OKBtn" << int(Qt::Key_Return) << int(Qt::ShiftModifier) << mrNone;
        QTest::newRow("Shift+Esc presses nothing")
            << "Edit1" << int(Qt::Key_Escape) << int(Qt::ShiftModifier) << mrNone;
    }
    void keys()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, result);
        // A value that no row expects: if the window never becomes active or the focus check
        // fails, the key is never sent and the comparison below fails.
        int seen = -1;
        const int modal = showModal([&] {
            auto* control = qobject_cast<TWinControl*>(InputE->FindComponent(focus));
            control->SetFocus();
            QTRY_VERIFY(control->Focused());
            // A focused button takes over the default look, so with the focus on Cancel it is
            // Cancel, not OK, that is drawn as default. From the box or from OK itself, OK keeps
            // it.
            const bool cancelDrawnDefault = focus == QLatin1String("CancelBtn");
            QCOMPARE(static_cast<QPushButton*>(widgetOf(InputE->CancelBtn))->isDefault(),
                cancelDrawnDefault);
            QCOMPARE(static_cast<QPushButton*>(widgetOf(InputE->OKBtn))->isDefault(),
                !cancelDrawnDefault);
            QTest::keyClick(
                QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            // Lets anything the key press has queued take effect before the result is read.
            QApplication::processEvents();
            seen = InputE->ModalResult();
        });
        QCOMPARE(seen, result);
        // A key that presses nothing leaves the dialog open, and showModal then cancels it. For
        // Shift+Enter, `seen` is mrNone while the modal result is mrCancel.
        QCOMPARE(modal, result == mrNone ? mrCancel : result);
    }

    void closingGivesCancel()
    {
        QCOMPARE(showModal([] { InputE->Widget()->close(); }), mrCancel);
        QVERIFY(!InputE->Widget()->isVisible());
    }

    void countEntry_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("rejected");
        QTest::addColumn<int>("count");
        QTest::newRow("a number") << "7" << false << 7;
        QTest::newRow("leading blanks") << "  12" << false << 12;
        QTest::newRow("zero") << "0" << false << 0;
        QTest::newRow("negative") << "-3" << false << -3;
        // The dollar sign marks hexadecimal: 1 * 16 + 10 = 26.
        QTest::newRow("hexadecimal") << "$1A" << false << 26;
        QTest::newRow("empty") << "" << true << 0;
        QTest::newRow("letters") << "abc" << true << 0;
        // Blanks are accepted before the number but not after it.
        QTest::newRow("trailing blank") << "12 " << true << 0;
        // One more than 2147483647, the largest 32-bit signed value. In rejected rows the count
        // column is not used, as the earlier count must remain.
        QTest::newRow("too large") << "2147483648" << true << 0;
    }
    void countEntry()
    {
        QFETCH(QString, text);
        QFETCH(bool, rejected);
        QFETCH(int, count);
        // Running the creation handler again puts the count back to its starting value, so no row
        // depends on what the one before it stored.
        Form1->FormCreate(Form1);
        const int before = Form1->GetEllipseCount();
        // Paints still pending from earlier work are handled before the counter is cleared, or
        // they would be taken for the entry's own repaint.
        QApplication::processEvents();
        m_paints = 0;
        QCOMPARE(enterCount(text, [this] { pressOk(); }), rejected);
        QCOMPARE(Form1->GetEllipseCount(), rejected ? before : count);
        QVERIFY(m_mainActiveAgain);
        // The repaint comes once, after the command, whether the text converted or not.
        QTRY_COMPARE(m_paints, 1);
        // NOTE: a second repaint would follow within a frame or two; this waits several.
        QTest::qWait(50);
        QCOMPARE(m_paints, 1);
        // The box keeps the text as typed, whether it converted or not: "$1A" does not turn into
        // "26".
        QCOMPARE(InputE->Edit1->Text(), text);
    }

    void cancelStoresNothingAndRepaintsNothing()
    {
        Form1->FormCreate(Form1);
        QApplication::processEvents();
        m_paints = 0;
        QVERIFY(!enterCount(QStringLiteral("5"), [] { InputE->CancelBtn->Click(); }));
        // The starting count set by FormCreate, not the 5 that was typed.
        QCOMPARE(Form1->GetEllipseCount(), 10);
        // NOTE: a repaint would follow within a frame or two; this waits several.
        QTest::qWait(50);
        QCOMPARE(m_paints, 0);
        // Cancelling discards the count but not the text, which stays in the box for the next
        // showing.
        QCOMPARE(InputE->Edit1->Text(), QStringLiteral("5"));
    }

    void caretAndSelectionKeptWhenEndedInTheBox()
    {
        showModal([] {
            auto* edit = static_cast<QLineEdit*>(widgetOf(InputE->Edit1));
            QTRY_VERIFY(edit->hasFocus());
            edit->setText(QStringLiteral("12345"));
            // Start 1 and length 2 select "23" out of "12345". Esc is then pressed in the box, so
            // the focus is still there when the dialog ends and the next showing finds the
            // selection untouched.
            edit->setSelection(1, 2);
            QTest::keyClick(edit, Qt::Key_Escape);
        });
        showModal([] {
            auto* edit = static_cast<QLineEdit*>(widgetOf(InputE->Edit1));
            QTRY_VERIFY(edit->hasFocus());
            QCOMPARE(edit->selectedText(), QStringLiteral("23"));
            // Moves the focus out of the box before ending, which sets up the third showing.
            InputE->OKBtn->SetFocus();
            QTRY_VERIFY(InputE->OKBtn->Focused());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        // Ended on a button: the next showing moves the focus into the box, selecting all.
        showModal([] {
            auto* edit = static_cast<QLineEdit*>(widgetOf(InputE->Edit1));
            QTRY_VERIFY(edit->hasFocus());
            QCOMPARE(edit->selectedText(), QStringLiteral("12345"));
            InputE->CancelBtn->Click();
        });
    }

    void editTextAsAReaderReadsIt_data()
    {
        // What is asked: "at", "before" or "after" an offset by a unit, or "attributes".
        QTest::addColumn<QString>("ask");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("expected");
        const int word = QAccessible::WordBoundary;
        const int character = QAccessible::CharBoundary;
        const int line = QAccessible::LineBoundary;
        QTest::newRow("word at the end") << "at" << 2 << word << "''@2-2";
        QTest::newRow("word before the end") << "before" << 2 << word << "'10'@0-2";
        // The offset -2 stands for the caret in Qt's accessible text interface. The test puts the
        // caret at 0, so the word found is the whole "10".
        QTest::newRow("word at the caret") << "at" << -2 << word << "'10'@0-2";
        QTest::newRow("last character") << "at" << 1 << character << "'0'@1-2";
        QTest::newRow("line") << "at" << 1 << line << "'10'@0-2";
        // The attribute text itself is expected to be empty, so only the range is left: 0 to 2,
        // with the end just past the last character. The unit is not used in this row.
        QTest::newRow("attributes hold the last character") << "attributes" << 1 << 0 << "@0-2";
    }

    // A reader reads the box by words, characters and its line, up to its last character.
    void editTextAsAReaderReadsIt()
    {
        QFETCH(QString, ask);
        QFETCH(int, offset);
        QFETCH(int, unit);
        QFETCH(QString, expected);
        InputE->Edit1->SetText(QStringLiteral("10"));
        auto* edit = static_cast<QLineEdit*>(widgetOf(InputE->Edit1));
        // Fixes the caret for the row that asks by caret, since setting the text may leave it
        // elsewhere.
        edit->setCursorPosition(0);
        QAccessibleTextInterface* text
            = QAccessible::queryAccessibleInterface(edit)->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), 2);
        const auto boundary = QAccessible::TextBoundaryType(unit);
        // If a call leaves these unset, -1 shows up in the compared string and the row fails.
        int start = -1;
        int end = -1;
        QString read;
        // The quotes make an empty text visible, as in "''@2-2", and set it apart from the
        // attributes row, which has none.
        if (ask == QLatin1String("at"))
            read = QStringLiteral("'%1'").arg(text->textAtOffset(offset, boundary, &start, &end));
        else if (ask == QLatin1String("before"))
            read = QStringLiteral("'%1'").arg(
                text->textBeforeOffset(offset, boundary, &start, &end));
        else
            read = text->attributes(offset, &start, &end);
        QCOMPARE(read + QStringLiteral("@%1-%2").arg(start).arg(end), expected);
    }

    // A reader finds every node in its parent's list: each window, the modal dialog and the
    // message box too, is a child of the application, as a reader walks down from it.
    void everyNodeIsListedByItsParent()
    {
        QStringList strayWithDialog;
        QStringList strayWithBox;
        // indexOfChild gives -1 for an interface that is not a child. The same value remains if
        // the timer never got as far as asking, so both cases fail below.
        int dialogIndex = -1;
        int boxIndex = -1;
        QTimer::singleShot(0, this, [&] {
            QVERIFY(QTest::qWaitForWindowActive(InputE->Widget()));
            QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
            dialogIndex = application->indexOfChild(
                QAccessible::queryAccessibleInterface(InputE->Widget()));
            strayWithDialog = StrayAccessibles();
            // Text that does not convert, so that pressing OK brings up the message box the second
            // half needs.
            InputE->Edit1->SetText(QStringLiteral("abc"));
            pressOk();
            // `application` is a local of the outer lambda, which has returned by the time this
            // runs, so it is captured by value. The references are to the test's own locals, which
            // live on while the Click below blocks.
            QTimer::singleShot(0, this, [&, application] {
                QMessageBox* box = openMessageBox();
                if (!box)
                    return;
                boxIndex = application->indexOfChild(QAccessible::queryAccessibleInterface(box));
                strayWithBox = StrayAccessibles();
                box->button(QMessageBox::Ok)->click();
            });
        });
        Form1->N3->Click();
        // The checks wait until both windows are closed. The collected strays become the failure
        // message, one to a line.
        QVERIFY(dialogIndex >= 0);
        QVERIFY(boxIndex >= 0);
        QVERIFY2(strayWithDialog.isEmpty(), qPrintable(strayWithDialog.join(QLatin1Char('\n'))));
        QVERIFY2(strayWithBox.isEmpty(), qPrintable(strayWithBox.join(QLatin1Char('\n'))));
    }

    // Must run last: the application stays terminated.
    void applicationEndCancelsTheDialog()
    {
        // NOTE: a dialog that outlived the application's end would never return; the test's
        // time limit catches that.
        QTimer::singleShot(0, this, [] { Application->Terminate(); });
        QCOMPARE(InputE->ShowModal(), mrCancel);
        QVERIFY(!InputE->Widget()->isVisible());
    }
};

// Supplies the program's main function. The moc output is included after it because the Q_OBJECT
// class is declared in this source file rather than in a header.
TK_TEST_MAIN(TestInputE)
#include "tst_inpute.moc"
