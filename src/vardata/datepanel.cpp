/*
 * Builds the Generate Date Range window in code and runs its two actions. Generate List reads the
 * six date fields as whole numbers, has quintora::dateFromFields normalize them and generateDates
 * produce every date between them in the chosen format, then shows that table in the preview.
 * Import copies the last generated table into the numbering window's variable data, behind an
 * empty entry 0. datearray is the state the two share: it starts empty, each successful Generate
 * List replaces it, and Import reads whatever it holds at that moment.
 */
#include "vardata/datepanel.h"
#include "app/windowcommands.h"

#include "mainwindow/numbering.h"
#include "mainwindow/numbering_form_util.h"
#include "ui/dialogs.h"
#include "ui/numberformat.h"
#include "ui/windowinstance.h"
#include "vardata/dates.h"
#include "vardata/variabledatalist.h"

#include <QAction>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include <cmath>

using quintora::VariableDataTable;

namespace {

// The form's sizes in the pixels the main window's form takes them in.
QFont sized(QFont font, int formSize)
{
    // Only the size changes; family and style stay those of the font passed in.
    font.setPixelSize(quintora::form::pixelSizeFor(formSize));
    return font;
}

// A field's whole number: the leading number cut toward zero, kept inside what a date can use.
std::int64_t wholeField(const QLineEdit *field)
{
    // trunc cuts toward zero, so a leading 12.9 gives 12 and a leading -3.7 gives -3.
    const double v = std::trunc(quintora::textToNumber(field->text()));
    // A NaN or infinite value becomes 0, since the cast below could not hold it.
    if (!std::isfinite(v))
        return 0;
    // Clamping to ±1e15 keeps the cast within int64; dateFromFields then refuses years past a
    // billion and days past 2^40, so out-of-range fields end as an invalid date, not a wrapped
    // number.
    return std::int64_t(std::clamp(v, -1e15, 1e15));
}

// Runs on every change of a year field but installs the validator only on the first one; after
// that, typing is held to at most four digits, while setText is not checked by it.
void maskYear(QLineEdit *year)
{
    if (!year->validator())
        year->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), year));
}

} // namespace

datepanel *datepanel::instance() { return quintora::WindowInstance<datepanel>::instance(); }
datepanel *datepanel::existing() { return quintora::WindowInstance<datepanel>::existing(); }

