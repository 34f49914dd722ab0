#include "application.h"
#include "form.h"
#include "toolkit_test_main.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

// Runs `step` once the next modal loop is running, then ends that loop's message box or form.
void whileModal(std::function<void()> step)
{
    QTimer::singleShot(0, qApp, [step = std::move(step)] {
        step();
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->accept();
    });
}

} // namespace

// Each form is a window of its own: the main form may go first, and the others, and the boxes
// of the whole program, go on without it.
class TestIndependentForms : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void secondaryOutlivesTheMainForm_data();
    void secondaryOutlivesTheMainForm();
    void messageBoxOutlivesTheMainForm_data();
    void messageBoxOutlivesTheMainForm();
    void secondaryStaysAboveTheMainForm();

private:
    QPointer<TForm> m_main;
    QPointer<TForm> m_secondary;
};

void TestIndependentForms::initTestCase()
{
    InitializeApplication("tst_independent_forms");
}

void TestIndependentForms::init()
{
    TForm* form = nullptr;
    Application->CreateForm(form);
    m_main = form;
    Application->CreateForm(form);
    m_secondary = form;
    m_main->SetBounds(10, 10, 300, 200);
    m_secondary->SetBounds(40, 40, 200, 100);
    m_main->Show();
    QCOMPARE(Application->MainForm(), m_main.data());
}

void TestIndependentForms::cleanup()
{
    delete m_main.data();
    delete m_secondary.data();
}

void TestIndependentForms::secondaryOutlivesTheMainForm_data()
{
    QTest::addColumn<bool>("shownFirst");
    QTest::addColumn<QString>("then");
    for (const bool shown : { false, true }) {
        for (const char* then : { "show", "hide", "modal" }) {
            QTest::newRow(qPrintable(
                QStringLiteral("%1, then %2")
                    .arg(QLatin1String(shown ? "shown" : "never shown"), QLatin1String(then))))
                << shown << QString::fromLatin1(then);
        }
    }
}

// The secondary form's window was a Qt child of the main form's, freed with it.
void TestIndependentForms::secondaryOutlivesTheMainForm()
{
    QFETCH(bool, shownFirst);
    QFETCH(QString, then);
    if (shownFirst)
        m_secondary->Show();
    delete m_main.data();
    QCOMPARE(Application->MainForm(), nullptr);

    if (then == QLatin1String("modal")) {
        QTimer::singleShot(0, m_secondary, [this] { m_secondary->SetModalResult(mrOk); });
        if (shownFirst)
            m_secondary->Hide();
        QCOMPARE(m_secondary->ShowModal(), int(mrOk));
        QVERIFY(!m_secondary->Widget()->isVisible());
    } else {
        m_secondary->Show();
        if (then == QLatin1String("hide"))
            m_secondary->Hide();
        QCOMPARE(m_secondary->Widget()->isVisible(), then == QLatin1String("show"));
    }
    // Closing what is left hides it: it was not the main form.
    m_secondary->Show();
    m_secondary->Close();
    QVERIFY(!m_secondary->Widget()->isVisible());
    QVERIFY(!Application->Terminated());
}

void TestIndependentForms::messageBoxOutlivesTheMainForm_data()
{
    QTest::addColumn<bool>("whileUp");
    QTest::newRow("main form freed before the box") << false;
    QTest::newRow("main form freed while the box is up") << true;
}

// The box was a child of the main form's window: freed with it under its own loop, then again
// as the stack object it was.
void TestIndependentForms::messageBoxOutlivesTheMainForm()
{
    QFETCH(bool, whileUp);
    if (!whileUp)
        delete m_main.data();
    bool shown = false;
    whileModal([&] {
        shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr;
        if (whileUp)
            delete m_main.data();
    });
    QCOMPARE(Application->MessageBox(QStringLiteral("text"), QStringLiteral("caption"), MB_OK), 1);
    QVERIFY(shown);
    QVERIFY(!m_main);
    QCOMPARE(Application->MainForm(), nullptr);
}

// The window manager keeps a secondary form above the main one by its transient parent.
void TestIndependentForms::secondaryStaysAboveTheMainForm()
{
    m_secondary->Show();
    QCOMPARE(
        m_secondary->Widget()->windowHandle()->transientParent(), m_main->Widget()->windowHandle());
    QPointer<QWindow> boxParent;
    whileModal(
        [&] { boxParent = QApplication::activeModalWidget()->windowHandle()->transientParent(); });
    Application->MessageBox(QStringLiteral("text"), QStringLiteral("caption"), MB_OK);
    QCOMPARE(boxParent.data(), m_main->Widget()->windowHandle());
}

TK_TEST_MAIN(TestIndependentForms)
#include "tst_independent_forms.moc"
