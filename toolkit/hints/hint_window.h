#pragma once

#include <QStringList>
#include <QWidget>

// The hint pop-up: a top-level window of its own that never takes the focus nor the pointer,
// painted in the style's tool-tip look, one line per CR LF separated line of its text.
class HintWindow : public QWidget {
public:
    HintWindow();

    // Sizes the window to the text's lines; shown or not, it keeps its place.
    void SetText(const QString& text);
    const QString& Text() const { return m_text; }
    // Shows the window in the place, letting the pointer through to what lies beneath.
    void ShowAt(const QRect& place);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The space between the frame's outer edge and the text on each side.
    QMargins TextMargins() const;

    QString m_text;
    QStringList m_lines;
};