datepanel::datepanel()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::WindowMinimizeButtonHint)
{
    setObjectName(QStringLiteral("datepanel"));
    setWindowTitle(QStringLiteral("Generate Date Range"));
    // Fixed size: every control below is placed by absolute coordinates, none by a layout.
    setFixedSize(796, 322);
    quintora::forgetOnClose(this);
    // Form size 12 is the window's base font; labels take their own sizes from it.
    const QFont base = sized(font(), 12);
    setFont(base);

    // Places are in window coordinates, also for the controls inside a group.
    auto place = [](QWidget *w, QWidget *group, int left, int top, int width, int height) {
        // Subtracting the group's position turns window coordinates into the group's own: Label1
        // at (44, 45) in GroupBox1 at (20, 14) lands at (24, 31). A group's geometry must
        // therefore be set before its children are placed, which group() does when it creates it.
        const QPoint origin = group ? group->pos() : QPoint();
        w->setGeometry(left - origin.x(), top - origin.y(), width, height);
    };
    auto label = [&](QWidget *parent, const char *name, const QString &text, int size) {
        auto *l = new QLabel(text, parent);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(sized(base, size));
        // Labels are plain text: no selection and no links.
        l->setTextInteractionFlags(Qt::NoTextInteraction);
        return l;
    };
    auto field = [&](QWidget *parent, const char *name, const QString &text) {
        auto *f = new QLineEdit(text, parent);
        f->setObjectName(QString::fromLatin1(name));
        return f;
    };
    auto button = [&](QWidget *parent, const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, parent);
        b->setObjectName(QString::fromLatin1(name));
        // No button becomes the default just by taking focus; Generate List is made the default
        // below.
        b->setAutoDefault(false);
        return b;
    };
    auto group = [&](const char *name, const QString &title, int left, int top, int width, int height) {
        auto *g = new QGroupBox(title, this);
        g->setObjectName(QString::fromLatin1(name));
        g->setGeometry(left, top, width, height);
        return g;
    };

    // The start fields' sample date is overwritten with today's date at the end of the
    // constructor; the end fields keep 6/28/2022 until changed.
    GroupBox1 = group("GroupBox1", QStringLiteral("Start Date"), 20, 14, 230, 122);
    Label1 = label(GroupBox1, "Label1", QStringLiteral("Month"), 11);
    place(Label1, GroupBox1, 44, 45, 58, 20);
    Label2 = label(GroupBox1, "Label2", QStringLiteral("Day"), 11);
    place(Label2, GroupBox1, 104, 45, 42, 20);
    Label3 = label(GroupBox1, "Label3", QStringLiteral("Year"), 11);
    place(Label3, GroupBox1, 166, 45, 42, 20);
    startmonth = field(GroupBox1, "startmonth", QStringLiteral("6"));
    place(startmonth, GroupBox1, 44, 66, 45, 23);
    Label5 = label(GroupBox1, "Label5", QStringLiteral("/"), 16);
    place(Label5, GroupBox1, 92, 64, 11, 23);
    startday = field(GroupBox1, "startday", QStringLiteral("28"));
    place(startday, GroupBox1, 104, 66, 45, 23);
    Label4 = label(GroupBox1, "Label4", QStringLiteral("/"), 16);
    place(Label4, GroupBox1, 154, 64, 11, 23);
    startyear = field(GroupBox1, "startyear", QStringLiteral("2012"));
    place(startyear, GroupBox1, 168, 66, 61, 23);
    PushButton1 = button(GroupBox1, "PushButton1", QStringLiteral("Enter Today's Date"));
    place(PushButton1, GroupBox1, 44, 99, 183, 20);

    GroupBox2 = group("GroupBox2", QStringLiteral("End Date"), 20, 148, 230, 122);
    Label6 = label(GroupBox2, "Label6", QStringLiteral("Month"), 11);
    place(Label6, GroupBox2, 44, 179, 58, 20);
    Label7 = label(GroupBox2, "Label7", QStringLiteral("Day"), 11);
    place(Label7, GroupBox2, 104, 179, 42, 20);
    Label8 = label(GroupBox2, "Label8", QStringLiteral("Year"), 11);
    place(Label8, GroupBox2, 166, 179, 42, 20);
    endmonth = field(GroupBox2, "endmonth", QStringLiteral("6"));
    place(endmonth, GroupBox2, 44, 200, 45, 23);
    Label10 = label(GroupBox2, "Label10", QStringLiteral("/"), 16);
    place(Label10, GroupBox2, 92, 198, 11, 23);
    endday = field(GroupBox2, "endday", QStringLiteral("28"));
    place(endday, GroupBox2, 104, 200, 45, 23);
    Label9 = label(GroupBox2, "Label9", QStringLiteral("/"), 16);
    place(Label9, GroupBox2, 154, 198, 11, 23);
    endyear = field(GroupBox2, "endyear", QStringLiteral("2022"));
    place(endyear, GroupBox2, 166, 200, 61, 23);
    PushButton2 = button(GroupBox2, "PushButton2", QStringLiteral("Enter Today's Date"));
    place(PushButton2, GroupBox2, 44, 233, 183, 20);

    GroupBox3 = group("GroupBox3", QStringLiteral("Date Format"), 256, 14, 224, 256);
    const struct {
        QRadioButton **button;
        const char *name;
        int top, width, height;
    } formats[] = {
        {&formatradial1, "formatradial1", 40, 212, 20}, {&FormatRadial2, "FormatRadial2", 67, 212, 20},
        {&FormatRadial3, "FormatRadial3", 94, 212, 20}, {&FormatRadial4, "FormatRadial4", 121, 212, 20},
        {&FormatRadial5, "FormatRadial5", 148, 212, 20}, {&FormatRadial6, "FormatRadial6", 175, 212, 19},
        {&FormatRadial7, "FormatRadial7", 202, 212, 19}, {&FormatRadial8, "FormatRadial8", 233, 212, 19},
    };
    // The formats' captions are today's date, as long as "Wednesday, 30 September 2026": the group
    // takes the gaps beside it and each button the group's whole width, so that no caption is cut.
    for (const auto &f : formats) {
        *f.button = new QRadioButton(GroupBox3);
        (*f.button)->setObjectName(QString::fromLatin1(f.name));
        // Each button sits at window x 264, which is 8 pixels inside GroupBox3 at 256, and is 212
        // of the group's 224 pixels wide.
        place(*f.button, GroupBox3, 264, f.top, f.width, f.height);
    }

    Label11 = label(this, "Label11", QStringLiteral("List Preview"), 12);
    place(Label11, nullptr, 494, 10, 100, 20);
    // Generate List fills this preview through listModel()->show.
    datebox = new quintora::StripedTableView(
        new quintora::VariableDataListModel(quintora::VariableDataListModel::Numbering::Plain, QStringLiteral("Date")),
        45, this);
    datebox->setObjectName(QStringLiteral("datebox"));
    place(datebox, nullptr, 486, 28, 290, 242);

    PushButton4 = button(this, "PushButton4", QStringLiteral("Cancel"));
    place(PushButton4, nullptr, 20, 282, 127, 20);
    PushButton5 = button(this, "PushButton5", QStringLiteral("Generate List"));
    place(PushButton5, nullptr, 302, 282, 127, 20);
    PushButton5->setDefault(true);
    PushButton3 = button(this, "PushButton3", QStringLiteral("Import Dates into Variable Data"));
    place(PushButton3, nullptr, 537, 282, 239, 20);

    QWidget *chain[] = {datebox,   PushButton1,   startmonth,    startday,      startyear,     PushButton2,
                        endmonth,  endday,        endyear,       PushButton3,   formatradial1, FormatRadial2,
                        FormatRadial3, FormatRadial4, FormatRadial5, FormatRadial6, FormatRadial7, FormatRadial8,
                        PushButton4, PushButton5};
    // Each neighbouring pair is chained, so Tab runs from the preview through the start fields,
    // the end fields, Import and the eight formats, then Cancel and Generate List.
    for (size_t i = 1; i < std::size(chain); ++i)
        setTabOrder(chain[i - 1], chain[i]);

    connect(PushButton1, &QPushButton::clicked, this, &datepanel::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &datepanel::PushButton2_Action);
    // The year handlers are connected before PushButton1_Action runs below, so filling the start
    // year there already installs its mask.
    connect(startyear, &QLineEdit::textChanged, this, &datepanel::startyear_TextChange);
    connect(endyear, &QLineEdit::textChanged, this, &datepanel::endyear_TextChange);
    connect(PushButton4, &QPushButton::clicked, this, &datepanel::PushButton4_Action);
    connect(PushButton5, &QPushButton::clicked, this, &datepanel::PushButton5_Action);
    connect(PushButton3, &QPushButton::clicked, this, &datepanel::PushButton3_Action);

    // This closes the window rather than hiding it, so forgetOnClose drops this instance.
    quintora::addCloseWindowCommand(this, [this] { _FileCloseWindow_Action(); });

    // Opening handlers: the list's columns, today's date into the start fields, the captions.
    datebox->listModel()->clear();
    // Overwrites the sample start date with currentDate, which tests can fix.
    PushButton1_Action();
    const QDate today = quintora::currentDate();
    // Each caption shows today's date in its format, so the user sees each format by example;
    // format 5 is checked, the same one Generate List falls back to.
    for (int format = 1; format <= 8; ++format)
        formatButton(format)->setText(quintora::dateText(today, format));
    FormatRadial5->setChecked(true);
}

