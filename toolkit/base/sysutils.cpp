/*
 * Supplies the base error's text, caption escaping and rounded integer scaling.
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

int MulDiv(int number, int numerator, int denominator)
{
    const long long product = static_cast<long long>(number) * numerator;
    // Needs a positive denominator. 7 * 3 / 2 becomes 22 / 2 = 11, and -7 gives -11.
    const long long half = denominator / 2;
    return int(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}
