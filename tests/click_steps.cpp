// NOTE: mouse events go through the window, as the window system delivers them, so that a
// release lands on the button the press grabbed.
#define QTEST_QPA_MOUSE_HANDLING

#include "click_steps.h"

#include <QStringList>
#include <QTest>
#include <QWidget>

#include <optional>

namespace {

enum class Verb { Click, Right, Middle, DoubleClick, Press, Move, Release };

struct Step {
    Verb Action;
    QString Place;
    Qt::KeyboardModifiers Modifiers;
};

// The match is exact and case-sensitive: "Click" or an empty word gives nullopt, which parse()
// turns into a refused step.
std::optional<Verb> verbNamed(const QString& word)
{
    static const struct {
        const char* Name;
        Verb Action;
    } verbs[] = { { "click", Verb::Click }, { "right", Verb::Right }, { "middle", Verb::Middle },
        { "dclick", Verb::DoubleClick }, { "press", Verb::Press }, { "move", Verb::Move },
        { "release", Verb::Release } };
    for (const auto& verb : verbs) {
        if (word == QLatin1String(verb.Name))
            return verb.Action;
    }
    return std::nullopt;
}

// Knows one modifier at a time, so "ctrl+shift" gives nullopt and not a combination.
std::optional<Qt::KeyboardModifiers> modifierNamed(const QString& word)
{
    if (word == QLatin1String("shift"))
        return Qt::ShiftModifier;
    if (word == QLatin1String("ctrl"))
        return Qt::ControlModifier;
    if (word == QLatin1String("alt"))
        return Qt::AltModifier;
    return std::nullopt;
}

std::optional<Step> parse(const QString& text)
{
    // split() keeps empty parts, so words must be parted by exactly one space: "click  ok" gives
    // "click", "" and "ok", and "ok" is then refused as a modifier. For the same reason a place
    // name cannot hold a space.
    const QStringList words = text.split(QLatin1Char(' '));
    if (words.size() < 2 || words.size() > 3)
        return std::nullopt;
    const std::optional<Verb> verb = verbNamed(words[0]);
    // A missing modifier is a valid empty set, while an unknown word is nullopt; the check below
    // relies on the difference.
    const std::optional<Qt::KeyboardModifiers> modifiers
        = words.size() > 2 ? modifierNamed(words[2]) : Qt::KeyboardModifiers();
    if (!verb || !modifiers)
        return std::nullopt;
    return Step { *verb, words[1], *modifiers };
}

// Qt Test takes a null point, which is what StepPlace has by default, as the centre of the widget.
void play(const Step& step, QWidget* target, const QPoint& at)
{
    switch (step.Action) {
    case Verb::Click:
        QTest::mouseClick(target, Qt::LeftButton, step.Modifiers, at);
        break;
    case Verb::Right:
        QTest::mouseClick(target, Qt::RightButton, step.Modifiers, at);
        break;
    case Verb::Middle:
        QTest::mouseClick(target, Qt::MiddleButton, step.Modifiers, at);
        break;
    case Verb::DoubleClick:
        // NOTE: through the window, this is a press, a release and a second press.
        QTest::mouseDClick(target, Qt::LeftButton, step.Modifiers, at);
        // Lets go of the button that the second press left down; otherwise the next step would
        // begin with it held.
        QTest::mouseRelease(target, Qt::LeftButton, step.Modifiers, at);
        break;
    case Verb::Press:
        QTest::mousePress(target, Qt::LeftButton, step.Modifiers, at);
        break;
    case Verb::Move:
        QTest::mouseMove(target, at);
        break;
    case Verb::Release:
        QTest::mouseRelease(target, Qt::LeftButton, step.Modifiers, at);
        break;
    }
}

} // namespace

// place() is asked only once the step has parsed. By default QFAIL records the failure and returns
// from this function alone, so the calling test runs on unless it checks for the failure itself.
void PlayClickStep(const QString& step, const std::function<StepPlace(const QString&)>& place)
{
    const std::optional<Step> parsed = parse(step);
    if (!parsed)
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    const StepPlace where = place(parsed->Place);
    // A StepPlace without a widget is how place() says it does not know the name.
    if (!where.Widget)
        QFAIL(qPrintable(QStringLiteral("no place named in the step ") + step));
    play(*parsed, where.Widget, where.At);
}
