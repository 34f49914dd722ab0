/*
 * Tests StrToInt in two ways: with a table of hand-picked texts, and against an independent second
 * reading of many generated ones. accepts and rejects add the table's rows, and conversion()
 * checks the value of a good text or the exact EConvertError message of a bad one. The random test
 * turns both readings into an optional, where empty means refusal, and stops at the first
 * difference. A change in the accepted form has to be made in the table and in referenceValue
 * alike.
 */
#include "sysutils.h"

#include <QRegularExpression>
#include <QTest>

#include <cstdint>
#include <limits>
#include <optional>
#include <random>

namespace {

// An oracle that shares nothing with StrToInt: the form is checked by a regular expression, and
// the digits are read by Qt into 64 bits once leading zeros are gone and the length is known
// to fit.
std::optional<int> referenceValue(const QString& text)
{
    // 0* takes the leading zeros but must leave one digit for the group, so 000 is captured as 0.
    // Only blanks may come in front, not a tab, and the anchors rule out anything after the
    // digits.
    static const QRegularExpression decimal(
        QRegularExpression::anchoredPattern(QStringLiteral(" *([-+]?)0*([0-9]+)")));
    static const QRegularExpression hex(
        QRegularExpression::anchoredPattern(QStringLiteral(" *\\$0*([0-9A-Fa-f]+)")));

    if (const auto match = decimal.match(text); match.hasMatch()) {
        const QString digits = match.captured(2);
        // Without leading zeros, 11 digits are at least 10000000000, well past 32 bits, while 10
        // digits fit easily in the 64 bits used below.
        if (digits.size() > 10) {
            return std::nullopt;
        }
        const bool negative = match.captured(1) == QLatin1Char('-');
        // The sign is applied in 64 bits before the range check, so -2147483648 passes and
        // 2147483648 does not.
        const qint64 value = (negative ? -1 : 1) * digits.toLongLong();
        if (value < INT32_MIN || value > INT32_MAX) {
            return std::nullopt;
        }
        return static_cast<int>(value);
    }
    if (const auto match = hex.match(text); match.hasMatch()) {
        const QString digits = match.captured(1);
        if (digits.size() > 8) {
            return std::nullopt;
        }
        // Eight hex digits fill all 32 bits and the top bit becomes the sign: FFFFFFFF gives -1
        // and 80000000 the smallest int.
        return static_cast<std::int32_t>(digits.toUInt(nullptr, 16));
    }
    return std::nullopt;
}

std::optional<int> tryStrToInt(const QString& text)
{
    // Only EConvertError counts as a refusal; another exception leaves the function instead of
    // passing for one.
    try {
        return StrToInt(text);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

QString describe(const std::optional<int>& result)
{
    return result ? QString::number(*result) : QStringLiteral("fails");
}

void accepts(const char* name, const QString& text, int value)
{
    QTest::newRow(name) << text << true << value;
}

void rejects(const char* name, const QString& text)
{
    // The 0 only fills the column; conversion() does not compare it when valid is false.
    QTest::newRow(name) << text << false << 0;
}

constexpr int kMin = std::numeric_limits<int>::min();

} // namespace

class TestStrToInt : public QObject {
    Q_OBJECT

private slots:
    void conversion_data();
    void conversion();
    void agreesWithReferenceOnRandomTexts();
};

void TestStrToInt::conversion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");

    accepts("zero", "0", 0);
    accepts("plain", "42", 42);
    accepts("leading blanks", "  12", 12);
    accepts("plus", "+5", 5);
    accepts("minus", "-3", -3);
    accepts("plus zero", "+0", 0);
    accepts("minus zero", "-0", 0);
    accepts("leading zeros", "0000000000000000042", 42);
    accepts("zeros before the largest", "000000000002147483647", 2147483647);
    accepts("blanks then sign", "   -7", -7);
    accepts("largest", "2147483647", 2147483647);
    accepts("largest with plus", "+2147483647", 2147483647);
    accepts("below largest", "2147483646", 2147483646);
    accepts("smallest", "-2147483648", kMin);
    accepts("above smallest", "-2147483647", -2147483647);
    accepts("nine digits", "999999999", 999999999);
    // 214748364 is the largest int without its last digit. After it 0 to 7 still fit, 8 only with
    // a minus, and 2147483650 is already too big in its ninth digit.
    accepts("ten digits below the cut", "2147483640", 2147483640);
    rejects("largest plus one", "2147483648");
    rejects("largest plus one with plus", "+2147483648");
    rejects("last digit too big", "2147483649");
    rejects("smallest minus one", "-2147483649");
    rejects("magnitude past cut", "2147483650");
    rejects("ten nines", "9999999999");
    rejects("eleven digits", "21474836470");
    rejects("eleven digits negative", "-10000000000");
    // This is 2 to the 32nd plus 1, which 32-bit arithmetic would turn into 1.
    rejects("wraps to small in 32 bits", "4294967297");

    accepts("hex", "$1A", 26);
    accepts("hex lower case", "$1a", 26);
    accepts("hex after blanks", " $ff", 255);
    accepts("hex zero", "$0", 0);
    accepts("hex leading zeros", "$000000001", 1);
    accepts("hex leading zeros to full width", "$00000000FFFFFFFF", -1);
    accepts("hex largest positive", "$7FFFFFFF", 2147483647);
    accepts("hex sign bit", "$80000000", kMin);
    accepts("hex all ones", "$FFFFFFFF", -1);
    accepts("hex all digits", "$9abcdef", 0x9abcdef);
    rejects("hex nine digits", "$100000000");
    rejects("hex nine digits all ones", "$FFFFFFFFF");
    rejects("hex alone", "$");
    rejects("hex letter past f", "$1G");
    rejects("hex trailing blank", "$1 ");
    rejects("hex blank after dollar", "$ 1");
    rejects("hex letters without dollar", "1A");
    rejects("two dollars", "$$1");

    rejects("empty", "");
    rejects("blanks only", "   ");
    rejects("minus alone", "-");
    rejects("plus alone", "+");
    rejects("trailing blank", "12 ");
    rejects("blanks around", " 12 ");
    rejects("leading tab", "\t12");
    rejects("trailing tab", "12\t");
    rejects("leading newline", "\n12");
    rejects("blank after sign", "- 5");
    rejects("two signs", "+-5");
    rejects("double minus", "--5");
    rejects("minus before dollar", "-$5");
    rejects("plus before dollar", "+$5");
    rejects("minus after dollar", "$-5");
    rejects("sign inside", "1-2");
    rejects("0x prefix", "0x1A");
    // The text must come back unchanged in the message, although QString::arg would read %1 as a
    // place to fill.
    rejects("placeholder kept in message", "%1");
    rejects("point", "1.5");
    rejects("grouping", "1,000");
    rejects("exponent", "1e3");
    // The literal is split because \02 would be read as one octal escape, and the length of 3
    // carries the text past the nul.
    rejects("embedded nul",
        QString::fromLatin1("1\0"
                            "2",
            3));
    // Unicode counts this and the fullwidth one as decimal digits and U+00A0 as a space, so
    // QChar::isDigit and isSpace would let them in.
    rejects("arabic-indic digit", QString(QChar(0x0663)));
    rejects("fullwidth digit", QString(QChar(0xFF11)));
    rejects("no-break space", QChar(0x00A0) + QStringLiteral("12"));
    rejects("superscript two", QString(QChar(0x00B2)));
}

void TestStrToInt::conversion()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);

    if (valid) {
        QCOMPARE(StrToInt(text), value);
        return;
    }
    try {
        const int accepted = StrToInt(text);
        QFAIL(qPrintable(QStringLiteral("accepted as %1").arg(accepted)));
    } catch (const EConvertError& error) {
        QCOMPARE(error.Message(),
            QLatin1Char('\'') + text + QLatin1String("' is not a valid integer value"));
    }
}

