#pragma once

#include <QStringView>

// The units a screen reader reads a text by.
enum class TextUnit { Character, Word, Line };

// A run of a text from Start up to End, which it does not hold.
struct TextRun {
    int Start = 0;
    int End = 0;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// The unit of a single-line text that holds the offset: a character is a grapheme cluster; a
// word runs from one word boundary to the next, as Qt's boundary finder gives them, so that the
// spaces between words are a unit of their own; the line is the whole text. At the end of the
// text, after its last unit, the run is empty there, but for the line; an offset outside the text
// is taken as its nearest end.
TextRun UnitAt(QStringView text, int offset, TextUnit unit);
// The unit before the one at the offset, or an empty run at the start.
TextRun UnitBefore(QStringView text, int offset, TextUnit unit);
// The unit after the one at the offset, or an empty run at the end.
TextRun UnitAfter(QStringView text, int offset, TextUnit unit);
