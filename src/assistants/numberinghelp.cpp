/*
 * Runs a five-page wizard in an application-modal dialog. answers() gathers the controls into
 * LegacyAnswers, docMethod keeps the job-info box summarised as fields change, and the legacy
 * refusal functions check each page before Next moves on. Done runs legacyComputation, and
 * wizardmethod copies the result into the main numbering window and starts its recalculation. The
 * dialog shares the main window's ishelperopen flag: it sets the flag on creation and clears it on
 * hide, deactivation, close, Done and destruction. Any activation after a deactivation or hide
 * starts again at step 1, but the dialog's own pop-up lists and messages do not count as a
 * deactivation.
 */
#include "assistants/numberinghelp.h"
#include "job/jobmodel.h"
#include "app/windowcommands.h"

#include "job/positionstable.h"
#include "mainwindow/numbering.h"
#include "mainwindow/numbering_form_util.h"
#include "mainwindow/numbering_formwidgets.h"
#include "prefs/prefwindow.h"
#include "ui/appearance.h"
#include "ui/dialogs.h"
#include "ui/numberformat.h"
#include "ui/windowinstance.h"
#include "ui/tablecells.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableWidget>

using namespace quintora;
using namespace quintora::form;

namespace {

// Indexed by page number 0 to 4, one title per page of PagePanel1; PagePanel1_Change rejects any
// index outside that range before reading it.
const char *const stepTitles[] = {
    "Step 1 - How many numbers and what scale?", "Step 2 - Increment / Repeat", "Step 3 - How many?",
    "Step 4 - Collating Options", "Step 5 - That's it!",
};

// Only the WindowText role changes, which is the role a QLabel draws its text with.
void setColour(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    w->setPalette(p);
}

void setBold(QWidget *w)
{
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

// The form's labels run in size 12 unless it says otherwise.
QLabel *question(QWidget *parent, const char *name, const QString &text)
{
    QLabel *l = textBlock(parent, name, text, Qt::AlignLeft, 12);
    // The alignment is set again to add vertical centring, so a one-line question sits in the
    // middle of the 32 to 36 pixel high boxes buildForm gives some of them.
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

QLabel *hint(QWidget *parent, const char *name, const QString &text, int size, const QColor &colour)
{
    QLabel *l = textBlock(parent, name, text, Qt::AlignLeft, size);
    // The form's greys: the dark one cannot be read on a dark window, the light one (0x85) on
    // neither window, so each gets a grey that reads on the window it is in.
    const bool darkGrey = colour == QColor(0x4C, 0x4C, 0x4C);
    const bool lightGrey = colour == QColor(0x85, 0x85, 0x85);
    // Example: StaticText11 asks for the dark grey 0x4C, keeps it on a light window and gets
    // noteGrey(true) on a dark one, while varwarming's red passes through unchanged in both modes.
    if ((darkGrey || lightGrey) && isDarkMode())
        setColour(l, noteGrey(true));
    else
        setColour(l, lightGrey ? noteGrey(false) : colour);
    return l;
}

QLineEdit *answerField(QWidget *parent, const char *name, const QString &text)
{
    // The pattern also accepts an empty field, so a field can be cleared while typing; the largest
    // value that can be entered is 999999.
    QLineEdit *e = field(parent, name, text, 12);
    // Six digit places, nothing else.
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), e));
    return e;
}

void fillPopup(QComboBox *popup, const QStringList &rows, int selected)
{
    {
        // Signals stay blocked while rows go in, because adding to an empty combo box selects row
        // 0 and would otherwise emit a change while only some rows are present.
        const QSignalBlocker blocker(popup);
        popup->addItems(rows);
        // Resetting to -1 makes the selection below a real change, so currentIndexChanged fires
        // once with the full list; without it, selecting 0 would emit nothing since addItems
        // already chose row 0 silently.
        popup->setCurrentIndex(-1);
    }
    popup->setCurrentIndex(selected);
}