void TestStrToInt::agreesWithReferenceOnRandomTexts()
{
    // mt19937 gives the same numbers for a seed everywhere, but the distribution is left to the
    // standard library, so the texts are sure to repeat only with the same library.
    constexpr std::uint32_t seed = 20240611;
    constexpr int rounds = 200000;
    // Digits are weighted up so that a fair share of the texts are numbers.
    static const QString alphabet = QStringLiteral("01234567890123456789000abcdefABCDEF-+$ \tx");
    // Fully random texts seldom land next to a bound, so half the rounds edit one instead.
    static const QStringList bounds = { QStringLiteral("2147483647"), QStringLiteral("-2147483648"),
        QStringLiteral("214748364"), QStringLiteral("$7FFFFFFF"), QStringLiteral("$80000000"),
        QStringLiteral("$FFFFFFFF") };
    std::mt19937 generator(seed);
    // Gives 0 to count - 1. count must be at least 1, since the distribution needs a lower bound
    // that is not above the upper one.
    const auto pick = [&generator](qsizetype count) {
        return std::uniform_int_distribution<qsizetype>(0, count - 1)(generator);
    };
    const auto randomChar = [&] { return alphabet.at(pick(alphabet.size())); };

    for (int round = 0; round < rounds; ++round) {
        QString text;
        if (round % 2 == 0) {
            for (qsizetype length = pick(15); length > 0; --length) {
                text += randomChar();
            }
        } else {
            // Works on a copy of the bound, with one or two edits. Turning the last 7 of
            // 2147483647 into an 8, for example, gives a text just out of range.
            text = bounds.at(pick(bounds.size()));
            for (qsizetype edits = 1 + pick(2); edits > 0; --edits) {
                const qsizetype at = pick(text.size() + 1);
                switch (pick(3)) {
                case 0:
                    text.insert(at, randomChar());
                    break;
                case 1:
                    text.remove(at, 1);
                    break;
                default:
                    text.replace(at, 1, randomChar());
                    break;
                }
            }
        }
        const auto expected = referenceValue(text);
        const auto actual = tryStrToInt(text);
        if (actual != expected) {
            // The text depends on every draw before it, so a failing round is repeated by running
            // the loop from the seed, not by its number alone.
            QFAIL(qPrintable(QStringLiteral("seed %1, round %2: '%3' gave %4, expected %5")
                                 .arg(seed)
                                 .arg(round)
                                 .arg(text, describe(actual), describe(expected))));
        }
    }
}

QTEST_APPLESS_MAIN(TestStrToInt)
#include "tst_strtoint.moc"
