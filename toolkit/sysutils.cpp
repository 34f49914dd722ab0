/*
 * Stores an exception's text also as UTF-8, and doubles ampersands: A&B becomes A&&B.
 */
#include "sysutils.h"

#include <utility>

Exception::Exception(String message)
    : m_message(std::move(message))
    , m_utf8(m_message.toUtf8())
{
}

String ShownAsWritten(const String& caption)
{
    String text = caption;
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}
