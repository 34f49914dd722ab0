#include "hint_window.h"

#include "hint_rules.h"
#include "input_shape.h"

#include <QEvent>
#include <QStyleOptionFrame>
#include <QStylePainter>

#include <algorithm>

HintWindow::HintWindow()
    : QWidget(nullptr, Qt::ToolTip | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // NOTE: a pop-up still up when the last form closes must not keep the program running.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFocusPolicy(Qt::NoFocus);
}

void HintWindow::SetText(const QString& text)
{
    m_text = text;
    m_lines = HintLines(text);
    resize(sizeHint());
    update();
}

QMargins HintWindow::TextMargins() const
{
    const int frame = style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this);
    const int margin = 1 + frame;
    return { margin + 1, margin, margin + 1, margin };
}

QSize HintWindow::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    int width = 0;
    for (const QString& line : m_lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const int height = int(m_lines.size()) * metrics.lineSpacing();
    const QMargins margins = TextMargins();
    return { width + margins.left() + margins.right(), height + margins.top() + margins.bottom() };
}

void HintWindow::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionFrame option;
    option.initFrom(this);
    painter.drawPrimitive(QStyle::PE_PanelTipLabel, option);
    painter.setPen(option.palette.color(QPalette::ToolTipText));
    const QRect text = rect().marginsRemoved(TextMargins());
    const int step = fontMetrics().lineSpacing();
    QRect line(text.left(), text.top(), text.width(), step);
    for (const QString& content : std::as_const(m_lines)) {
        painter.drawText(line, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, content);
        line.translate(0, step);
    }
}

void HintWindow::changeEvent(QEvent* event)
{
    // NOTE: the application font or style may change while the pop-up exists.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        resize(sizeHint());
    QWidget::changeEvent(event);
}

void HintWindow::ShowAt(const QRect& place)
{
    setGeometry(place);
    show();
    // NOTE: after showing, since Qt may make the native window afresh as it first shows it. A
    // pop-up that took the pointer would make the window beneath see a leave, and the owner
    // under the pointer would lose its hint.
    ClearInputShape(*this);
}