QStringList counting(int count)
{
    QStringList rows;
    // Row i-1 holds the number i, so a pop-up filled from this turns an index back into its value
    // by adding one, as answers() does; a count below 1 yields an empty list.
    for (int i = 1; i <= count; ++i)
        rows << QString::number(i);
    return rows;
}

} // namespace

numberinghelp *numberinghelp::instance() { return WindowInstance<numberinghelp>::instance(); }

numberinghelp *numberinghelp::existing() { return WindowInstance<numberinghelp>::existing(); }

numberinghelp *numberinghelp::showAssistant() { return showCentredInstance<numberinghelp>(); }

numberinghelp::numberinghelp()
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("numberinghelp"));
    setWindowTitle(QStringLiteral("Numbering Assistant"));
    // Application-modal: while the assistant is shown, the application's other windows take no
    // input.
    setWindowModality(Qt::ApplicationModal);
    // Fixed to the form's layout: the buttons end at y 324 and every control ends by x 552.
    setFixedSize(552, 340);
    forgetOnClose(this);
    setTextSize(this, 12);
    buildForm();

    // The controls' open handlers: pop-ups filled and their first rows selected, colours picked.
    Rectangle2_Open();
    Label1_Open();
    NumberLabel1_Open();
    NumberLabel2_Open();
    // Connected before the pop-ups are filled, so howmanyup_Open's final selection already runs
    // docMethod and replaces the sample text buildForm put in the job-info box.
    connect(howmanyup, &QComboBox::currentIndexChanged, this, &numberinghelp::howmanyup_Change);
    connect(incrementt, &QLineEdit::textChanged, this, &numberinghelp::incrementt_TextChange);
    connect(repeatt, &QLineEdit::textChanged, this, &numberinghelp::repeatt_TextChange);
    connect(addnumber, &QLineEdit::textChanged, this, &numberinghelp::addnumber_TextChange);
    connect(starthere, &QLineEdit::textChanged, this, &numberinghelp::starthere_TextChange);
    howmanyup1_Open();
    howmanyup_Open();
    numbersperup_Open();
    gowhere_Open();
    countup_Open();
    // currentChanged also fires for showStep, so every page change, whether by Next, Previous or
    // activation, updates the title and the Next/Done text.
    connect(PagePanel1, &QStackedWidget::currentChanged, this, [this](int) { PagePanel1_Change(); });
    connect(PushButton1, &QPushButton::clicked, this, &numberinghelp::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &numberinghelp::PushButton2_Action);
    connect(PushButton3, &QPushButton::clicked, this, &numberinghelp::PushButton3_Action);

    // The window command closes rather than hides, so closeEvent runs Event_Close.
    quintora::addCloseWindowCommand(this, [this] { _closewindow_Action(); });

    // Runs last, once every control exists, and marks the main window as having the assistant
    // open.
    Event_Open();
}

numberinghelp::~numberinghelp()
{
    // With no main window there is no flag to clear.
    if (numbering *main = numbering::existing())
        main->ishelperopen = 0;
}

