/*
 * Presents a QLineEdit to assistive technology through Qt's text and editable-text interfaces.
 * Nothing is cached: each query asks the widget again, so answers follow the box's present text,
 * caret and selection. Reads go through the displayed text, and reads by unit resolve the offset,
 * let the text_boundaries functions pick a run, and cut that run out of the same string. Edits end
 * in one replacement routine that selects a range and inserts over it.
 */
#include "edit_accessible.h"

#include "text_boundaries.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <algorithm>

namespace {

TextUnit unitOf(QAccessible::TextBoundaryType type)
{
    switch (type) {
    case QAccessible::CharBoundary:
        return TextUnit::Character;
    case QAccessible::WordBoundary:
        return TextUnit::Word;
    // Sentence, paragraph and the other boundary types fall here too: a single-line box has no
    // finer division for them, so they give the whole text.
    default:
        return TextUnit::Line;
    }
}

class EditAccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    explicit EditAccessible(QLineEdit* edit)
        : QAccessibleWidget(edit, QAccessible::EditableText)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Each text interface is a separate base, so the cast must yield that base's own address;
        // the caller gets a bare void* and cannot adjust it.
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !Edit()->isReadOnly();
        state.readOnly = Edit()->isReadOnly();
        state.selectableText = true;
        // Any echo mode but Normal counts, including the one that shows nothing at all.
        state.passwordEdit = Edit()->echoMode() != QLineEdit::Normal;
        return state;
    }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? Shown() : QAccessibleWidget::text(kind);
    }

    void selection(int index, int* start, int* end) const override
    {
        *start = 0;
        *end = 0;
        if (index != 0 || !Edit()->hasSelectedText())
            return;
        *start = Edit()->selectionStart();
        *end = Edit()->selectionEnd();
    }
    int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
    // A line edit holds one selection, so adding one replaces whatever was selected.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            Edit()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        // Qt takes a start and a length here, not an end: 2 to 5 becomes a length of 3.
        if (index == 0)
            Edit()->setSelection(start, end - start);
    }

    int cursorPosition() const override { return Edit()->cursorPosition(); }
    void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }

    QString text(int start, int end) const override
    {
        const QString shown = Shown();
        const int from = std::clamp(start, 0, int(shown.size()));
        // With "hello", 3 to 99 gives min(99, 5) - 3 = 2 characters, "lo". A reversed range such
        // as 4 to 3 is held at length 0, since mid reads -1 as everything up to the end.
        return shown.mid(from, std::max(0, std::min(end, int(shown.size())) - from));
    }
    QString textBeforeOffset(
        int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        const QString shown = Shown();
        // In "one two", offset 5 lies in the word at 4 to 7, so the word unit before it is the
        // space at 3 to 4, not "one".
        return Give(shown, UnitBefore(shown, Offset(offset), unitOf(type)), start, end);
    }
    QString textAfterOffset(
        int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        const QString shown = Shown();
        return Give(shown, UnitAfter(shown, Offset(offset), unitOf(type)), start, end);
    }
    QString textAtOffset(
        int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override
    {
        const QString shown = Shown();
        return Give(shown, UnitAt(shown, Offset(offset), unitOf(type)), start, end);
    }
    int characterCount() const override { return int(Shown().size()); }

    // NOTE: the box offers where its caret is drawn; a character lies as far from it as the
    // text between them is wide.
    QRect characterRect(int offset) const override
    {
        const QString shown = Shown();
        if (offset < 0 || offset >= shown.size())
            return {};
        const QFontMetrics metrics = Edit()->fontMetrics();
        const QRect caret = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int caretOffset = Edit()->cursorPosition();
        // Taking the caret as the anchor accounts for scrolling. With the caret at offset 3 drawn
        // at x = 50 and characters 10 wide, offset 5 lies at 50 - 30 + 50 = 70.
        const int left = caret.left() - metrics.horizontalAdvance(shown.left(caretOffset))
            + metrics.horizontalAdvance(shown.left(offset));
        const QRect box(
            left, caret.top(), metrics.horizontalAdvance(shown.mid(offset, 1)), caret.height());
        return QRect(Edit()->mapToGlobal(box.topLeft()), box.size());
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint at = Edit()->mapFromGlobal(point);
        return Edit()->rect().contains(at) ? Edit()->cursorPositionAt(at) : -1;
    }
    void scrollToSubstring(int start, int end) override
    {
        // The end is visited first and the start last, so the caret finishes at the start, and
        // that is the side kept in view if both do not fit.
        Edit()->setCursorPosition(end);
        Edit()->setCursorPosition(start);
    }
    // The box's text has one look throughout: one run holds all of it.
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

    void deleteText(int start, int end) override { replaceText(start, end, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    // NOTE: through the box's own insertion, so that its validator and undo see the change.
    void replaceText(int start, int end, const QString& text) override
    {
        // QLineEdit's read-only flag stops the user's typing but not a call to insert, so it has
        // to be checked here.
        if (Edit()->isReadOnly())
            return;
        // Insertion replaces the selection, which lets one path serve all edits: on "abcdef", 2 to
        // 4 with "X" gives "abXef", with empty text "abef", and an empty range at 2 only inserts.
        Edit()->setSelection(start, end - start);
        Edit()->insert(text);
    }

private:
    // The cast holds because the constructor accepts nothing but a QLineEdit.
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }
    // What the box shows, which is what a reader may read: a password's echo, not the password.
    QString Shown() const { return Edit()->displayText(); }
    // An offset of -2 stands for the caret.
    int Offset(int offset) const { return offset == -2 ? Edit()->cursorPosition() : offset; }
    static QString Give(const QString& shown, TextRun run, int* start, int* end)
    {
        *start = run.Start;
        *end = run.End;
        return shown.mid(run.Start, run.End - run.Start);
    }
};

} // namespace

QAccessibleInterface* NewEditAccessible(QLineEdit* edit)
{
    // The caller receives a bare pointer, and nothing here keeps or deletes the object.
    return new EditAccessible(edit);
}
