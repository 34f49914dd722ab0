#include "sysutils.h"

#include <cstdint>

namespace {

[[noreturn]] void failConversion(const String& text)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

// Only ASCII digits count: QChar::isDigit would also take other scripts' digits.
int decimalDigit(QChar c)
{
    const char16_t u = c.unicode();
    return u >= u'0' && u <= u'9' ? u - u'0' : -1;
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'A' && u <= u'F') {
        return u - u'A' + 10;
    }
    if (u >= u'a' && u <= u'f') {
        return u - u'a' + 10;
    }
    return decimalDigit(c);
}

// Reads the digits from `pos` to the end. The magnitude stays below 2^32 because no digit is
// taken once it exceeds 214748364, so the unsigned accumulation never wraps.
int decimalValue(const String& text, qsizetype pos, bool negative)
{
    if (pos == text.size()) {
        failConversion(text);
    }
    std::uint32_t magnitude = 0;
    for (; pos < text.size(); ++pos) {
        const int digit = decimalDigit(text.at(pos));
        if (digit < 0 || magnitude > 214748364u) {
            failConversion(text);
        }
        magnitude = magnitude * 10 + static_cast<std::uint32_t>(digit);
    }
    if (magnitude > (negative ? 2147483648u : 2147483647u)) {
        failConversion(text);
    }
    // Negating in unsigned arithmetic keeps -2147483648 defined; the conversion to the signed
    // type is modular.
    return static_cast<std::int32_t>(negative ? 0u - magnitude : magnitude);
}

// Reads the hex digits from `pos` to the end as a 32-bit two's complement pattern.
int hexValue(const String& text, qsizetype pos)
{
    if (pos == text.size()) {
        failConversion(text);
    }
    std::uint32_t value = 0;
    for (; pos < text.size(); ++pos) {
        const int digit = hexDigit(text.at(pos));
        if (digit < 0 || value > 0x0FFFFFFFu) {
            failConversion(text);
        }
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return static_cast<std::int32_t>(value);
}

} // namespace

int StrToInt(const String& text)
{
    qsizetype pos = 0;
    while (pos < text.size() && text.at(pos) == u' ') {
        ++pos;
    }
    if (pos == text.size()) {
        failConversion(text);
    }
    switch (text.at(pos).unicode()) {
    case u'-':
        return decimalValue(text, pos + 1, true);
    case u'+':
        return decimalValue(text, pos + 1, false);
    case u'$':
        return hexValue(text, pos + 1);
    default:
        return decimalValue(text, pos, false);
    }
}
