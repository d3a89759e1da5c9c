#include "help/helpwindowprime.h"
#include "app/windowcommands.h"

#include "app/menubar1.h"
#include "help/examplejobloader.h"
#include "help/helppages.h"
#include "mainwindow/numbering.h"
#include "ui/appearance.h"
#include "ui/numberformat.h"
#include "ui/stripeddelegate.h"
#include "ui/windowinstance.h"

#include <QEnterEvent>
#include <QKeySequence>
#include <QPainter>
#include <QRegularExpression>

using quintora::help::kPageCount;

namespace {
// Controls on a page are placed in the window's coordinates; the page panel's corner is here.
constexpr QPoint kPanelCorner(243, 41);

QRect onPage(int left, int top, int width, int height)
{
    return QRect(left - kPanelCorner.x(), top - kPanelCorner.y(), width, height);
}

QLabel *sumLabel(QWidget *page, const char *name, const QString &text, const QRect &place)
{
    auto *label = new QLabel(text, page);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont font = label->font();
    font.setPixelSize(14);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: rgb(0, 0, 0); background: transparent;"));
    label->setWordWrap(true);
    return label;
}

// A sum's text in its label: 14 px on one line while it fits, else wrapped at its blanks and
// smaller, down to 9 px, so that no digit is cut off.
void setSumText(QLabel *label, const QString &text)
{
    QFont font = label->font();
    for (int size = 14; size >= 9; --size) {
        font.setPixelSize(size);
        const QRect room = label->contentsRect();
        const QRect needed = QFontMetrics(font).boundingRect(QRect(0, 0, room.width(), 100000),
                                                             Qt::AlignRight | Qt::TextWordWrap, text);
        if (needed.width() <= room.width() && needed.height() <= room.height())
            break;
    }
    label->setFont(font);
    label->setText(text);
}

// A number in a sum: its usual text, or 15 significant digits with an exponent where that text
// runs long (1e-40 written out has 42 characters).
QString sumNumber(double value, const QLocale &locale)
{
    const QString text = quintora::numberText(value, locale);
    if (text.size() <= 20)
        return text;
    return QString::number(value, 'g', 15).replace(QLatin1Char('.'), quintora::decimalSeparator(locale));
}

// A picture box: its named picture drawn unscaled from the top-left corner, in the variant of the
// appearance it paints in (a change of appearance is noticed at the next paint).
class PagePicture : public QLabel {
public:
    PagePicture(const QString &name, bool followsAppearance, QWidget *parent)
        : QLabel(parent), pictureName(name), followsAppearance(followsAppearance)
    {
        setProperty("picture", name);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setScaledContents(false);
        load();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (loadedDark != quintora::isDarkMode())
            load();
        QLabel::paintEvent(event);
    }

private:
    void load()
    {
        loadedDark = quintora::isDarkMode();
        const QPixmap picture = quintora::namedPicture(pictureName, loadedDark && followsAppearance);
        if (picture.isNull())
            clear();
        else
            setPixmap(picture);
    }
    QString pictureName;
    bool followsAppearance = true;
    bool loadedDark = false;
};

void addPageElement(QWidget *page, const quintora::help::PageElement &element)
{
    using Kind = quintora::help::PageElement::Kind;
    QLabel *label = nullptr;
    if (element.kind == Kind::Picture) {
        label = new PagePicture(element.picture, !element.sameInBothAppearances, page);
    } else {
        label = new QLabel(element.text, page);
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        label->setWordWrap(true);
        label->setContentsMargins(0, 0, 0, 0);
        label->setMargin(0);
        QFont font = label->font();
        font.setPixelSize(element.pixelSize);
        font.setBold(element.bold);
        font.setItalic(element.italic);
        label->setFont(font);
        label->setAlignment(element.alignment | Qt::AlignTop);
    }
    if (!element.name.isEmpty())
        label->setObjectName(element.name);
    label->setProperty("pageElement", true);
    label->setGeometry(element.place);
    label->lower();
}

bool isListNumber(const QString &text)
{
    static const QRegularExpression number(QStringLiteral("^\\d+\\.$"));
    return number.match(text).hasMatch();
}

// A list number "1." in its own label stands beside its item, which starts at the same top but may
// be set in another size: move the number so that both first lines share one baseline.
void levelListNumbers(QWidget *page)
{
    const QList<QLabel *> labels = page->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    for (QLabel *number : labels) {
        if (!number->property("pageElement").toBool() || !isListNumber(number->text()))
            continue;
        for (QLabel *item : labels) {
            if (item == number || !item->property("pageElement").toBool() || item->text().isEmpty() ||
                isListNumber(item->text()) || item->x() <= number->x() || item->y() != number->y())
                continue;
            const int drop = QFontMetrics(item->font()).ascent() - QFontMetrics(number->font()).ascent();
            number->move(number->x(), number->y() + drop);
            break;
        }
    }
}
} // namespace

