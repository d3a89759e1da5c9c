// Whatever font the desktop theme gives the application (a GTK theme gives "Sans" at 10 points,
// 13 px, where Qt's own default is 12 px), the forms keep their own text sizes and no text of
// theirs is cut.
#include "tools/addnumberwindow.h"
#include "tools/micrwindow.h"
#include "support/scripteddialogs.h"
#include "ui/appearance.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <functional>
#include <gtest/gtest.h>

TEST(FormFonts, NoTextOfAFormIsCutWhateverFontTheDesktopThemeGives)
{
    quintora::test::ScriptedDialogs dialogs;
    dialogs.lenient = true;
    const QFont before = QApplication::font();
    QFont theme(QStringLiteral("Sans"));
    theme.setPointSize(10);
    QApplication::setFont(theme);
    quintora::useFormFont();   // as start-up does, after the theme has set its font
    struct Case {
        const char *window;
        std::function<QWidget *()> open;
    } cases[] = {
        {"MICR", [] { return micrwindow::instance(); }},
        {"add or subtract", [] { return addnumberwindow::instance(); }},
    };
    for (const Case &c : cases) {
        QWidget *window = c.open();
        window->show();
        QApplication::processEvents();
        for (QWidget *w : window->findChildren<QWidget *>()) {
            if (!w->isVisibleTo(window))
                continue;
            QString text;
            if (auto *label = qobject_cast<QLabel *>(w); label && !label->wordWrap() && label->pixmap().isNull())
                text = label->text();
            else if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w))
                text = static_cast<QAbstractButton *>(w)->text();
            if (text.trimmed().isEmpty())
                continue;
            EXPECT_LE(w->sizeHint().width(), w->width()) << c.window << ": " << text.toStdString();
        }
        delete window;
    }
    QApplication::setFont(before);
}
