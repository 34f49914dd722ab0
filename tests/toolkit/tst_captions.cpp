#include "button.h"
#include "menus.h"
#include "toolkit_test_main.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>

// Captions are shown as written: an "&" marks no access letter, and reads back as set.
class TestCaptions : public QObject {
    Q_OBJECT

private slots:
    void buttonCaptionReadsBackAsSet();
    void menuItemCaptionReadsBackAsSet();
};

void TestCaptions::buttonCaptionReadsBackAsSet()
{
    TButton button(nullptr);
    button.SetCaption(QStringLiteral("Save & close"));
    QCOMPARE(button.Caption(), QStringLiteral("Save & close"));
    // Qt shows a doubled "&" as one, with nothing underlined.
    QCOMPARE(static_cast<QPushButton*>(button.Widget())->text(), QStringLiteral("Save && close"));
}

void TestCaptions::menuItemCaptionReadsBackAsSet()
{
    TMenuItem item(nullptr);
    item.SetCaption(QStringLiteral("&File"));
    QCOMPARE(item.Caption(), QStringLiteral("&File"));
    QCOMPARE(item.Action()->text(), QStringLiteral("&&File"));
}

TK_TEST_MAIN(TestCaptions)
#include "tst_captions.moc"
