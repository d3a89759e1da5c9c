/*
 * Builds the fixed-size update dialog: a heading filled in when the version text arrives, the
 * running version, the description page, and buttons to hide the window or to open the download or
 * web site in the browser. One window exists at a time, reached through WindowInstance. The
 * constructor lays out every control and then runs the three _Open steps. Two of these start
 * fetches owned by the window, so a window destroyed before they answer drops them and their
 * callbacks never run. Escape and "Close Window" both hide the window, so it survives for a later
 * show.
 */
#include "help/updatewindow.h"
#include "ui/floatingwindow.h"
#include "ui/titleband.h"
#include "app/windowcommands.h"

#include "app/app.h"
#include "app/menubar1.h"
#include "help/updateclient.h"
#include "ui/appearance.h"
#include "ui/safehtmlview.h"
#include "ui/windowinstance.h"

#include <QFontMetrics>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>

updatewindow *updatewindow::instance() { return quintora::WindowInstance<updatewindow>::instance(); }
updatewindow *updatewindow::existing() { return quintora::WindowInstance<updatewindow>::existing(); }

updatewindow::updatewindow()
    : QDialog(quintora::floatingOwner(), quintora::floatingFlags())
{
    setObjectName(QStringLiteral("updatewindow"));
    quintora::forgetOnClose(this);
    setWindowTitle(QString());
    setFixedSize(588, 481);

    // The same text fills Label1 at first; Label1_Open replaces it with the running version before
    // the window is shown.
    const QString heading = QStringLiteral("The following update is available");
    StaticText1 = quintora::addCentredLabel(this, QStringLiteral("StaticText1"), heading, 18, QRect(20, 12, 548, 28));
    // Black heading and grey note on a light window; their light counterparts on a dark one.
    const bool dark = quintora::isDarkMode();
    StaticText1->setStyleSheet(dark ? QStringLiteral("color: rgb(240, 240, 240);") : QStringLiteral("color: black;"));
    Label1 = quintora::addCentredLabel(this, QStringLiteral("Label1"), heading, 12, QRect(20, 42, 548, 18));
    Label1->setStyleSheet(dark ? QStringLiteral("color: rgb(175, 175, 175);") : QStringLiteral("color: rgb(96, 96, 96);"));
    HTMLViewer1 = new quintora::SafeHtmlView(this);
    HTMLViewer1->setObjectName(QStringLiteral("HTMLViewer1"));
    HTMLViewer1->setGeometry(20, 66, 548, 353);
    // Clicks on https links in the page are passed to the application to open.
    connect(HTMLViewer1, &quintora::SafeHtmlView::httpsLinkClicked, this, [](const QUrl &link) { App::instance()->openUrl(link); });

    PushButton1 = new QPushButton(QStringLiteral("Close Window"), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(20, 435, 120, 28);
    // Without auto-default on the other two buttons, Enter goes only to Download, the one default
    // button.
    PushButton1->setAutoDefault(false);
    PushButton3 = new QPushButton(QStringLiteral("Go to ") + App::siteHost(), this);
    PushButton3->setObjectName(QStringLiteral("PushButton3"));
    PushButton3->setGeometry(150, 435, 200, 28);
    PushButton3->setAutoDefault(false);
    PushButton2 = new QPushButton(QStringLiteral("Download"), this);
    PushButton2->setObjectName(QStringLiteral("PushButton2"));
    PushButton2->setGeometry(448, 435, 120, 28);
    PushButton2->setDefault(true);

    connect(PushButton1, &QPushButton::clicked, this, &updatewindow::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &updatewindow::PushButton2_Action);
    connect(PushButton3, &QPushButton::clicked, this, &updatewindow::PushButton3_Action);
    // The close-window command closes the window, unlike the Close button, which only hides it.
    quintora::addCloseWindowCommand(this, [this] { _FileCloseWindow_Action(); });

    // The opening steps run once per creation: a hidden window shown again fetches nothing.
    StaticText1_Open();
    Label1_Open();
    HTMLViewer1_Open();
}

QString updatewindow::headingFor(const QByteArray &body)
{
    // Only the first line is kept, with any carriage return cut off. For example, a body of
    // "8.3\r\nnotes" gives "8.3\r" after the first section, "8.3" after the second, and a heading
    // ending "v8.3 is now available".
    QString version = QString::fromUtf8(body).section(QLatin1Char('\n'), 0, 0).section(QLatin1Char('\r'), 0, 0).trimmed();
    // Capped at 32 characters whatever the server sends, so the shrinking loop below always has a
    // short string to fit.
    version.truncate(32);
    return QStringLiteral("Quintora v") + version + QStringLiteral(" is now available");
}

void updatewindow::StaticText1_Open()
{
    // The heading follows when the server answers; the window is usable meanwhile.
    quintora::update::fetch(quintora::update::versionTextAddress(), quintora::update::kVersionTextLimit, this,
                            [this](const std::optional<QByteArray> &body) {
                                // A failed fetch passes an empty array, which headingFor handles
                                // like any other body.
                                const QString heading = headingFor(body.value_or(QByteArray()));
                                // A long version text takes a smaller heading, so that the line
                                // stays whole in the window.
                                QFont font = StaticText1->font();
                                // Sizes 18 down to 11 are tried. The first that fits the label's
                                // contents width is kept; if none fits, the font stays at 11. For
                                // example, a heading fitting only at 15 or below stops the loop at
                                // 15.
                                for (int size = 18; size > 10; --size) {
                                    font.setPixelSize(size);
                                    if (QFontMetrics(font).horizontalAdvance(heading)
                                        <= StaticText1->contentsRect().width())
                                        break;
                                }
                                StaticText1->setFont(font);
                                StaticText1->setText(heading);
                            });
}

void updatewindow::Label1_Open()
{
    Label1->setText(QStringLiteral("You are currently using Quintora v") + App::shortVersion());
}

// The page is fetched anew each time a window is created.
void updatewindow::HTMLViewer1_Open() { quintora::update::loadDescriptionPage(HTMLViewer1); }

// Hidden rather than closed, so the instance and its loaded content remain.
void updatewindow::PushButton1_Action() { hide(); }

// Built from the same base as the other server addresses, so a test base redirects this link too.
void updatewindow::PushButton2_Action() { App::instance()->openUrl(quintora::update::downloadAddress()); }

void updatewindow::PushButton3_Action() { App::instance()->openUrl(QUrl(App::siteAddress())); }

bool updatewindow::_FileCloseWindow_Action()
{
    close();
    return false;
}

// Escape reaches reject, which here hides the window instead of QDialog's default rejection.
void updatewindow::reject() { PushButton1_Action(); }