QRadioButton *datepanel::formatButton(int format) const
{
    QRadioButton *const buttons[] = {formatradial1, FormatRadial2, FormatRadial3, FormatRadial4,
                                     FormatRadial5, FormatRadial6, FormatRadial7, FormatRadial8};
    // Any other number, such as 0 or 9, gives null; the callers here pass only 1 to 8.
    return format >= 1 && format <= 8 ? buttons[format - 1] : nullptr;
}

int datepanel::selectedFormat() const
{
    // Radio buttons sharing a parent are mutually exclusive by default in Qt, so at most one is
    // checked.
    for (int format = 1; format <= 8; ++format)
        if (formatButton(format)->isChecked())
            return format;
    return 0;
}

void datepanel::PushButton1_Action()
{
    const QDate today = quintora::currentDate();
    // Numbers have no leading zeros: 5 September gives 9 and 5, and the year in full.
    startmonth->setText(QString::number(today.month()));
    startday->setText(QString::number(today.day()));
    startyear->setText(QString::number(today.year()));
}

void datepanel::PushButton2_Action()
{
    const QDate today = quintora::currentDate();
    endmonth->setText(QString::number(today.month()));
    endday->setText(QString::number(today.day()));
    endyear->setText(QString::number(today.year()));
}

void datepanel::startyear_TextChange() { maskYear(startyear); }
void datepanel::endyear_TextChange() { maskYear(endyear); }

