#pragma once

class QAccessibleInterface;
class QLineEdit;

// An edit box as a screen reader reads it: its text by characters, words and the line at once
// (see text_boundaries.h), in one run of attributes from its first character to its last, its
// caret and selection, and its text edited through it.
QAccessibleInterface* NewEditAccessible(QLineEdit* edit);
