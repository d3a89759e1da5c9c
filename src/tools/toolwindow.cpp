/*
 * Provides the helpers shared by the tool windows: an event filter that turns showing and
 * activation into a single "activated" callback, the font for a row of the installed-font list,
 * the job's page as read from the main window, and validators for fields. ActivationFilter keeps
 * an active flag so the callback runs once per arrival, and leaving for one of the window's own
 * pop-ups keeps the flag set. fieldFits reads the page afresh through jobPage on every check.
 */
#include "tools/toolwindow.h"

#include "job/fontlist.h"
#include "job/jobmodel.h"
#include "mainwindow/numbering.h"
#include "tools/positiontools.h"
#include "ui/fittingvalidator.h"
#include "ui/numberformat.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QWidget>

#include <cmath>

namespace quintora {

namespace {

// Whether `w` is `window` or opened from it (a pop-up list, a message box), following parents
// across window boundaries.
bool belongsTo(const QWidget *w, const QWidget *window)
{
    // parentWidget continues from a top-level pop-up or dialog to the window that owns it, so this
    // walk crosses window boundaries.
    for (; w; w = w->parentWidget())
        if (w == window)
            return true;
    return false;
}

class ActivationFilter : public QObject {
public:
    // The filter is parented to the window, so it is deleted with the window.
    ActivationFilter(QWidget *window, std::function<void()> activated)
        : QObject(window), window(window), activated(std::move(activated))
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != window)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            arrive();
            break;
        case QEvent::Hide:
            // Clearing the flag on hide makes the next show run the callback again.
            active = false;
            break;
        case QEvent::ActivationChange:
            // ActivationChange arrives both when the window gains activation and when it loses it,
            // so the current state decides which case applies.
            if (window->isActiveWindow())
                arrive();
            else if (!ownWindowInFront())
                active = false;
            break;
        default:
            break;
        }
        // Events are never consumed, so the window still handles them itself.
        return false;
    }

private:
    void arrive()
    {
        // Show and activation can both arrive for one appearance; the flag stops the callback from
        // running twice.
        if (active)
            return;
        active = true;
        activated();
    }
    bool ownWindowInFront() const
    {
        // The window itself is excluded, because losing activation while it is still the active
        // window is not a move to one of its own windows.
        for (const QWidget *front : {static_cast<QWidget *>(QApplication::activePopupWidget()),
                                     QApplication::activeModalWidget(), QApplication::activeWindow()})
            if (front && front != window && belongsTo(front, window))
                return true;
        return false;
    }

    QWidget *window;
    std::function<void()> activated;
    bool active = false;
};

} // namespace

void onActivation(QWidget *window, std::function<void()> activated)
{
    window->installEventFilter(new ActivationFilter(window, std::move(activated)));
}

QFont installedRowFont(int row, const QString &name)
{
    const auto &fonts = installedFonts();
    QFont font;
    // A row whose name no longer matches the installed font at that index, or a row out of range,
    // falls back to treating the name as a family.
    if (row >= 0 && row < int(fonts.size())
        && (fonts[size_t(row)].postscriptName == name || fonts[size_t(row)].family == name)) {
        font.setFamily(fonts[size_t(row)].family);
        font.setStyleName(fonts[size_t(row)].style);
    } else {
        font.setFamily(name);
    }
    return font;
}

PageInUnits jobPage()
{
    const numbering *w = numbering::instance();
    // A scale of 0 or below falls back to 72 points per unit.
    return PageInUnits{double(w->scalenumber > 0 ? w->scalenumber : 72.0f), double(w->QX_PageWidth),
                       double(w->QX_PageHeight)};
}

bool fieldFits(FieldRule rule, const QString &text)
{
    const double value = textToNumber(text);
    switch (rule) {
    case FieldRule::Left:
        return jobPage().leftFits(value);
    case FieldRule::Top:
        return jobPage().topFits(value);
    case FieldRule::Step:
        // A step is accepted whenever it stays finite in float, so 1e39 is refused; whether the
        // resulting run leaves the page is checked later.
        return std::isfinite(float(value));
    case FieldRule::Distance:
        return guideDistance(text, float(jobPage().pointsPerUnit)).has_value();
    case FieldRule::Number:
        // Below 2^53: a typed 2^53 + 1 would read as 2^53.
        return numberFits(value) && std::fabs(value) < largestExactNumber;
    }
    // Reached only for a rule value outside the listed cases.
    return true;
}

void guardField(QLineEdit *field, FieldRule rule)
{
    // The validator is parented to the field, and each check reads the page again, so a page
    // change applies from the next keystroke.
    field->setValidator(new FittingValidator([rule](const QString &text) { return fieldFits(rule, text); }, field));
}

} // namespace quintora