// Cancel only hides: the fields and datearray stay for the next showing.
void datepanel::PushButton4_Action() { hide(); }

void datepanel::PushButton5_Action()
{
    const std::int64_t startYear = wholeField(startyear);
    const std::int64_t endYear = wholeField(endyear);
    // Only years below 100 are refused here, so two-digit years such as 12 are caught; every
    // larger year goes on to the limits of dateFromFields and generateDates.
    if (startYear < 100 || endYear < 100) {
        quintora::dialogs::message(QStringLiteral("The year must be between 1900 and 2100"), this);
        return;
    }
    // Fields are normalized, not checked: month 13 of 2012 is January 2013 and day 0 is the last
    // day of the previous month; fields too large for a date give an invalid QDate, which
    // generateDates refuses.
    const QDate from = quintora::dateFromFields(startYear, wholeField(startmonth), wholeField(startday));
    const QDate to = quintora::dateFromFields(endYear, wholeField(endmonth), wholeField(endday));
    quintora::DateRange range;
    {
        // A wait cursor covers the generation, which can produce many dates, and is restored
        // before any message appears.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // With no format checked, format 5 is used.
        range = quintora::generateDates(from, to, selectedFormat() ? selectedFormat() : 5);
        QGuiApplication::restoreOverrideCursor();
    }
    // On a refusal datearray and the preview keep the previous list.
    if (!range.dates) {
        quintora::dialogs::message(range.message, this);
        return;
    }
    datearray = range.dates;
    // The preview shows every row of the new table, from 0 to its size.
    datebox->listModel()->show(datearray, 0, datearray->size());
}

void datepanel::PushButton3_Action()
{
    numbering *w = numbering::instance();
    // If Generate List never succeeded, datearray is the empty table and the import gives only
    // entry 0 and 0 Data Entries.
    const qsizetype m = datearray->size();
    w->datafilename->setText(QStringLiteral("Imported Dates"));
    w->datalistbox_DeleteAllRows();
    w->importdatabutton->setText(QStringLiteral("Remove Dates"));
    // Entry 0 is empty, date k is entry k.
    VariableDataTable::Builder builder;
    // Room for the dates plus entry 0; the empty entry adds no bytes, so the byte total is that of
    // the dates.
    builder.reserve(m + 1, datearray->byteSize());
    builder.append(QByteArrayView());
    for (qsizetype i = 0; i < m; ++i)
        builder.append(datearray->entryUtf8(i));
    w->variabledata = builder.finish();
    // The count includes entry 0: 30 dates give 31.
    w->varfieldcount = int(m + 1);
    // Setting the index it already has would be no change, so numtype_Change is called directly in
    // that case; either way the number type ends at 5 with its handler run.
    if (w->numtype->currentIndex() == 5)
        w->numtype_Change();
    else
        w->numtype->setCurrentIndex(5);
    w->tabinc = 4;
    // The numbering window then shows page 1, repaints its tabs and rebuilds its data list from
    // the new table.
    w->PagePanel1->setCurrentIndex(1);
    w->repaintTabs();
    w->datalistbox_Rebuild();
    w->entrynumber->setText(QString::number(m) + QStringLiteral(" Data Entries"));
    // The import counts as a change to the job; the panel then hides, keeping its fields and
    // dates.
    w->markJobChanged();
    hide();
}

bool datepanel::_FileCloseWindow_Action()
{
    // close() rather than hide(): forgetOnClose, set in the constructor, discards this instance,
    // unlike Cancel and Import.
    close();
    return true;
}

void datepanel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    // Return or Enter generates the list and Escape cancels; both go through click(), so the
    // buttons' connected actions run.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        PushButton5->click();
        return;
    case Qt::Key_Escape:
        PushButton4->click();
        return;
    default:
        // Every other key gets the usual handling.
        QWidget::keyPressEvent(event);
    }
}
