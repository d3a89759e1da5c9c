#pragma once
// What the tool windows share: when a window counts as activated, and its own Ctrl+W.

#include "app/windowcommands.h"
#include "job/pagesetup.h"

#include <QFont>
#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

namespace quintora {

// Runs `activated` whenever the window becomes the active window or is shown. Coming back from
// one of the window's own pop-up lists or message boxes does not count, so a choice made in a
// drop-down list survives.
void onActivation(QWidget *window, std::function<void()> activated);

// The font to draw a row of the installed-font list with. Qt cannot pick a font by its PostScript
// name, so a row that still names the installed font (by PostScript or family name) is drawn with
// that font's family and style; any other name is taken as a family.
QFont installedRowFont(int row, const QString &name);

// The job's page as the main window holds it now, coordinates in the job's unit.
PageInUnits jobPage();

// What a tool field holds, for its guard against numbers no page can hold.
enum class FieldRule {
    Left,      // a coordinate across the page
    Top,       // a coordinate down the page
    Step,      // a step from one position to the next: any number single precision holds (the
               // tool refuses a run that leaves the page)
    Distance,  // a guide distance (margin width, ruler offset, layout ruler)
    Number,    // a number added to the run's numbers, below 2^53 (so that it reads exactly)
};
// Whether a field's whole text keeps to the rule, read as the tools read it (the user's locale).
bool fieldFits(FieldRule rule, const QString &text);
// Puts a FittingValidator with the rule on the field: a keystroke or paste that would break it
// is refused, and the field keeps its value. Texts set from code are not checked.
void guardField(QLineEdit *field, FieldRule rule);

} // namespace quintora
