/*
 * Declares the editor's form so that its parts can be filled in and its handlers called by name.
 * Each control is a public pointer that starts null and is also a Qt property bound straight to
 * that member, so the meta-object system can assign it by its string name. The class info gives a
 * resource path for the form's description. The show handler presses two of the buttons, the
 * resize handler enlarges the canvas and the paint handler fills it with black. They reach the
 * controls through the form's own members and the sender, not through the global pointer.
 */
#pragma once

#include "form.h"
#include "menus.h"
#include "paint_box.h"
#include "panel.h"
#include "scroll_box.h"
#include "shape.h"
#include "tool_button.h"
#include "toolbar.h"

// The editor's main window: palettes on the left and at the bottom, the canvas in the rest.
class TMainForm : public TForm {
    Q_OBJECT
    Q_CLASSINFO("Description", ":/editor/MainGraph.form")
    Q_PROPERTY(TScrollBox* ScrollBox1 MEMBER ScrollBox1)
    Q_PROPERTY(TPanel* Panel1 MEMBER Panel1)
    Q_PROPERTY(TPanel* Panel2 MEMBER Panel2)
    Q_PROPERTY(TMainMenu* MainMenu1 MEMBER MainMenu1)
    Q_PROPERTY(TMenuItem* N1 MEMBER N1)
    Q_PROPERTY(TPaintBox* CanvasBox MEMBER CanvasBox)
    Q_PROPERTY(TToolBar* ToolBar2 MEMBER ToolBar2)
    Q_PROPERTY(TToolButton* ToolButton1 MEMBER ToolButton1)
    Q_PROPERTY(TToolButton* ToolButton2 MEMBER ToolButton2)
    Q_PROPERTY(TToolButton* ToolButton3 MEMBER ToolButton3)
    Q_PROPERTY(TToolButton* ToolButton4 MEMBER ToolButton4)
    Q_PROPERTY(TToolButton* ToolButton5 MEMBER ToolButton5)
    Q_PROPERTY(TToolButton* ToolButton6 MEMBER ToolButton6)
    Q_PROPERTY(TToolButton* ToolButton7 MEMBER ToolButton7)
    Q_PROPERTY(TToolButton* ToolButton8 MEMBER ToolButton8)
    Q_PROPERTY(TToolButton* ToolButton9 MEMBER ToolButton9)
    Q_PROPERTY(TToolButton* ToolButton10 MEMBER ToolButton10)
    Q_PROPERTY(TPanel* Panel3 MEMBER Panel3)
    Q_PROPERTY(TShape* FirstColor MEMBER FirstColor)
    Q_PROPERTY(TShape* SecondColor MEMBER SecondColor)
    Q_PROPERTY(TMenuItem* N2 MEMBER N2)
    Q_PROPERTY(TToolBar* ToolBar3 MEMBER ToolBar3)
    Q_PROPERTY(TToolButton* ToolButton17 MEMBER ToolButton17)
    Q_PROPERTY(TToolButton* ToolButton18 MEMBER ToolButton18)
    Q_PROPERTY(TToolButton* ToolButton19 MEMBER ToolButton19)
    Q_PROPERTY(TToolButton* ToolButton20 MEMBER ToolButton20)
    Q_PROPERTY(TToolButton* ToolButton21 MEMBER ToolButton21)
    Q_PROPERTY(TToolButton* ToolButton22 MEMBER ToolButton22)
    Q_PROPERTY(TToolButton* ToolButton23 MEMBER ToolButton23)
    Q_PROPERTY(TToolButton* ToolButton24 MEMBER ToolButton24)
    Q_PROPERTY(TToolButton* ToolButton25 MEMBER ToolButton25)
    Q_PROPERTY(TToolButton* ToolButton26 MEMBER ToolButton26)
    Q_PROPERTY(TToolButton* ToolButton27 MEMBER ToolButton27)
    Q_PROPERTY(TToolButton* ToolButton28 MEMBER ToolButton28)
    Q_PROPERTY(TToolButton* ToolButton29 MEMBER ToolButton29)
    Q_PROPERTY(TToolButton* ToolButton30 MEMBER ToolButton30)
    Q_PROPERTY(TToolButton* ToolButton31 MEMBER ToolButton31)
    Q_PROPERTY(TToolButton* ToolButton32 MEMBER ToolButton32)
    Q_PROPERTY(TToolBar* ToolBar4 MEMBER ToolBar4)
    Q_PROPERTY(TToolButton* ToolButton33 MEMBER ToolButton33)
    Q_PROPERTY(TToolButton* ToolButton34 MEMBER ToolButton34)
    Q_PROPERTY(TToolButton* ToolButton35 MEMBER ToolButton35)
    Q_PROPERTY(TToolButton* ToolButton36 MEMBER ToolButton36)
    Q_PROPERTY(TToolButton* ToolButton37 MEMBER ToolButton37)
    Q_PROPERTY(TToolButton* ToolButton38 MEMBER ToolButton38)
    Q_PROPERTY(TToolButton* ToolButton39 MEMBER ToolButton39)
    Q_PROPERTY(TToolButton* ToolButton40 MEMBER ToolButton40)
    Q_PROPERTY(TToolBar* ToolBar1 MEMBER ToolBar1)
    Q_PROPERTY(TToolButton* ToolButton11 MEMBER ToolButton11)
    Q_PROPERTY(TToolButton* ToolButton12 MEMBER ToolButton12)
    Q_PROPERTY(TToolButton* ToolButton13 MEMBER ToolButton13)
    Q_PROPERTY(TToolButton* ToolButton14 MEMBER ToolButton14)
    Q_PROPERTY(TToolButton* ToolButton15 MEMBER ToolButton15)
    Q_PROPERTY(TToolButton* ToolButton16 MEMBER ToolButton16)
public:
    // Only passes Owner on; with a null Owner, as in the layout benchmark, the caller deletes the
    // form. The controls are still null when it returns, so a form made directly has to be loaded
    // before its handlers run.
    Q_INVOKABLE explicit TMainForm(TComponent* Owner);

