#pragma once

#include "control.h"

class QPushButton;

// A push button. Pressing it sets its form's modal result to its own, when that is not 0.
// Enter and Esc reach it through its form (see TForm's dialog keys), never by itself.
class TButton : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(bool Default READ Default WRITE SetDefault)
    Q_PROPERTY(bool Cancel MEMBER m_cancel)
    Q_PROPERTY(int ModalResult MEMBER m_modalResult)
    Q_PROPERTY(TNotifyEvent OnClick MEMBER OnClick)
public:
    Q_INVOKABLE explicit TButton(TComponent* owner);

    String Caption() const { return m_caption; }
    void SetCaption(const String& value);
    bool Default() const { return m_default; }
    void SetDefault(bool value);
    bool Cancel() const { return m_cancel; }
    int ModalResult() const { return m_modalResult; }

    void Click();
    // Draws the button as the one Enter would press, or not.
    void ShowAsDefault(bool value);

    TNotifyEvent OnClick;

private:
    // The widget, as the push button it is; guarded, as the widget is.
    QPointer<QPushButton> m_pushButton;
    String m_caption;
    bool m_default = false;
    bool m_cancel = false;
    int m_modalResult = 0;
};
