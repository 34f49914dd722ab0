#include "text_boundaries.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace {

// The boundary at or after `from`, the text's length past the last one.
// NOTE: the finder is moved one boundary a step and stopped once it no longer moves on, so
// that no text makes it go round for ever.
int nextBoundary(QStringView text, int from, QTextBoundaryFinder::BoundaryType type)
{
    QTextBoundaryFinder finder(type, text.data(), text.size());
    finder.setPosition(from);
    if (finder.isAtBoundary())
        return from;
    const qsizetype next = finder.toNextBoundary();
    return next > from ? int(next) : int(text.size());
}

// The boundary at or before `from`, 0 before the first one.
int previousBoundary(QStringView text, int from, QTextBoundaryFinder::BoundaryType type)
{
    QTextBoundaryFinder finder(type, text.data(), text.size());
    finder.setPosition(from);
    if (finder.isAtBoundary())
        return from;
    const qsizetype previous = finder.toPreviousBoundary();
    return previous >= 0 && previous < from ? int(previous) : 0;
}

QTextBoundaryFinder::BoundaryType finderType(TextUnit unit)
{
    return unit == TextUnit::Word ? QTextBoundaryFinder::Word : QTextBoundaryFinder::Grapheme;
}

} // namespace

TextRun UnitAt(QStringView text, int offset, TextUnit unit)
{
    const int length = int(text.size());
    if (unit == TextUnit::Line)
        return { 0, length };
    const int at = std::clamp(offset, 0, length);
    if (at == length)
        return { length, length };
    const QTextBoundaryFinder::BoundaryType type = finderType(unit);
    const int start = previousBoundary(text, at, type);
    return { start, nextBoundary(text, at + 1, type) };
}

TextRun UnitBefore(QStringView text, int offset, TextUnit unit)
{
    const TextRun at = UnitAt(text, offset, unit);
    if (at.Start == 0)
        return { 0, 0 };
    return UnitAt(text, at.Start - 1, unit);
}

TextRun UnitAfter(QStringView text, int offset, TextUnit unit)
{
    const int length = int(text.size());
    const TextRun at = UnitAt(text, offset, unit);
    if (at.End >= length)
        return { length, length };
    return UnitAt(text, at.End, unit);
}