void numberinghelp::buildForm()
{
    Rectangle2 = named(new RectangleShape(this), "Rectangle2");
    Rectangle2->setGeometry(0, -2, 552, 99);
    Rectangle2->fillColor = QColor(0xFF, 0xFE, 0xFE);
    Rectangle2->topLeftColor = QColor(0x00, 0x40, 0x80);
    Rectangle2->bottomRightColor = QColor(0x4C, 0x4C, 0x4C);
    Label1 = label(this, "Label1", QStringLiteral("Numbering Job Info"), Qt::AlignLeft, 15);
    setBold(Label1);
    Label1->setGeometry(20, 10, 500, 24);
    NumberLabel1 = label(this, "NumberLabel1", QStringLiteral("500 pages, 12-up, 2000 individual documents"),
                         Qt::AlignLeft, 15);
    NumberLabel1->setGeometry(20, 40, 512, 22);
    NumberLabel2 = label(this, "NumberLabel2", QStringLiteral("Starts at 12500 and ends at 13500"), Qt::AlignLeft, 15);
    NumberLabel2->setGeometry(20, 64, 512, 22);

    Rectangle1 = named(new RectangleShape(this), "Rectangle1");
    Rectangle1->setGeometry(0, 97, 552, 38);
    Rectangle1->fillColor = Rectangle1->topLeftColor = Rectangle1->bottomRightColor = QColor(0x00, 0x40, 0x80);
    StaticText1 = label(this, "StaticText1", QString::fromLatin1(stepTitles[0]), Qt::AlignLeft, 15);
    setBold(StaticText1);
    setColour(StaticText1, QColor(0xFF, 0xFF, 0xFF));
    StaticText1->setGeometry(20, 105, 512, 22);

    PagePanel1 = named(new QStackedWidget(this), "PagePanel1");
    // The pages fill the band between the step bar, which ends at y 135, and the separator at y
    // 286.
    PagePanel1->setGeometry(0, 135, 548, 150);
    // Five pages, one per stepTitles entry; page i is shown as step i+1.
    QWidget *pages[5];
    for (QWidget *&page : pages) {
        page = new QWidget(PagePanel1);
        PagePanel1->addWidget(page);
    }
    // Left edge of every answer control, just right of the 360-pixel question labels that start at
    // x 20.
    const int answerX = 392;

    // Step 1
    StaticText13 = question(pages[0], "StaticText13", QStringLiteral("What scale do you want, English or Metric?"));
    StaticText13->setGeometry(20, 10, 360, 32);
    howmanyup1 = popupMenu(pages[0], "howmanyup1", 12);
    howmanyup1->setGeometry(answerX, 14, 150, 24);
    StaticText2 = question(pages[0], "StaticText2",
                           QStringLiteral("How many up (the number of slips, forms, raffles, etc) per page?"));
    StaticText2->setGeometry(20, 54, 360, 36);
    howmanyup = popupMenu(pages[0], "howmanyup", 12);
    howmanyup->setGeometry(answerX, 60, 70, 24);
    StaticText3 = question(pages[0], "StaticText3", QStringLiteral("- Up"));
    StaticText3->setGeometry(answerX + 76, 60, 60, 24);
    StaticText14 = question(pages[0], "StaticText14",
                            QStringLiteral("How many times will the number appear for each \"up?\""));
    StaticText14->setGeometry(20, 100, 360, 36);
    numbersperup = popupMenu(pages[0], "numbersperup", 12);
    numbersperup->setGeometry(answerX, 106, 70, 24);

    // Step 2
    StaticText5 = question(pages[1], "StaticText5",
                           QStringLiteral("Do you want to increment (skip) numbers? If so, how many?"));
    StaticText5->setGeometry(20, 10, 360, 24);
    incrementt = answerField(pages[1], "incrementt", QStringLiteral("1"));
    incrementt->setGeometry(answerX, 10, 58, 24);
    StaticText8 = hint(pages[1], "StaticText8", QStringLiteral("Entering 1 will result in a normal sequence. (1,2,3...)"),
                       10, QColor(0x85, 0x85, 0x85));
    StaticText8->setGeometry(20, 36, 360, 18);
    StaticText7 = question(pages[1], "StaticText7", QStringLiteral("How many times do you want to repeat per number?"));
    StaticText7->setGeometry(20, 76, 360, 24);
    repeatt = answerField(pages[1], "repeatt", QStringLiteral("1"));
    repeatt->setGeometry(answerX, 76, 58, 24);
    StaticText9 = hint(pages[1], "StaticText9",
                       QStringLiteral("For example, if you had 3-part NCR. You would need a repeat of 3"), 10,
                       QColor(0x85, 0x85, 0x85));
    StaticText9->setGeometry(20, 102, 360, 18);
    // Created, filled and kept hidden; answers() never reads it.
    countup = popupMenu(pages[1], "countup");
    countup->setGeometry(answerX, 120, 80, 24);
    countup->hide();

    // Step 3
    StaticText10 = question(pages[2], "StaticText10", QStringLiteral("By default, your first position starts at"));
    StaticText10->setGeometry(20, 10, 360, 24);
    addnumber = answerField(pages[2], "addnumber", QStringLiteral("1"));
    addnumber->setGeometry(answerX, 10, 80, 24);
    StaticText11 = hint(pages[2], "StaticText11", QStringLiteral("You may change this to any desired starting number"),
                        11, QColor(0x4C, 0x4C, 0x4C));
    StaticText11->setGeometry(20, 36, 360, 18);
    StaticText4 = question(pages[2], "StaticText4", QStringLiteral("How many individual documents do you want?"));
    StaticText4->setGeometry(20, 70, 360, 24);
    starthere = answerField(pages[2], "starthere", QStringLiteral("500"));
    starthere->setGeometry(answerX, 70, 80, 24);
    StaticText6 = hint(pages[2], "StaticText6",
                       QStringLiteral("Example: 5-up printed on a 1000 pages is 5000 individual documents once cut."), 11,
                       QColor(0x4C, 0x4C, 0x4C));
    StaticText6->setGeometry(20, 96, 290, 34);
    varwarming = hint(pages[2], "varwarming",
                      QStringLiteral("You have specified more documents than available variable data entries. "
                                     "Duplicate variable data may result."),
                      10, QColor(0xFF, 0x00, 0x00));
    // Sits on the right of the step 3 page, beside StaticText6, which is narrowed to 290 to leave
    // room; only starthere_TextChange shows it.
    varwarming->setGeometry(answerX - 80, 98, 234, 46);
    varwarming->hide();
    // Tab from the documents field now leads back to the first-number field.
    QWidget::setTabOrder(starthere, addnumber);

    // Step 4
    collating1 = named(new QRadioButton(QStringLiteral("Standard Collating"), pages[3]), "collating1");
    collating1->setGeometry(20, 12, 300, 22);
    collating1->setChecked(true);
    StaticText16 = hint(pages[3], "StaticText16",
                        QStringLiteral("Standard Collating - prints the numbers down through the stack for easy "
                                       "cutting."),
                        11, QColor(0, 0, 0));
    StaticText16->setGeometry(40, 36, 490, 18);
    collating2 = named(new QRadioButton(QStringLiteral("Non-Standard numbering"), pages[3]), "collating2");
    collating2->setGeometry(20, 72, 300, 22);
    StaticText17 = hint(pages[3], "StaticText17", QStringLiteral("Non-Standard - Receipt book style collating"), 11,
                        QColor(0, 0, 0));
    StaticText17->setGeometry(40, 96, 490, 18);
    // answers() reads only collating1, so collating2 matters only by leaving collating1 unchecked.
    auto *group = new QButtonGroup(this);
    group->addButton(collating1);
    group->addButton(collating2);

    // Step 5
    StaticText12 = textBlock(pages[4], "StaticText12",
                             QStringLiteral("That's it! Now all you need to do is enter in your positions and type "
                                            "settings.\n\nWhen you click done, all your values will be automatically "
                                            "inputted into the start, end and add fields. "),
                             Qt::AlignLeft, 12);
    StaticText12->setGeometry(20, 8, 505, 81);
    StaticText15 = label(pages[4], "StaticText15", QStringLiteral("Take me to:"));
    StaticText15->setGeometry(20, 100, 90, 24);
    gowhere = popupMenu(pages[4], "gowhere");
    gowhere->setGeometry(114, 100, 160, 24);

    // These three take the dialog palette's text colour, replacing the black that hint gave two of
    // them, so they read on a dark window as well.
    for (QWidget *text : {static_cast<QWidget *>(StaticText12), static_cast<QWidget *>(StaticText16),
                          static_cast<QWidget *>(StaticText17)})
        setColour(text, palette().color(QPalette::WindowText));

    Separator1 = separator(this, "Separator1");
    Separator1->setGeometry(20, 286, 512, 4);
    PushButton3 = pushButton(this, "PushButton3", QStringLiteral("Cancel"), 12);
    PushButton3->setGeometry(20, 298, 80, 26);
    PushButton2 = pushButton(this, "PushButton2", QStringLiteral("Previous"), 12);
    PushButton2->setGeometry(360, 298, 80, 26);
    // Step 1 has no previous page; the button handlers keep this enabled state in line with
    // pagepanelinc.
    PushButton2->setEnabled(false);
    PushButton1 = pushButton(this, "PushButton1", QStringLiteral("Next"), 12);
    PushButton1->setGeometry(452, 298, 80, 26);
    PushButton1->setDefault(true);
}

