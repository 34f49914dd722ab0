#pragma once

#include <QString>
#include <exception>

using String = QString;

// The base of every error the toolkit and the programs raise. The message is what the
// application's default error report shows.
class Exception : public std::exception {
public:
    explicit Exception(String message);

    const String& Message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    String m_message;
    QByteArray m_utf8;
};

// A text that is not a number of the expected form.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A value of the wrong type where a certain type was required.
class EInvalidCast : public Exception {
public:
    using Exception::Exception;
};

// A stored form description that cannot be applied.
class EReadError : public Exception {
public:
    using Exception::Exception;
};

// Converts a text to a signed 32-bit integer: leading blanks, then an optional "-", "+" or "$"
// (hexadecimal, read as two's complement), then digits up to the end. Anything else raises
// EConvertError.
int StrToInt(const String& text);

// number * numerator / denominator rounded to the nearest integer, halves away from zero, without
// overflow on the way.
int MulDiv(int number, int numerator, int denominator);

// The text as Qt shows it written: an "&" in a caption marks no access letter here.
String ShownAsWritten(const String& caption);
