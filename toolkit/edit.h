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
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
public:
    Q_INVOKABLE explicit TEdit(TComponent* owner);

    String Text() const;
    void SetText(const String& value);
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int value);
    bool AutoSelect() const { return m_autoSelect; }
    bool HideSelection() const { return m_hideSelection; }

    void SelectAll();
    int SelStart() const;
    int SelLength() const;

private:
    QLineEdit* lineEdit() const;

    bool m_autoSelect = true;
    bool m_hideSelection = true;
    int m_maxLength = 0;
};
