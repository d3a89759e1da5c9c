// Every window, grabbed in the light and the dark appearance: each visible text (labels, buttons,
// fields, group titles, tabs, text views, list cells) stands out from the ground under it by at
// least 4.5:1. The text's pixels are found by grabbing the window once more with that text
// removed; list cells, whose texts live in models, are measured against their most common colour
// (selected cells, in the desktop's highlight, are left out). Disabled controls are left out too.
#include "app/app.h"
#include "assistants/newnumberinghelp.h"
#include "assistants/numberinghelp.h"
#include "export/datawindow.h"
#include "export/exportprogress.h"
#include "help/aboutwindow.h"
#include "help/helpwindowprime.h"
#include "help/notewindows.h"
#include "help/quickstarttutorial.h"
#include "help/updateclient.h"
#include "help/updatewindow.h"
#include "help/walkthroughwindow.h"
#include "jobfile/jobcommentswindow.h"
#include "mainwindow/numbering.h"
#include "mainwindow/numbering_formwidgets.h"
#include "prefs/prefwindow.h"
#include "preview/previewwindow.h"
#include "tools/PositionIncrementer.h"
#include "tools/addnumberwindow.h"
#include "tools/deleteRowsWindow.h"
#include "tools/extropolate1.h"
#include "tools/fontbrowser.h"
#include "tools/fontwindow.h"
#include "tools/layoutwindow2.h"
#include "tools/micrwindow.h"
#include "tools/mrunit.h"
#include "tools/quickcalc.h"
#include "tools/roundwindow.h"
#include "ui/appearance.h"
#include "ui/windowinstance.h"
#include "vardata/datepanel.h"
#include "support/testhelpers.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QTemporaryDir>
#include <QTabBar>
#include <QTextEdit>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The lowest contrast ratio accepted. Black on white gives the highest ratio possible: (1 + 0.05)
// / (0 + 0.05) = 21.
constexpr double kLeast = 4.5;

double channel(int v)
{
    // Converts an 8-bit channel to linear light with the sRGB transfer curve, so the weighted sum
    // in luminance is a relative luminance from 0 to 1.
    const double c = v / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(QRgb c) { return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c)); }

// The ratio is the same whichever colour is the text and whichever is the ground, because the
// lighter luminance always goes on top; the 0.05 keeps pure black from dividing by zero.
double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Removes a widget's text and gives back what puts it back; empty for a widget without text.
std::function<void()> removeText(QWidget *w)
{
    // Each branch keeps the text it clears and returns a lambda that puts it back. An empty
    // std::function tells the caller there is no text to measure.
    if (auto *label = qobject_cast<QLabel *>(w)) {
        const QString text = label->text();
        if (text.trimmed().isEmpty())
            return {};
        label->setText(QString());
        return [label, text] { label->setText(text); };
    }
    if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        const QString text = button->text();
        if (text.trimmed().isEmpty())
            return {};
        button->setText(QString());
        return [button, text] { button->setText(text); };
    }
    // A placeholder is drawn only while the field is empty. So a field is skipped when its text is
    // blank and either it has no placeholder or its text is spaces, which hide the placeholder.
    if (auto *field = qobject_cast<QLineEdit *>(w)) {
        const QString text = field->text(), placeholder = field->placeholderText();
        if (text.trimmed().isEmpty() && (placeholder.trimmed().isEmpty() || !text.isEmpty()))
            return {};
        // Blocking signals keeps the window's own handlers from reacting to the cleared text. The
        // validator is taken off before the text is cleared, and the lambda puts it back last,
        // after the text.
        const QSignalBlocker block(field);
        const QValidator *validator = field->validator();
        field->setValidator(nullptr);
        field->setText(QString());
        field->setPlaceholderText(QString());
        return [field, text, placeholder, validator] {
            const QSignalBlocker block(field);
            field->setText(text);
            field->setPlaceholderText(placeholder);
            field->setValidator(validator);
        };
    }
    if (auto *group = qobject_cast<QGroupBox *>(w)) {
        const QString title = group->title();
        if (title.trimmed().isEmpty())
            return {};
        group->setTitle(QString());
        return [group, title] { group->setTitle(title); };
    }
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        const int row = combo->currentIndex();
        // Editable combo boxes and those with no current item are left out. Only the current
        // item's text is cleared, since that is the one shown.
        if (combo->isEditable() || row < 0 || combo->currentText().trimmed().isEmpty())
            return {};
        const QString text = combo->itemText(row);
        const QSignalBlocker block(combo);
        combo->setItemText(row, QString());
        return [combo, row, text] {
            const QSignalBlocker block(combo);
            combo->setItemText(row, text);
        };
    }
    // Every tab's text is cleared, since the bar draws them all, and the lambda sets them back by
    // index.
    if (auto *bar = qobject_cast<QTabBar *>(w)) {
        QStringList texts;
        for (int i = 0; i < bar->count(); ++i)
            texts << bar->tabText(i);
        if (texts.join(QString()).trimmed().isEmpty())
            return {};
        const QSignalBlocker block(bar);
        for (int i = 0; i < bar->count(); ++i)
            bar->setTabText(i, QString());
        return [bar, texts] {
            const QSignalBlocker block(bar);
            for (int i = 0; i < texts.size(); ++i)
                bar->setTabText(i, texts[i]);
        };
    }
    if (auto *view = qobject_cast<QTextEdit *>(w)) {
        if (view->toPlainText().trimmed().isEmpty())
            return {};
        // The text is kept as HTML, so putting it back also restores its formatting.
        const QString html = view->toHtml();
        const QSignalBlocker block(view);
        view->setPlainText(QString());
        return [view, html] {
            const QSignalBlocker block(view);
            view->setHtml(html);
        };
    }
    return {};
}

