#pragma once

#include "control.h"

class QLineEdit;

// A single-line edit box with a sunken border. With AutoSelect, the focus arriving from
// elsewhere selects the whole text, except by a mouse click into the box; the focus coming
// back with its window keeps the caret and selection as they were left.
class TEdit : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(bool AutoSelect MEMBER m_autoSelect)
    Q_PROPERTY(bool HideSelection MEMBER m_hideSelection)
public:
    Q_INVOKABLE explicit TEdit(TComponent* owner);

    String Text() const;
    void SetText(const String& value);
    bool AutoSelect() const { return m_autoSelect; }
    // FIXME: the selection always hides when the focus moves to another control, as Qt's edit
    // box does; a false HideSelection is not honoured.
    bool HideSelection() const { return m_hideSelection; }

private:
    // The widget, as the edit box it is; guarded, as the widget is.
    QPointer<QLineEdit> m_lineEdit;
    bool m_autoSelect = true;
    bool m_hideSelection = true;
};
