#include "sysutils.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace {

[[noreturn]] void fault(const char* what, std::string_view bytes)
{
    std::fprintf(stderr, "%s: '", what);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            std::fputc(byte, stderr);
        } else {
            std::fprintf(stderr, "\\x%02X", byte);
        }
    }
    std::fputs("'\n", stderr);
    std::abort();
}

// Reads the raw bytes with std::from_chars, which knows neither "+" nor "$", so those are
// peeled off first; it reads a "-" itself, which must not follow either of them.
std::optional<int> expectedValue(std::string_view bytes)
{
    const auto start = bytes.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    bytes.remove_prefix(start);
    const bool hex = bytes.front() == '$';
    if (hex || bytes.front() == '+') {
        bytes.remove_prefix(1);
        if (bytes.starts_with('-')) {
            return std::nullopt;
        }
    }
    const char* const end = bytes.data() + bytes.size();
    if (hex) {
        std::uint32_t bits = 0;
        const auto [stop, error] = std::from_chars(bytes.data(), end, bits, 16);
        if (error != std::errc() || stop != end) {
            return std::nullopt;
        }
        return static_cast<std::int32_t>(bits);
    }
    int value = 0;
    const auto [stop, error] = std::from_chars(bytes.data(), end, value);
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

} // namespace

// Any exception other than EConvertError escapes and terminates, which counts as a finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Latin-1 maps every byte to the character of the same code, so the text mirrors the bytes.
    const QString text = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));

    std::optional<int> actual;
    try {
        actual = StrToInt(text);
    } catch (const EConvertError& error) {
        if (error.Message()
            != QLatin1Char('\'') + text + QLatin1String("' is not a valid integer value")) {
            fault("wrong message", bytes);
        }
    }
    if (actual != expectedValue(bytes)) {
        fault("disagrees with std::from_chars", bytes);
    }
    if (actual && StrToInt(QString::number(*actual)) != *actual) {
        fault("decimal rendering reads back differently", bytes);
    }
    return 0;
}
