/*
 * Maps class names, as Qt's meta-object system records them, to meta-objects, so that a component
 * can be found by its name. The table is filled on the first lookup and only read afterwards;
 * names match exactly, case included, and an unlisted one gives null.
 */
#include "class_registry.h"

#include "bevel.h"
#include "button.h"
#include "edit.h"
#include "menus.h"
#include "paint_box.h"
#include "panel.h"
#include "scroll_box.h"
#include "shape.h"
#include "tool_button.h"
#include "toolbar.h"

#include <QHash>

namespace {

QHash<QString, const QMetaObject*>& registry()
{
    static QHash<QString, const QMetaObject*> classes = [] {
        QHash<QString, const QMetaObject*> known;
        // A component class can be found by name only if it is listed here.
        for (const QMetaObject* meta : { &TMainMenu::staticMetaObject, &TMenuItem::staticMetaObject,
                 &TButton::staticMetaObject, &TEdit::staticMetaObject, &TBevel::staticMetaObject,
                 &TPanel::staticMetaObject, &TScrollBox::staticMetaObject,
                 &TPaintBox::staticMetaObject, &TToolBar::staticMetaObject,
                 &TToolButton::staticMetaObject, &TShape::staticMetaObject })
            known.insert(QString::fromLatin1(meta->className()), meta);
        return known;
    }();
    return classes;
}

} // namespace

const QMetaObject* FindClass(const String& name)
{
    return registry().value(name, nullptr);
}