    // Fields and Q_PROPERTY lines go in pairs: a control without its property cannot be found by
    // name. This class never deletes what the pointers refer to.
    TScrollBox* ScrollBox1 = nullptr;
    TPanel* Panel1 = nullptr;
    // The layout benchmark expects its top 60 pixels above the client area's bottom: 420 at a
    // height of 480.
    TPanel* Panel2 = nullptr;
    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* N1 = nullptr;
    // ScrollBox1Resize grows it and never shrinks it, so it may exceed the box on one side only.
    TPaintBox* CanvasBox = nullptr;
    // The peer's bars have as many buttons as are declared after each toolbar: 10 here, 16 after
    // ToolBar3, 8 after ToolBar4 and 6 after ToolBar1.
    TToolBar* ToolBar2 = nullptr;
    TToolButton* ToolButton1 = nullptr;
    TToolButton* ToolButton2 = nullptr;
    TToolButton* ToolButton3 = nullptr;
    TToolButton* ToolButton4 = nullptr;
    TToolButton* ToolButton5 = nullptr;
    TToolButton* ToolButton6 = nullptr;
    TToolButton* ToolButton7 = nullptr;
    TToolButton* ToolButton8 = nullptr;
    TToolButton* ToolButton9 = nullptr;
    TToolButton* ToolButton10 = nullptr;
    TPanel* Panel3 = nullptr;
    TShape* FirstColor = nullptr;
    TShape* SecondColor = nullptr;
    TMenuItem* N2 = nullptr;
    TToolBar* ToolBar3 = nullptr;
    TToolButton* ToolButton17 = nullptr;
    TToolButton* ToolButton18 = nullptr;
    TToolButton* ToolButton19 = nullptr;
    TToolButton* ToolButton20 = nullptr;
    TToolButton* ToolButton21 = nullptr;
    TToolButton* ToolButton22 = nullptr;
    TToolButton* ToolButton23 = nullptr;
    TToolButton* ToolButton24 = nullptr;
    TToolButton* ToolButton25 = nullptr;
    TToolButton* ToolButton26 = nullptr;
    TToolButton* ToolButton27 = nullptr;
    TToolButton* ToolButton28 = nullptr;
    TToolButton* ToolButton29 = nullptr;
    TToolButton* ToolButton30 = nullptr;
    TToolButton* ToolButton31 = nullptr;
    TToolButton* ToolButton32 = nullptr;
    TToolBar* ToolBar4 = nullptr;
    TToolButton* ToolButton33 = nullptr;
    TToolButton* ToolButton34 = nullptr;
    TToolButton* ToolButton35 = nullptr;
    TToolButton* ToolButton36 = nullptr;
    TToolButton* ToolButton37 = nullptr;
    TToolButton* ToolButton38 = nullptr;
    TToolButton* ToolButton39 = nullptr;
    TToolButton* ToolButton40 = nullptr;
    TToolBar* ToolBar1 = nullptr;
    TToolButton* ToolButton11 = nullptr;
    TToolButton* ToolButton12 = nullptr;
    TToolButton* ToolButton13 = nullptr;
    TToolButton* ToolButton14 = nullptr;
    TToolButton* ToolButton15 = nullptr;
    TToolButton* ToolButton16 = nullptr;

    // Dereferences ToolButton1 and ToolButton11 unchecked, so both must be assigned before it
    // runs.
    Q_INVOKABLE void FormShow(TObject* Sender);
    Q_INVOKABLE void N1Click(TObject* Sender);
    // Sender is the box whose size counts. Width and height are compared separately: a 446x308
    // canvas in a 600x200 box becomes 600x308.
    Q_INVOKABLE void ScrollBox1Resize(TObject* Sender);
    // Takes the paint box from Sender. Scrolled to a left of -100 and 1000 wide, it is filled from
    // -100 to 1000, which covers its own 0 to 1000.
    Q_INVOKABLE void CanvasBoxPaint(TObject* Sender);
};

// Null until CreateForm is given it. The layout benchmark makes its own form and leaves this null,
// so the class's code must not rely on it.
extern TMainForm* MainForm;
