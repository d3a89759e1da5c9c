// Every help page, in the light and the dark appearance: each text fits its place at the
// project's fonts, stays on the page and covers no other element.

#include "help/helppages.h"
#include "ui/appearance.h"
#include "help/helpwindowprime.h"
#include "support/testhelpers.h"

#include <QApplication>
#include <QLabel>
#include <QStackedWidget>

#include <gtest/gtest.h>

namespace {


// Checks every help page in a light and a dark palette. For each visible text label on a page, its
// laid-out text must fit inside the label, stay within the help panel's area and not intersect the
// space any other visible sibling occupies. isPageText picks the labels under test: those with the
// pageElement property, no picture property and non-empty text. occupied measures each sibling by
// kind: text labels by their lines, picture boxes by their ink, anything else by geometry. Blank
// margins of labels and pictures may therefore lie under text without failing.
bool isPageText(const QWidget *w)
{
    const auto *label = qobject_cast<const QLabel *>(w);
    return label && w->property("pageElement").toBool() && !w->property("picture").isValid() && !label->text().isEmpty();
}

// Where a text label's lines actually lie: as wide as its widest line, as high as its lines need.
QRect textExtent(const QLabel *label)
{
    if (!label->wordWrap())
        return QRect(label->pos(), label->sizeHint());
    // The height 1 << 20 gives the text as much room as it wants, so the wrapped box reports the
    // widest line rather than clipping it.
    const QRect lines = label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 1 << 20),
                                                          Qt::AlignLeft | Qt::TextWordWrap, label->text());
    // The width is capped at the label's own width. The height is what heightForWidth asks for at
    // the label's current width.
    return QRect(label->pos(), QSize(std::min(lines.width(), label->width()), label->heightForWidth(label->width())));
}

// Where a picture box shows something: the bounding box of its picture's pixels that are neither
// transparent nor white paper, clipped to the box.
QRect inkExtent(const QLabel *box)
{
    const QPixmap pixmap = box->pixmap();
    if (pixmap.isNull())
        return {};
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    // Pixel coordinates are divided by the device pixel ratio, so on a 2x pixmap the ink pixel at
    // x=40 maps to widget x=20.
    const double ratio = image.devicePixelRatio();
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = row[x];
            // Alpha below 16 counts as transparent, and all three channels above 245 count as
            // white paper; neither counts as ink.
            if (qAlpha(c) < 16 || (qRed(c) > 245 && qGreen(c) > 245 && qBlue(c) > 245))
                continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    // right stays -1 when no pixel was ink, and the empty rect returned then intersects nothing.
    if (right < 0)
        return {};
    const QRect ink(QPoint(int(left / ratio), int(top / ratio)), QPoint(int(right / ratio), int(bottom / ratio)));
    // The ink is clipped to the box's own size, then moved into page coordinates by the box's
    // position, like the text extents it is compared with.
    return ink.intersected(QRect(QPoint(0, 0), box->size())).translated(box->pos());
}

QRect occupied(const QWidget *w)
{
    if (isPageText(w))
        return textExtent(static_cast<const QLabel *>(w));
    if (w->property("picture").isValid())
        return inkExtent(static_cast<const QLabel *>(w));
    return w->geometry();
}

QString describe(const QWidget *w)
{
    const auto *label = qobject_cast<const QLabel *>(w);
    QString text = label ? label->text().left(40) : QString();
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return QStringLiteral("%1 \"%2\"").arg(w->objectName(), text);
}

} // namespace

TEST(HelpPagesFit, EveryTextFitsItsPlaceAndCoversNothingInBothAppearances)
{
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? quintora::darkDesktopPalette() : QPalette());
        helpwindowprime *window = helpwindowprime::instance();
        ASSERT_EQ(window->helppanel->count(), quintora::help::kPageCount);
        for (int p = 0; p < quintora::help::kPageCount; ++p) {
            QWidget *page = window->helppanel->widget(p);
            const QRect paper(QPoint(0, 0), window->helppanel->size());   // pages not shown yet keep no size
            const QString where = QStringLiteral("%1 page %2").arg(dark ? "dark" : "light").arg(p);
            const QList<QWidget *> children = page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
            for (QWidget *child : children) {
                // Hidden labels are skipped here and again as obstacles in the inner loop.
                if (!isPageText(child) || child->isHidden())
                    continue;
                const auto *label = static_cast<const QLabel *>(child);
                const QRect text = textExtent(label);
                EXPECT_LE(text.height(), label->height()) << where.toStdString() << ": cut off at the bottom: " << describe(label).toStdString();
                EXPECT_LE(text.width(), label->width()) << where.toStdString() << ": cut off at the right: " << describe(label).toStdString();
                EXPECT_TRUE(paper.contains(text)) << where.toStdString() << ": runs off the page: " << describe(label).toStdString();
                for (QWidget *other : children) {
                    if (other == child || other->isHidden())
                        continue;
                    // Two text labels are tested against each other from both sides. A picture or
                    // another widget is tested only as the thing covered, never as the subject.
                    EXPECT_FALSE(text.intersects(occupied(other)))
                        << where.toStdString() << ": " << describe(label).toStdString() << " covers " << describe(other).toStdString();
                }
            }
        }
        // The flush carries out the deferred deletes, so the next pass's instance() builds a new
        // window under the new palette.
        delete window;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Restores the default palette so that later tests do not run in the dark one.
    QApplication::setPalette(QPalette());
}
