/*
 * Refreshes the page-size readout and the page views, and reloads the page-setup fields, through
 * two single-shot timers, so the work runs from the event loop after the caller has returned.
 * wireTimers must connect both timeouts before refreshPageDisplays first starts them.
 */
#include "mainwindow/numbering.h"

#include "ui/numberformat.h"

using namespace quintora;

QString numbering::documentSizeText() const
{
    const double scale = double(scalenumber);
    // A scale of zero, a negative scale or NaN fails this test, and the readout keeps its current
    // text.
    if (!(scale > 0))
        return docinfo->text();
    const double width = double(QX_PageWidth) / scale;
    const double height = double(QX_PageHeight) / scale;
    // For example, 612 by 792 points at scale 72 gives 8.5 by 11 in inches, tall. Any other scale
    // is labelled cm, and equal sides read wide.
    return formatMask(width, QStringLiteral("#.0")) + QStringLiteral(" x ") + formatMask(height, QStringLiteral("#.0"))
        + (scalenumber == 72 ? QStringLiteral(" inches, ") : QStringLiteral(" cm, "))
        + (width < height ? QStringLiteral("tall") : QStringLiteral("wide"));
}

void numbering::Timer1_Action()
{
    docinfo->setText(documentSizeText());
    setLayoutScrollRanges();   // the page's size may have changed
    UpdatePicBuffer();
    quickcanvas->update();
}

void numbering::Timer2_Action()
{
    pageSetupMethod();
    // The fields now show the job's own page: nothing is left to apply.
    ApplyPageSetupButton->setEnabled(false);
    quickcanvas->update();
}

void numbering::refreshPageDisplays()
{
    Timer1->setSingleShot(true);
    // Starting a running single-shot timer restarts it, so several calls before it fires give one
    // timeout.
    Timer1->start();
    Timer2->setSingleShot(true);
    Timer2->start();
}

void numbering::wireTimers()
{
    connect(Timer1, &QTimer::timeout, this, &numbering::Timer1_Action);
    connect(Timer2, &QTimer::timeout, this, &numbering::Timer2_Action);
}