// ---- the window ----

helpwindowprime *helpwindowprime::instance()
{
    const bool created = !quintora::WindowInstance<helpwindowprime>::existing();
    helpwindowprime *window = quintora::WindowInstance<helpwindowprime>::instance();
    if (created)
        window->show();   // visible from its creation on
    return window;
}

helpwindowprime *helpwindowprime::existing() { return quintora::WindowInstance<helpwindowprime>::existing(); }

void helpwindowprime::showTopic(int row)
{
    helpwindowprime *window = instance();
    quintora::showInFront(window);
    if (row >= 0 && row < window->selectbox->count())
        window->selectbox->setCurrentRow(row);
}

helpwindowprime::helpwindowprime()
    : AppearanceWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("helpwindowprime"));
    quintora::forgetOnClose(this);
    setWindowTitle(QStringLiteral("Help"));
    setFixedSize(825, 543);

    selectbox = new QListWidget(this);
    selectbox->setObjectName(QStringLiteral("selectbox"));
    selectbox->setGeometry(0, 0, 236, 543);
    selectbox->setSelectionMode(QAbstractItemView::SingleSelection);
    selectbox->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // No scroll bars; the wheel and the arrow keys still scroll the rows that do not fit.
    selectbox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    selectbox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    selectbox->setItemDelegate(new quintora::StripedDelegate(selectbox, QColor(230, 230, 230)));
    QFont listFont = selectbox->font();
    listFont.setPixelSize(12);
    selectbox->setFont(listFont);

    const quintora::TitleBand band =
        quintora::addTitleBand(this, QRect(235, -2, 590, 38), QStringLiteral("titleofhelp"),
                               QStringLiteral("The Location of a Numbered Position"), QRect(260, 7, 399, 20), 16);
    Rectangle1 = band.band;
    titleofhelp = band.title;

    helppanel = new QStackedWidget(this);
    helppanel->setObjectName(QStringLiteral("helppanel"));
    helppanel->setGeometry(QRect(kPanelCorner, QSize(582, 502)));
    buildPages();

    connect(selectbox, &QListWidget::itemSelectionChanged, this, &helpwindowprime::selectbox_Change);
    connect(TextField1, &QLineEdit::textChanged, this, &helpwindowprime::TextField1_TextChange);
    for (int i = 0; i < int(PushButton.size()); ++i)
        connect(PushButton[size_t(i)], &QPushButton::clicked, this, [this, i] { PushButton_Action(i + 1); });

    quintora::addCloseWindowCommand(this, [this] { _FileCloseWindow_Action(); });

    selectbox_Open();
}

