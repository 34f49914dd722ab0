/*
 * Remembers the active window, or the fallback when there is none, and activates it again on
 * destruction if it is visible.
 */
#include "activation.h"

#include <QApplication>

ActivationKeeper::ActivationKeeper(QWidget* fallback)
    : m_previous(QApplication::activeWindow())
{
    if (!m_previous)
        m_previous = fallback;
}

ActivationKeeper::~ActivationKeeper()
{
    if (m_previous && m_previous->isVisible())
        m_previous->activateWindow();
}
