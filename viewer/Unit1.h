/*
 * Declares a form that holds the ring count and the handlers around it: FormCreate sets it,
 * N3Click replaces it and FormPaint reads it.
 */
#pragma once

#include "form.h"
#include "menus.h"

class TForm1 : public TForm {
    Q_OBJECT
    Q_CLASSINFO("Description", ":/viewer/Unit1.form")
    Q_PROPERTY(TMainMenu* MainMenu1 MEMBER MainMenu1)
    Q_PROPERTY(TMenuItem* N1 MEMBER N1)
    Q_PROPERTY(TMenuItem* N2 MEMBER N2)
    Q_PROPERTY(TMenuItem* N3 MEMBER N3)
public:
    Q_INVOKABLE explicit TForm1(TComponent* Owner);

    /* These pointers start null; the MEMBER properties above allow setting them by name. */
    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* N1 = nullptr;
    TMenuItem* N2 = nullptr;
    TMenuItem* N3 = nullptr;

    Q_INVOKABLE void FormPaint(TObject* Sender);
    Q_INVOKABLE void FormResize(TObject* Sender);
    Q_INVOKABLE void N2Click(TObject* Sender);
    Q_INVOKABLE void N3Click(TObject* Sender);
    Q_INVOKABLE void FormCreate(TObject* Sender);

    int GetEllipseCount() const { return EllipseCount; }

private:
    /* A value below 1 is kept as it is and makes FormPaint draw nothing. */
    int EllipseCount = 0;
};

extern TForm1* Form1;