// ---- creation ----

void numberinghelp::howmanyup1_Open()
{
    // The scale that matches the job's unit; choosing switches nothing until Done.
    const numbering *main = numbering::existing();
    // Metric only when the main window exists, has its scale pop-up and shows index 1 there;
    // English in every other case.
    const int unit = main && main->newscale && main->newscale->currentIndex() == 1 ? 1 : 0;
    const QSignalBlocker blocker(howmanyup1);
    howmanyup1->addItems({QStringLiteral("English - Inches"), QStringLiteral("Metric - Centimeters")});
    howmanyup1->setCurrentIndex(unit);
}

// Offers 1 to PositionCount ups with 1 selected; that selection emits the change that runs
// docMethod.
void numberinghelp::howmanyup_Open() { fillPopup(howmanyup, counting(PositionCount), 0); }

// Offers 1 to 32 with 1 selected.
void numberinghelp::numbersperup_Open() { fillPopup(numbersperup, counting(32), 0); }

void numberinghelp::gowhere_Open()
{
    // Index 1 is Quick Layout, the row wizardmethod tests for.
    fillPopup(gowhere, {QStringLiteral("Position Data"), QStringLiteral("Quick Layout")}, 0);
}

void numberinghelp::countup_Open() { fillPopup(countup, {QStringLiteral("Up"), QStringLiteral("Down")}, 0); }

