#pragma once

#include <QPoint>
#include <QString>

#include <functional>

class QWidget;

// Where a step acts: the widget that takes the events and the point in it.
struct StepPlace {
    QWidget* Widget = nullptr;
    QPoint At;
};

// Plays one mouse step of a test's table, "VERB PLACE [MODIFIER]": VERB is click, right or
// middle (a click of that button; click is the left one), dclick (a double click of the left
// button as the window system delivers it), or press, move or release (of the left button);
// MODIFIER is shift, ctrl or alt, held through the step; PLACE is the table's own name of a
// place, which place() gives. A step outside this grammar fails the test.
void PlayClickStep(const QString& step, const std::function<StepPlace(const QString&)>& place);
