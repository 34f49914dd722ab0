/*
 * Checks how one line of a form description is split into words, integers, quoted strings and
 * symbols. A helper drains the lexer into printable "kind:text" strings, so that a table row can
 * state the whole expected sequence and a failure shows it. The table leans towards the edges:
 * signs, escapes, characters outside the basic plane, and digits of other scripts. An unclosed
 * string is tested apart, since it ends in an exception and not in a token.
 */
#include "description_lexer.h"

#include <QTest>

namespace {

// The tokens of a line, one "kind:text" each, ending at the first End.
QStringList tokens(const QString& line)
{
    // Indexed by the numeric value of TokenKind, so the order must match that enum and a new kind
    // needs an entry here. The loop stops before printing an End, but its slot keeps the others in
    // place.
    static const char* const kinds[] = { "end", "word", "int", "quoted", "symbol" };
    LineLexer lexer(line);
    QStringList shown;
    for (Token token = lexer.Next(); token.Kind != TokenKind::End; token = lexer.Next())
        shown << QString::fromLatin1(kinds[int(token.Kind)]) + QLatin1Char(':') + token.Text;
    return shown;
}

} // namespace

class TestDescriptionLexer : public QObject {
    Q_OBJECT

private slots:
    void splitsALine_data();
    void splitsALine();
    void unterminatedStringIsAnError();
};

void TestDescriptionLexer::splitsALine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("expected");

    const QChar highSurrogate(0xD835);
    QTest::newRow("property path and negative number")
        << "  Font.Height = -11" << QStringList { "word:Font.Height", "symbol:=", "int:-11" };
    // A minus is part of a number only when a digit follows it directly.
    QTest::newRow("minus apart from its digits") << "- 5" << QStringList { "symbol:-", "int:5" };
    // A minus ends the word and begins the number, so this is not read as a subtraction.
    QTest::newRow("number right after a word") << "x-1" << QStringList { "word:x", "int:-1" };
    QTest::newRow("underscore starts a word") << "_x1 9" << QStringList { "word:_x1", "int:9" };
    QTest::newRow("set") << "[fsBold, fsItalic]"
                         << QStringList { "symbol:[", "word:fsBold", "symbol:,", "word:fsItalic",
                                "symbol:]" };
    // The input is a raw string, so the lexer sees the backslashes; in the expected text they are
    // C++ escapes, and \n there is a real line break.
    QTest::newRow("string with escapes")
        << R"(Caption = "a \"b\" \\ c\n")"
        << QStringList { "word:Caption", "symbol:=", "quoted:a \"b\" \\ c\n" };
    QTest::newRow("Cyrillic word") << "Ёж1 = 2" << QStringList { "word:Ёж1", "symbol:=", "int:2" };
    // The letter takes two QChars, so the lexer has to join the pair before it asks whether this
    // is a letter.
    QTest::newRow("letter outside the basic plane in a word")
        << "\U0001D4D0b" << QStringList { "word:\U0001D4D0b" };
    QTest::newRow("symbol outside the basic plane")
        << "\U0001F600x" << QStringList { "symbol:\U0001F600", "word:x" };
    // Half a pair forms no character; it comes out as a symbol and the x after it is still read.
    QTest::newRow("lone surrogate")
        << QString(highSurrogate) + QStringLiteral("x")
        << QStringList { QStringLiteral("symbol:") + highSurrogate, QStringLiteral("word:x") };
    // A NUL inside the line is an ordinary symbol and not the end of input. It is appended as a
    // QChar because a C string would stop at it.
    QTest::newRow("NUL after a word") << QStringLiteral("end")
            + QChar(0) << QStringList { "word:end", QStringLiteral("symbol:") + QChar(0) };
    // Only ASCII digits make a number, although Unicode counts this character as a digit too.
    QTest::newRow("another script's digits are no number")
        << "1\u0663 -\u0663"
        << QStringList { "int:1", "symbol:\u0663", "symbol:-", "symbol:\u0663" };
    QTest::newRow("blank line") << "   " << QStringList {};
}

void TestDescriptionLexer::splitsALine()
{
    QFETCH(QString, line);
    QFETCH(QStringList, expected);
    QCOMPARE(tokens(line), expected);
}

void TestDescriptionLexer::unterminatedStringIsAnError()
{
    LineLexer lexer(u"Caption = \"open");
    // The word and the equals sign come first and must read without error; the third call meets
    // the open quote.
    lexer.Next();
    lexer.Next();
    try {
        lexer.Next();
    } catch (const LexError& error) {
        QCOMPARE(error.Message, QStringLiteral("unterminated string"));
        // Without this return the expected exception would run on into the failure below.
        return;
    }
    QFAIL("no LexError");
}

QTEST_GUILESS_MAIN(TestDescriptionLexer)
#include "tst_description_lexer.moc"