void numberinghelp::Rectangle2_Open()
{
    // Replaces the fill set in buildForm with one that matches the mode; update() repaints, since
    // only a field of the shape changed.
    Rectangle2->fillColor = isDarkMode() ? QColor(0x22, 0x1E, 0x29) : QColor(0xFF, 0xFF, 0xFF);
    Rectangle2->update();
}

void numberinghelp::Label1_Open() { setColour(Label1, isDarkMode() ? Qt::white : Qt::black); }
void numberinghelp::NumberLabel1_Open() { setColour(NumberLabel1, isDarkMode() ? Qt::white : Qt::black); }
void numberinghelp::NumberLabel2_Open() { setColour(NumberLabel2, isDarkMode() ? Qt::white : Qt::black); }

void numberinghelp::Event_Open()
{
    // Set here and cleared by every way out: deactivation, hide, close, Done and destruction.
    if (numbering *main = numbering::existing())
        main->ishelperopen = 1;
}

// ---- answers ----

LegacyAnswers numberinghelp::answers() const
{
    LegacyAnswers a;
    // Index plus one is the number shown, since counting() lists from 1 upward; an empty pop-up
    // gives 0.
    a.ups = howmanyup->currentIndex() + 1;
    a.numbersPerUp = numbersperup->currentIndex() + 1;
    a.incrementText = incrementt->text();
    a.repeatText = repeatt->text();
    // Only the two number fields are converted here; increment and repeat go on as text to the
    // legacy functions.
    a.firstNumber = textToNumber(addnumber->text());
    a.documents = textToNumber(starthere->text());
    a.standardCollating = collating1->isChecked();
    return a;
}

void numberinghelp::docMethod()
{
    // Rebuilt in full from every answer each time, so the order in which fields change does not
    // matter.
    const LegacySummary s = legacySummary(answers());
    NumberLabel1->setText(s.line1);
    NumberLabel2->setText(s.line2);
}

void numberinghelp::howmanyup_Change() { docMethod(); }
void numberinghelp::incrementt_TextChange() { docMethod(); }
void numberinghelp::repeatt_TextChange() { docMethod(); }
void numberinghelp::addnumber_TextChange() { docMethod(); }

