// No input reaches other windows while a form is modal, nor while its loop is ending: Qt lets
// input through to a blocked window while a pop-up is open, as a menu's may still be.
#include "../viewer_start.h"
#include "toolkit_test_main.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QtTest>

class TestModalInput : public QObject {
    Q_OBJECT

public:
    enum class Moment { Up, Ending };
    Q_ENUM(Moment)

private:
    // Opens a pop-up of the main window with its one entry lit, and presses Enter on it.
    void pressEntry(QMenu& menu)
    {
        menu.popup(Form1->Widget()->mapToGlobal(QPoint(20, 40)));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        menu.setActiveAction(menu.actions().front());
        QTest::keyClick(&menu, Qt::Key_Return);
        menu.close();
    }

private slots:
    void initTestCase()
    {
        StartViewerForms();
        Form1->Show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1->Widget()));
    }
    void cleanupTestCase() { EndViewerForms(); }

    void popUpOfTheMainWindow_data()
    {
        QTest::addColumn<Moment>("moment");
        QTest::newRow("while the dialog is up") << Moment::Up;
        QTest::newRow("after its result, before its loop ends") << Moment::Ending;
    }

    void popUpOfTheMainWindow()
    {
        QFETCH(Moment, moment);
        QMenu menu(Form1->Widget());
        int chosen = 0;
        connect(menu.addAction(QStringLiteral("Entry")), &QAction::triggered, this,
            [&chosen] { ++chosen; });
        QTimer::singleShot(0, this, [&] {
            QVERIFY(QTest::qWaitForWindowActive(InputE->Widget()));
            if (moment == Moment::Ending)
                InputE->SetModalResult(mrCancel);
            pressEntry(menu);
            InputE->SetModalResult(mrCancel);
        });
        QCOMPARE(InputE->ShowModal(), int(mrCancel));
        QCOMPARE(chosen, 0);
        // The same key on the same pop-up runs its command once no form is modal.
        pressEntry(menu);
        QCOMPARE(chosen, 1);
    }
};

TK_TEST_MAIN(TestModalInput)
#include "tst_modal_input.moc"