void helpwindowprime::buildPages()
{
    // The pages are white paper in both appearances, so their black texts stay legible; the window
    // around them follows the appearance. Every role is set, so the buttons and fields on a page keep
    // their light look in the dark appearance too.
    const QPalette light = style()->standardPalette();
    QPalette paper;
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            paper.setColor(QPalette::ColorGroup(group), QPalette::ColorRole(role),
                           light.color(QPalette::ColorGroup(group), QPalette::ColorRole(role)));
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base})
        paper.setColor(role, Qt::white);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
        paper.setColor(role, Qt::black);
    helppanel->setPalette(paper);
    helppanel->setAutoFillBackground(true);

    for (int p = 0; p < kPageCount; ++p) {
        auto *page = new QWidget(helppanel);
        page->setObjectName(QStringLiteral("helppage%1").arg(p));
        for (const quintora::help::PageElement &element : quintora::help::pageElements(p))
            addPageElement(page, element);
        levelListNumbers(page);
        helppanel->addWidget(page);
    }

    QWidget *addPage = helppanel->widget(quintora::help::kAddFunctionPage);
    TextField1 = new QLineEdit(QStringLiteral("0"), addPage);
    TextField1->setObjectName(QStringLiteral("TextField1"));
    TextField1->setGeometry(onPage(363, 400, 119, 22));
    TextField1->setAlignment(Qt::AlignRight);
    // Two lines high about the form's line, for sums that need a second line.
    startval = sumLabel(addPage, "startval", QStringLiteral("1 + 0 = 1"), onPage(483, 391, 156, 40));
    endval = sumLabel(addPage, "endval", QStringLiteral("100 + 0 = 100"), onPage(641, 392, 156, 40));

    QWidget *arrowPage = helppanel->widget(quintora::help::kQuickLayoutPart2Page);
    Canvas54 = new quintora::PictureBox(QStringLiteral("leftarrowlight"), arrowPage, QStringLiteral("leftarrowdark"));
    Canvas54->setObjectName(QStringLiteral("Canvas54"));
    Canvas54->setGeometry(quintora::help::quickLayoutArrowPlace(true));
    Canvas53 = new quintora::PictureBox(QStringLiteral("rightarrowlight"), arrowPage, QStringLiteral("rightarrowdark"));
    Canvas53->setObjectName(QStringLiteral("Canvas53"));
    Canvas53->setGeometry(quintora::help::quickLayoutArrowPlace(false));

    for (int i = 0; i < int(PushButton.size()); ++i) {
        QWidget *page = helppanel->widget(quintora::help::kFirstExampleRow + i);
        auto *button = new QPushButton(QStringLiteral("Input Example Data"), page);
        button->setObjectName(QStringLiteral("PushButton%1").arg(i + 1));
        button->setGeometry(quintora::help::exampleButtonPlace(i + 1));
        PushButton[size_t(i)] = button;
    }
}

void helpwindowprime::selectbox_Open()
{
    selectbox->addItems(quintora::help::topicTitles());
    selectbox->setCurrentRow(quintora::help::kWelcomeRow);
}

void helpwindowprime::selectbox_Change()
{
    // The list does not require a selection: without one the last page and title stay.
    const QList<QListWidgetItem *> selected = selectbox->selectedItems();
    if (selected.isEmpty())
        return;
    const int row = selectbox->row(selected.first());
    if (row < 0 || row >= helppanel->count())
        return;
    helppanel->setCurrentIndex(row);
    titleofhelp->setText(selected.first()->text());
}

void helpwindowprime::TextField1_TextChange()
{
    const QLocale locale;
    const double a = quintora::textToNumber(TextField1->text(), locale);
    const QString added = sumNumber(a, locale);
    setSumText(startval, QStringLiteral("1 + ") + added + QStringLiteral(" = ") + sumNumber(a + 1, locale));
    setSumText(endval, QStringLiteral("100 + ") + added + QStringLiteral(" = ") + sumNumber(a + 100, locale));
}

void helpwindowprime::PushButton_Action(int example) { quintora::help::loadExampleJob(example, numbering::instance()); }

bool helpwindowprime::_FileCloseWindow_Action()
{
    close();
    return true;
}