void numberinghelp::starthere_TextChange()
{
    const numbering *main = numbering::existing();
    // Index 5 of the main window's type pop-up is what counts as variable data here; without a
    // main window the upper bound falls back to -1.
    const bool variableData = main && main->numtype && main->numtype->currentIndex() == 5;
    const int upperBound = main ? main->varfieldcount - 1 : -1;
    const auto warning = legacyVariableDataWarning(variableData, textToNumber(starthere->text()), upperBound);
    // The text is replaced only when a warning exists; with no warning the label is just hidden
    // and keeps its old text.
    if (warning)
        varwarming->setText(*warning);
    varwarming->setVisible(warning.has_value());
    // The document count also feeds the summary.
    docMethod();
}

// ---- steps ----

void numberinghelp::showStep(int page) { PagePanel1->setCurrentIndex(page); }

void numberinghelp::PagePanel1_Change()
{
    const int page = PagePanel1->currentIndex();
    // currentIndex is -1 on an empty stack; the guard also keeps stepTitles in range.
    if (page < 0 || page > 4)
        return;
    // Only enables; the button handlers are what disable Previous on step 1.
    if (page > 0)
        PushButton2->setEnabled(true);
    StaticText1->setText(QString::fromLatin1(stepTitles[page]));
    // Example: reaching page 4 shows "Step 5 - That's it!" and turns Next into Done.
    PushButton1->setText(page == 4 ? QStringLiteral("Done") : QStringLiteral("Next"));
}

void numberinghelp::refuse(const QString &message)
{
    // While the message is up, event() ignores this dialog's WindowDeactivate, so returning from
    // the message does not send the wizard back to step 1.
    m_ownMessage = true;
    dialogs::message(message, this);
    m_ownMessage = false;
}

void numberinghelp::PushButton1_Action()
{
    const int page = PagePanel1->currentIndex();
    const LegacyAnswers a = answers();
    // On the last page Done computes the whole job; a refusal keeps the wizard on that page and
    // writes nothing.
    if (page == 4) {
        const LegacyResult result = legacyComputation(a);
        if (!result.refusal.isEmpty()) {
            refuse(result.refusal);
            return;
        }
        wizardmethod(result);
        return;
    }
    // Step 1's checks run on every page before Done, step 2's only on page 1 and step 3's only on
    // page 2, so page 3 gets only step 1's. Example: on page 2 with valid answers, pagepanelinc
    // goes from 2 to 3.
    std::optional<QString> refusal = legacyStep1Refusal(a);
    if (!refusal && page == 1)
        refusal = legacyStep2Refusal(a);
    if (!refusal && page == 2)
        refusal = legacyStep3Refusal(a);
    if (refusal) {
        refuse(*refusal);
    } else {
        // Capped at 4, so the index never leaves the five pages.
        pagepanelinc = std::min<qint64>(pagepanelinc + 1, 4);
        showStep(int(pagepanelinc));
    }
    // Set again after a refusal as well, which keeps the button in line with pagepanelinc.
    PushButton2->setEnabled(pagepanelinc >= 1);
}

void numberinghelp::wizardmethod(const LegacyResult &r)
{
    // instance() rather than existing(), because Done needs a main window to write into.
    numbering *main = numbering::instance();
    // The scale answer reaches the job through the preferences' unit, whose change switches the job's.
    prefwindow::instance()->scalepopup->setCurrentIndex(howmanyup1->currentIndex());
    // Every field is written first; the main window's update calls run last, after the assistant
    // is hidden.
    main->incrementnumber->setText(r.increment);
    main->copies->setText(r.copies);
    main->start->setText(r.start);
    main->endingpoint->setText(r.end);
    // Table row r gets adds[r-1], so row 0 is never written, and the loop stops at whichever runs
    // out first, the table rows or the adds. Example: three adds fill rows 1, 2 and 3.
    for (int row = 1; row < PositionCount && row - 1 < int(r.adds.size()); ++row)
        setCellText(main->positionslistbox, row, positionscolumn::Add, r.adds[size_t(row - 1)]);
    const bool quickLayout = gowhere->currentIndex() == 1;
    // Quick Layout shows main page 3 and tab 3; Position Data shows page 0 and tab 1.
    main->PagePanel1->setCurrentIndex(quickLayout ? 3 : 0);
    main->tabinc = quickLayout ? 3 : 1;
    main->repaintTabs();
    // hide() runs hideEvent, which already clears the flag through Event_Deactivate; the next line
    // clears it either way.
    hide();
    main->ishelperopen = 0;
    main->numbersmethod();
    main->upordown();
    main->positionsTableEdited();
}

