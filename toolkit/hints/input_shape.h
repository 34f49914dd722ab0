#pragma once

class QWidget;

// Gives a shown top-level widget's X window an empty input shape, so that the pointer and its
// clicks pass through it to the window beneath, which then sees no leave. Qt's "transparent for
// input" flag is not enough: the shape it sets is lost when Qt makes the native window afresh
// as it first shows it. Does nothing without a native X window.
void ClearInputShape(const QWidget& window);