// A text with a letter or digit: a lone dash or dot has no stroke wide enough to show its colour
// in the pixels (its edges are all blended with the ground).
bool hasWord(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// One text below the lowest ratio: where it was found and the best contrast it reached.
struct Finding {
    QString where;
    double ratio;
};

// Collects findings for one appearance over any number of windows and pages.
class Inspector {
public:
    explicit Inspector(QString appearance) : appearance(std::move(appearance)) {}

    // Measures every visible text of the window as it stands; `state` names the page shown.
    void inspect(QWidget *window, const QString &state)
    {
        // Processing events first lets a page that was just switched to finish its layout and
        // paint before the window is grabbed.
        QApplication::processEvents();
        const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // When QUINTORA_SCREENSHOTS names a folder, each grab is saved there under a name made of
        // the window, the page and the appearance.
        const QString folder = qEnvironmentVariable("QUINTORA_SCREENSHOTS");
        if (!folder.isEmpty())
            shot.save(QDir(folder).filePath(QStringLiteral("readable_%1_%2_%3.png")
                                                .arg(window->objectName(), state, appearance)));
        const QList<QWidget *> widgets = window->findChildren<QWidget *>();
        for (QWidget *w : widgets) {
            // Hidden and disabled widgets are skipped, and so are widgets that belong to another
            // top-level window, whose pixels are not in this grab.
            if (!w->isVisibleTo(window) || !w->isEnabled() || w->window() != window)
                continue;
            const QRect visible = w->visibleRegion().boundingRect();
            if (visible.isEmpty())
                continue;
            // The visible part of the widget is moved into window coordinates and clipped to the
            // window, so every pixel read from shot lies inside it.
            const QRect place = QRect(w->mapTo(window, visible.topLeft()), visible.size()) & window->rect();
            if (place.isEmpty())
                continue;
            // Item views keep their texts in a model, so their cells are measured on their own;
            // every other widget is measured by removing its text.
            if (auto *view = qobject_cast<QAbstractItemView *>(w))
                inspectCells(window, shot, view, state);
            else
                inspectText(window, shot, w, place, state);
        }
    }

    QList<Finding> findings;

private:
    void report(QWidget *window, QWidget *w, const QString &state, const QString &what, double ratio)
    {
        const QString where = QStringLiteral("%1 [%2, %3]: %4 %5 \"%6\"")
                                  .arg(window->objectName(), state, appearance, QString::fromLatin1(w->metaObject()->className()),
                                       w->objectName(), what.left(40));
        // The key leaves out the page, so a text found on several pages is listed once, under the
        // first page where it was found.
        const QString key = window->objectName() + w->objectName() + what + appearance;
        if (!reported.contains(key)) {
            reported.insert(key);
            findings.push_back({where, ratio});
        }
    }

    // Returns the text each kind of widget draws: for a line edit, the placeholder when the field
    // is empty, and for a tab bar, only the current tab's text.
    static QString textOf(QWidget *w)
    {
        if (auto *l = qobject_cast<QLabel *>(w)) return l->text();
        if (auto *b = qobject_cast<QAbstractButton *>(w)) return b->text();
        if (auto *e = qobject_cast<QLineEdit *>(w)) return e->text().isEmpty() ? e->placeholderText() : e->text();
        if (auto *g = qobject_cast<QGroupBox *>(w)) return g->title();
        if (auto *c = qobject_cast<QComboBox *>(w)) return c->currentText();
        if (auto *t = qobject_cast<QTextEdit *>(w)) return t->toPlainText();
        if (auto *t = qobject_cast<QTabBar *>(w)) return t->tabText(t->currentIndex());
        return {};
    }

    void inspectText(QWidget *window, const QImage &shot, QWidget *w, const QRect &place, const QString &state)
    {
        const QString text = textOf(w);
        if (!hasWord(text))
            return;
        const QSize min = w->minimumSize(), max = w->maximumSize();
        const QRect geometry = w->geometry();
        // Fixing the size keeps the layout from shrinking or moving the widget once its text is
        // gone, so the second grab lines up pixel for pixel with shot.
        w->setFixedSize(w->size());   // a layout keeps everything where it was
        const std::function<void()> restore = removeText(w);
        // With no text there is nothing to compare. The size limits are set back before returning,
        // which undoes setFixedSize.
        if (!restore) {
            w->setMinimumSize(min);
            w->setMaximumSize(max);
            return;
        }
        const QImage ground = window->grab(place).toImage().convertToFormat(QImage::Format_RGB32);
        // If the widget moved anyway, the two grabs no longer line up, so the text is put back and
        // then left unmeasured.
        const bool moved = w->geometry() != geometry;
        restore();
        w->setMinimumSize(min);
        w->setMaximumSize(max);
        if (moved)
            return;
        double best = 1;
        bool inked = false;
        for (int y = 0; y < place.height() && y < ground.height(); ++y) {
            for (int x = 0; x < place.width() && x < ground.width(); ++x) {
                const QRgb a = shot.pixel(place.x() + x, place.y() + y), b = ground.pixel(x, y);
                // A pixel that is the same in both grabs is ground, not text. Every other pixel
                // counts as ink and is measured against the pixel under it, and the best ratio is
                // kept.
                if (a == b)
                    continue;
                inked = true;
                best = std::max(best, contrast(a, b));
            }
        }
        // Text the same colour as its ground leaves no trace at all.
        if (best < kLeast)
            report(window, w, state, inked ? text : text + QStringLiteral(" (no ink)"), best);
    }

    void inspectCells(QWidget *window, const QImage &shot, QAbstractItemView *view, const QString &state)
    {
        // A view with no model has no cells to read.
        const QAbstractItemModel *model = view->model();
        if (!model)
            return;
        QWidget *viewport = view->viewport();
        const QRect shown = viewport->rect();
        for (int r = 0; r < model->rowCount(view->rootIndex()); ++r) {
            for (int c = 0; c < model->columnCount(view->rootIndex()); ++c) {
                const QModelIndex index = model->index(r, c, view->rootIndex());
                const QString text = index.data(Qt::DisplayRole).toString();
                // A selected row wears the desktop's highlight, which is not ours to choose.
                if (!hasWord(text) || (view->selectionModel() && view->selectionModel()->isSelected(index)))
                    continue;
                // The cell is clipped to the viewport first, so rows scrolled out of sight come
                // out empty and fail the size check below.
                QRect cell = view->visualRect(index) & shown;
                cell.adjust(0, 0, -2, 0);   // the cell's right-hand line
                // A cell under 4 pixels on a side is too small to hold text worth measuring.
                if (cell.width() < 4 || cell.height() < 4)
                    continue;
                cell = QRect(viewport->mapTo(window, cell.topLeft()), cell.size()) & window->rect();
                QHash<QRgb, int> counts;
                for (int y = cell.top(); y <= cell.bottom(); ++y)
                    for (int x = cell.left(); x <= cell.right(); ++x)
                        ++counts[shot.pixel(x, y)];
                // The most common colour in the cell is taken as its ground, since the text covers
                // fewer pixels than the background around it.
                QRgb ground = 0;
                int most = -1;
                for (auto it = counts.cbegin(); it != counts.cend(); ++it)
                    if (it.value() > most) {
                        most = it.value();
                        ground = it.key();
                    }
                // Every other colour in the cell may be ink; the best contrast any of them reaches
                // against the ground decides the cell.
                double best = 1;
                for (auto it = counts.cbegin(); it != counts.cend(); ++it)
                    best = std::max(best, contrast(it.key(), ground));
                if (best < kLeast)
                    report(window, view, state, QStringLiteral("row %1: %2").arg(r).arg(text), best);
            }
        }
    }

    // Either "light" or "dark"; it goes into the names of findings, their keys and the screenshot
    // names.
    QString appearance;
    QSet<QString> reported;
};

// Every page of one kind of page switcher in the window, one switcher at a time; hidden ones are
// left alone unless `evenHidden`.
template <class Switcher>
void inspectSwitchers(Inspector &inspector, QWidget *window, bool evenHidden)
{
    // Each switcher is turned through every page except the one it was on, which the "open"
    // inspection already covered, and is then set back to that page.
    for (auto *switcher : window->findChildren<Switcher *>()) {
        if (!evenHidden && !switcher->isVisibleTo(window))
            continue;
        const int was = switcher->currentIndex();
        for (int i = 0; i < switcher->count(); ++i) {
            if (i == was)
                continue;
            switcher->setCurrentIndex(i);
            inspector.inspect(window, QStringLiteral("%1-%2").arg(switcher->objectName()).arg(i));
        }
        switcher->setCurrentIndex(was);
    }
}

// Every page of every page switcher in the window, one switcher at a time.
void inspectPages(Inspector &inspector, QWidget *window)
{
    // The window is measured as it opens, then on every other page of its stacked widgets, tab
    // panels and page panels; page panels are turned even when hidden.
    inspector.inspect(window, QStringLiteral("open"));
    inspectSwitchers<QStackedWidget>(inspector, window, false);
    inspectSwitchers<quintora::TabPanel>(inspector, window, false);
    inspectSwitchers<quintora::PagePanel>(inspector, window, true);
}

template <class W>
std::function<QWidget *()> opener()
{
    // Returns the window from WindowInstance<W>::instance() as a plain QWidget, so every case fits
    // the one WindowCase type.
    return [] { return static_cast<QWidget *>(quintora::WindowInstance<W>::instance()); };
}

struct WindowCase {
    const char *name;
    std::function<QWidget *()> open;
};

} // namespace