void numberinghelp::PushButton2_Action()
{
    // Clamped at 0; Previous is disabled again on step 1.
    pagepanelinc = std::max<qint64>(pagepanelinc - 1, 0);
    showStep(int(pagepanelinc));
    PushButton2->setEnabled(pagepanelinc != 0);
}

// Hides without writing anything; the dialog stays alive, and hideEvent makes its next activation
// start at step 1.
void numberinghelp::PushButton3_Action() { hide(); }

bool numberinghelp::_closewindow_Action()
{
    // close() runs closeEvent, which clears the main window's flag and accepts.
    close();
    return false;
}

// Escape takes the same path as Cancel.
void numberinghelp::reject() { PushButton3_Action(); }

// ---- window events ----

void numberinghelp::Event_Activate()
{
    // showStep(0) emits nothing when page 0 is already current, so the title is also set directly.
    showStep(0);
    StaticText1->setText(QString::fromLatin1(stepTitles[0]));
    // Keeps pagepanelinc matching the page shown.
    pagepanelinc = 0;
    const numbering *main = numbering::existing();
    // With the type at index 5 the first number is fixed at 1 and locked; otherwise the field is
    // unlocked and keeps its text.
    if (main && main->numtype && main->numtype->currentIndex() == 5) {
        addnumber->setText(QStringLiteral("1"));
        addnumber->setEnabled(false);
    } else {
        addnumber->setEnabled(true);
    }
}

void numberinghelp::Event_Deactivate()
{
    // Writes nothing: the job changes only on Done.
    if (numbering *main = numbering::existing())
        main->ishelperopen = 0;
}

void numberinghelp::Event_Close()
{
    if (numbering *main = numbering::existing())
        main->ishelperopen = 0;
}

bool numberinghelp::ownWindowInFront() const
{
    // An open pop-up list is checked before the active window, since a combo box's list is a
    // separate popup widget.
    const QWidget *front = QApplication::activePopupWidget();
    if (!front)
        front = QApplication::activeWindow();
    // Walks from the front widget up through its parents and is true only for a widget owned by
    // this dialog, not for the dialog itself. Example: howmanyup's open list has this dialog as an
    // ancestor, so losing focus to it is not a deactivation.
    for (const QWidget *w = front; w; w = w->parentWidget())
        if (w == this)
            return front != this;
    return false;
}

bool numberinghelp::event(QEvent *e)
{
    switch (e->type()) {
    // m_deactivated starts true, so the first activation also runs Event_Activate and starts at
    // step 1.
    case QEvent::WindowActivate:
        // Back from its own list or message it is still active: the step stays.
        if (m_deactivated) {
            m_deactivated = false;
            Event_Activate();
        }
        break;
    case QEvent::WindowDeactivate:
        // Ignored when already deactivated, while refuse() shows a message, or when the dialog's
        // own pop-up or child window took the focus.
        if (!m_deactivated && !m_ownMessage && !ownWindowInFront()) {
            m_deactivated = true;
            Event_Deactivate();
        }
        break;
    default:
        break;
    }
    // Every event still reaches QDialog, so this handling adds to the default behaviour rather
    // than replacing it.
    return QDialog::event(e);
}

void numberinghelp::hideEvent(QHideEvent *e)
{
    QDialog::hideEvent(e);
    // A hide counts as a deactivation, so the next activation starts again at step 1.
    if (!isVisible()) {
        m_deactivated = true;
        Event_Deactivate();
    }
}

void numberinghelp::closeEvent(QCloseEvent *e)
{
    // Clears the flag and accepts, so a close is never refused.
    Event_Close();
    e->accept();
}
