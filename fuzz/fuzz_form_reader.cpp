#include "MainGraph.h"
#include "OkCancl1.h"
#include "Unit1.h"
#include "Unit2.h"
#include "class_registry.h"

#include <QApplication>
#include <QRegularExpression>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

// Reads the input as one description, or as a template followed by the descriptions derived
// from it: each line that starts with "inherited" in its first column begins a new one. The
// form it is read over is the programs' own class the first line names, or a plain form.
//
// With FUZZ_STRICT=1 in the environment, any failure but an EReadError that names one of the
// descriptions and a line within it is a finding; otherwise any toolkit Exception is accepted,
// and only crashes, hangs and errors of other kinds are.

namespace {

[[noreturn]] void fault(const char* what, const QString& message)
{
    std::fprintf(stderr, "%s: %s\n", what, message.toUtf8().constData());
    std::abort();
}

void startQt()
{
    // NOTE: Qt keeps pointers to argc and argv for as long as the application lives.
    static int argc = 1;
    static char name[] = "fuzz_form_reader";
    static char* argv[] = { name, nullptr };
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    // Never deleted: the process ends with it, and no toolkit destructor runs after Qt's.
    new QApplication(argc, argv);
}

std::vector<Description> splitDescriptions(const QString& text)
{
    std::vector<Description> descriptions;
    QString current;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("inherited")) && !current.isEmpty()) {
            descriptions.push_back(
                { QStringLiteral("Fuzz%1.form").arg(descriptions.size() + 1), current });
            current.clear();
        }
        current += line + QLatin1Char('\n');
    }
    descriptions.push_back({ QStringLiteral("Fuzz%1.form").arg(descriptions.size() + 1), current });
    return descriptions;
}

std::unique_ptr<TForm> formFor(const QString& firstDescription)
{
    const QString header = firstDescription.section(QLatin1Char('\n'), 0, 0);
    const std::pair<const char*, std::function<TForm*()>> classes[] = {
        { "TMainForm", [] { return new TMainForm(nullptr); } },
        { "TForm1", [] { return new TForm1(nullptr); } },
        { "TInputE", [] { return new TInputE(nullptr); } },
        { "TOKBottomDlg", [] { return new TOKBottomDlg(nullptr); } },
    };
    for (const auto& [name, create] : classes) {
        if (header.contains(QLatin1String(name)))
            return std::unique_ptr<TForm>(create());
    }
    return std::make_unique<TForm>(nullptr);
}

// "File.form:12: ..." naming one of the descriptions and a line it has.
bool namesFileAndLine(const QString& message, const std::vector<Description>& descriptions)
{
    static const QRegularExpression place(QStringLiteral("^(Fuzz\\d+\\.form):(\\d+): "));
    const QRegularExpressionMatch match = place.match(message);
    if (!match.hasMatch())
        return false;
    for (const Description& description : descriptions) {
        if (description.FileName == match.captured(1))
            return match.captured(2).toLongLong() <= description.Text.count(QLatin1Char('\n'));
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool strict = [] {
        startQt();
        return qEnvironmentVariableIntValue("FUZZ_STRICT") == 1;
    }();
    const QString text
        = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::vector<Description> descriptions = splitDescriptions(text);
    const std::unique_ptr<TForm> form = formFor(descriptions.front().Text);
    try {
        ReadDescriptions(*form, descriptions, FindClass);
    } catch (const EReadError& error) {
        if (strict && !namesFileAndLine(error.Message(), descriptions))
            fault("an error without its place", error.Message());
    } catch (const Exception& error) {
        if (strict)
            fault("an error that is no EReadError", error.Message());
    }
    return 0;
}
