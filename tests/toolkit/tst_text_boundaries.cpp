// The units a screen reader reads an edit box's text by.
#include "text_boundaries.h"

#include <QTest>

// Lets the enum be the type of a test column and be read back by QFETCH.
Q_DECLARE_METATYPE(TextUnit)

namespace {

// End is the offset after the last unit of the run, so "0-2" is the whole of "10" and "2-2" is an
// empty run at its end.
QString shown(const TextRun& run)
{
    return QStringLiteral("%1-%2").arg(run.Start).arg(run.End);
}

} // namespace

// Each row puts one text, unit and offset to UnitBefore, UnitAt and UnitAfter, so the three
// answers can be read together as neighbouring runs.
class TestTextBoundaries : public QObject {
    Q_OBJECT

private slots:
    void units_data();
    void units();
};

// NOTE: a rule that loops for ever on some text shows as the test's time limit running out.
void TestTextBoundaries::units_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TextUnit>("unit");
    QTest::addColumn<int>("offset");
    // The runs before, at and after the offset, each as "start-end".
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("after");

    const TextUnit c = TextUnit::Character;
    const TextUnit w = TextUnit::Word;
    const TextUnit l = TextUnit::Line;
    // The end of the text is a valid offset: no word is there, so the run at it is empty and the
    // one before is the last word.
    QTest::newRow("word at the end of a number") << "10" << w << 2 << "0-2"
                                                 << "2-2"
                                                 << "2-2";
    QTest::newRow("word at the start") << "10" << w << 0 << "0-0"
                                       << "0-2"
                                       << "2-2";
    QTest::newRow("word inside") << "10" << w << 1 << "0-0"
                                 << "0-2"
                                 << "2-2";
    // The gap between words is a run of its own, so stepping by word passes over no part of the
    // text.
    QTest::newRow("space between words") << "ab cd" << w << 2 << "0-2"
                                         << "2-3"
                                         << "3-5";
    QTest::newRow("second word") << "ab cd" << w << 4 << "2-3"
                                 << "3-5"
                                 << "5-5";
    QTest::newRow("punctuation is a word of its own") << "ab,cd" << w << 2 << "0-2"
                                                      << "2-3"
                                                      << "3-5";
    // Offsets count UTF-16 code units, not bytes: the first word is 0-3, the space 3-4 and the
    // second word, of eight letters, 4-12.
    QTest::newRow("Cyrillic word") << "сто двадцать" << w << 6 << "3-4"
                                   << "4-12"
                                   << "12-12";
    QTest::newRow("empty text, word") << "" << w << 0 << "0-0"
                                      << "0-0"
                                      << "0-0";
    QTest::newRow("character at the last") << "abc" << c << 2 << "1-2"
                                           << "2-3"
                                           << "3-3";
    QTest::newRow("character at the end") << "abc" << c << 3 << "2-3"
                                          << "3-3"
                                          << "3-3";
    // The middle character takes the units 1 and 2, and offset 2 points into it; the answer is
    // still the whole character, 1-3. The literal is split before "b" because b is a hex digit and
    // would be read as part of the escape.
    QTest::newRow("character of two code units") << QString::fromUtf8("a\xF0\x9F\x98\x80"
                                                                      "b")
                                                 << c << 2 << "0-1"
                                                 << "1-3"
                                                 << "3-4";
    // The letter and the combining accent are two code units but one character to the reader,
    // hence 0-2.
    QTest::newRow("accent joined to its letter")
        << QString::fromUtf8("e\xCC\x81x") << c << 0 << "0-0"
        << "0-2"
        << "2-3";
    // Unlike a word or a character, the line at the end offset is not empty: a text without line
    // breaks is one line, and the end belongs to it.
    QTest::newRow("line at the end holds it all") << "10" << l << 2 << "0-0"
                                                  << "0-2"
                                                  << "2-2";
    QTest::newRow("empty text, line") << "" << l << 0 << "0-0"
                                      << "0-0"
                                      << "0-0";
    // An offset outside the text is brought to the nearer end: 7 answers as 2 would, and -1 in the
    // next row as 0.
    QTest::newRow("offset past the end") << "10" << c << 7 << "1-2"
                                         << "2-2"
                                         << "2-2";
    QTest::newRow("offset before the start") << "10" << c << -1 << "0-0"
                                             << "0-1"
                                             << "1-2";
}

// The runs are compared as text, so a failure prints both of them. QCOMPARE leaves the function at
// the first difference, and the later units of that row are then not checked.
void TestTextBoundaries::units()
{
    QFETCH(QString, text);
    QFETCH(TextUnit, unit);
    QFETCH(int, offset);
    QFETCH(QString, before);
    QFETCH(QString, at);
    QFETCH(QString, after);
    QCOMPARE(shown(UnitBefore(text, offset, unit)), before);
    QCOMPARE(shown(UnitAt(text, offset, unit)), at);
    QCOMPARE(shown(UnitAfter(text, offset, unit)), after);
}

QTEST_APPLESS_MAIN(TestTextBoundaries)
#include "tst_text_boundaries.moc"