TEST(Readable, EveryTextStandsOutInBothAppearances)
{
    // The update window asks for the version at creation: a closed port answers at once.
    quintora::update::setServerBaseForTests(QStringLiteral("https://127.0.0.1:9"));
    quintora::update::setTimeoutForTests(2000);
    const QPalette original = QApplication::palette();
    // The temporary folder holds the background PDF. It must outlive the preview window's lambda,
    // which captures it by reference.
    QTemporaryDir background;
    const std::vector<WindowCase> windows = {
        {"numbering", [] { return static_cast<QWidget *>(new numbering); }},
        {"prefwindow", opener<prefwindow>()},
        {"datawindow",
         [] {
             datawindow *w = quintora::WindowInstance<datawindow>::instance();
             // Two lines in the console list give the data window cells to measure.
             w->consolelist->addItems({QStringLiteral("Exported 500 pages"), QStringLiteral("Position 3 left out")});
             return static_cast<QWidget *>(w);
         }},
        {"exportprogress", opener<exportprogress>()},
        {"jobcommentswindow", opener<jobcommentswindow>()},
        {"newNumberingHelp", opener<newNumberingHelp>()},
        {"numberinghelp", opener<numberinghelp>()},
        {"addnumberwindow", opener<addnumberwindow>()},
        {"layoutwindow2", opener<layoutwindow2>()},
        {"roundwindow", opener<roundwindow>()},
        {"deleteRowsWindow", opener<deleteRowsWindow>()},
        {"PositionIncrementer", opener<PositionIncrementer>()},
        {"mrunit", opener<mrunit>()},
        {"quickcalc", opener<quickcalc>()},
        {"FontBrowser", opener<FontBrowser>()},
        {"fontwindow", opener<fontwindow>()},
        {"micrwindow", opener<micrwindow>()},
        {"extropolate1", opener<extropolate1>()},
        {"aboutwindow", opener<aboutwindow>()},
        {"walkthroughwindow", opener<walkthroughwindow>()},
        {"quickstarttutorial", opener<quickstarttutorial>()},
        {"updatewindow", opener<updatewindow>()},
        {"helpwindowprime", opener<helpwindowprime>()},
        {"wherepdfwindow", opener<wherepdfwindow>()},
        {"quark", opener<quark>()},
        {"datepanel",
         [] {
             datepanel *w = quintora::WindowInstance<datepanel>::instance();
             w->PushButton2_Action();
             w->PushButton5_Action();   // a list to read
             return static_cast<QWidget *>(w);
         }},
        {"previewwindow",
         [&background] {
             // A background PDF of several pages, so that the note about its first page shows.
             numbering *job = numbering::instance();
             job->masterdpi = 300;
             EXPECT_TRUE(job->importBackgroundFile(quintora::test::writePdf(background.filePath("form.pdf"), 3)));
             previewwindow *w = quintora::WindowInstance<previewwindow>::instance();
             w->Timer3_Action();
             // Checking this confirms the note is shown, so its text is among those measured.
             EXPECT_TRUE(w->pdfwarn->isVisibleTo(w));
             return static_cast<QWidget *>(w);
         }},
    };
    // The main window stays shown for the whole run.
    numbering::instance()->show();
    QStringList failures;
    // Every window is opened, inspected and deleted once in the light palette and once in the dark
    // one; a fresh Inspector for each appearance keeps their findings apart.
    for (bool dark : {false, true}) {
        QApplication::setPalette(dark ? quintora::darkDesktopPalette() : QApplication::style()->standardPalette());
        Inspector inspector(dark ? QStringLiteral("dark") : QStringLiteral("light"));
        for (const WindowCase &c : windows) {
            QWidget *window = c.open();
            ASSERT_TRUE(window) << c.name;
            window->show();
            // Events are processed after show so the window is laid out before its first grab.
            QApplication::processEvents();
            inspectPages(inspector, window);
            window->hide();
            delete window;
            // Posted deferred deletions run now, so nothing from this window is left when the next
            // one opens.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // Each finding becomes one line, with its ratio to two decimals, such as "...: 3.21:1".
        for (const Finding &f : inspector.findings)
            failures << QStringLiteral("%1: %2:1").arg(f.where).arg(f.ratio, 0, 'f', 2);
    }
    // The original palette, the background and the update test settings are all set back, so later
    // tests start from the usual state.
    QApplication::setPalette(original);
    numbering::instance()->removeBackgroundMethod();
    quintora::update::setServerBaseForTests(QString());
    quintora::update::setTimeoutForTests(0);
    // All failing texts go into one message, so a single run lists every one of them.
    EXPECT_TRUE(failures.isEmpty()) << failures.size() << " texts below " << kLeast << ":1\n"
                                    << failures.join(QLatin1Char('\n')).toStdString();
}
