#pragma once

#include <QString>
#include <QStringView>

enum class TokenKind { End, Word, Integer, Quoted, Symbol };

struct Token {
    TokenKind Kind = TokenKind::End;
    QString Text;
    friend bool operator==(const Token&, const Token&) = default;
};

// A line that cannot be split; the reader adds where it is.
struct LexError {
    QString Message;
};

// Splits one line of a stored description into words (letters, digits, "_" and "."), integers,
// quoted strings with their escapes undone, and single symbols; a character outside the basic
// plane is one character, never half of one. End comes once the line is used up.
class LineLexer {
public:
    explicit LineLexer(QStringView line)
        : m_line(line)
    {
    }

    Token Next();

private:
    QString Quoted();
    qsizetype CodePointLength() const;
    char32_t CodePoint() const;

    QStringView m_line;
    qsizetype m_pos = 0;
};
