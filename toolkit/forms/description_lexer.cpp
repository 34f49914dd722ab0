/*
 * Splits one line into tokens, one per call of Next, with m_pos marking where the next call
 * resumes. CodePoint and CodePointLength look at that position without moving it, while Quoted
 * consumes a string up to its closing quote.
 */
#include "description_lexer.h"

namespace {

// Only ASCII digits begin or continue a number, as the integer conversion reads them; another
// script's digit is a symbol of its own.
bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

} // namespace

Token LineLexer::Next()
{
    while (m_pos < m_line.size() && m_line[m_pos].isSpace())
        ++m_pos;
    if (m_pos >= m_line.size())
        return {};
    const QChar c = m_line[m_pos];
    if (c == QLatin1Char('"'))
        return { TokenKind::Quoted, Quoted() };
    const qsizetype start = m_pos;
    if (QChar::isLetter(CodePoint()) || c == QLatin1Char('_')) {
        while (m_pos < m_line.size()
            && (QChar::isLetterOrNumber(CodePoint()) || m_line[m_pos] == QLatin1Char('_')
                || m_line[m_pos] == QLatin1Char('.')))
            m_pos += CodePointLength();
        return { TokenKind::Word, m_line.mid(start, m_pos - start).toString() };
    }
    // A minus counts as a sign only right before a digit: -5 is one Integer, - 5 a Symbol and an
    // Integer, and 3-4 gives 3 and -4.
    if (isAsciiDigit(c)
        || (c == QLatin1Char('-') && m_pos + 1 < m_line.size()
            && isAsciiDigit(m_line[m_pos + 1]))) {
        ++m_pos;
        while (m_pos < m_line.size() && isAsciiDigit(m_line[m_pos]))
            ++m_pos;
        return { TokenKind::Integer, m_line.mid(start, m_pos - start).toString() };
    }
    m_pos += CodePointLength();
    return { TokenKind::Symbol, m_line.mid(start, m_pos - start).toString() };
}

// A character outside the basic plane takes two code units; a word never splits them.
qsizetype LineLexer::CodePointLength() const
{
    return m_pos + 1 < m_line.size() && m_line[m_pos].isHighSurrogate()
            && m_line[m_pos + 1].isLowSurrogate()
        ? 2
        : 1;
}

char32_t LineLexer::CodePoint() const
{
    // An unpaired surrogate comes back as its bare code unit, which is no letter, so it ends up as
    // a Symbol.
    return CodePointLength() == 2 ? QChar::surrogateToUcs4(m_line[m_pos], m_line[m_pos + 1])
                                  : m_line[m_pos].unicode();
}

QString LineLexer::Quoted()
{
    QString text;
    ++m_pos;
    while (m_pos < m_line.size()) {
        QChar c = m_line[m_pos++];
        if (c == QLatin1Char('"'))
            return text;
        // After a backslash, r and n become control characters and anything else stands for
        // itself, which is how a quote or a backslash gets into the text. A backslash that ends
        // the line leaves the string unterminated.
        if (c == QLatin1Char('\\') && m_pos < m_line.size()) {
            c = m_line[m_pos++];
            if (c == QLatin1Char('r'))
                c = QLatin1Char('\r');
            else if (c == QLatin1Char('n'))
                c = QLatin1Char('\n');
        }
        text += c;
    }
    throw LexError { QStringLiteral("unterminated string") };
}
