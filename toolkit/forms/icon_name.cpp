/*
 * Copies a widget's icon text to WM_ICON_NAME on its X window, typed as UTF8_STRING.
 */
#include "icon_name.h"

#include "x_window.h"

#include <QWidget>

#include <cstdlib>

void WriteIconName(const QWidget& window)
{
    const std::optional<NativeXWindow> x = XWindowOf(window);
    if (!x)
        return;
    // NOTE: UTF-8, as Qt writes WM_NAME, so that a name outside Latin-1 survives.
    static constexpr char utf8[] = "UTF8_STRING";
    // sizeof counts the closing null, which is not part of the atom's name: 12 - 1 = 11
    // characters.
    xcb_intern_atom_reply_t* type = xcb_intern_atom_reply(
        x->Connection, xcb_intern_atom(x->Connection, 0, sizeof utf8 - 1, utf8), nullptr);
    if (!type)
        return;
    const QByteArray name = window.windowIconText().toUtf8();
    xcb_change_property(x->Connection, XCB_PROP_MODE_REPLACE, x->Window, XCB_ATOM_WM_ICON_NAME,
        type->atom, 8, uint32_t(name.size()), name.constData());
    // The reply is malloc memory and is freed once its atom has been used.
    std::free(type);
    xcb_flush(x->Connection);
}
