/*
 * Builds shared window chrome as children placed by absolute pixel geometry, with no layouts.
 * AppearanceWindow fills its whole background from appearanceBackground() at every paint, and on
 * palette changes it repaints, so a switch of appearance needs no restyling.
 */
#include "ui/titleband.h"

#include "ui/appearance.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

namespace quintora {

TitleBand addTitleBand(QWidget *window, const QRect &band, const QString &titleName, const QString &title,
                       const QRect &titleRect, int pixelSize)
{
    TitleBand result;
    result.band = new QFrame(window);
    // The style sheet below selects this object name, so renaming one without the other loses the
    // fill.
    result.band->setObjectName(QStringLiteral("Rectangle1"));
    result.band->setGeometry(band);
    result.band->setStyleSheet(QStringLiteral("QFrame#Rectangle1 { background: rgb(0, 64, 128); border: 1px solid rgb(0, 64, 128); }"));
    result.title = new QLabel(title, window);
    result.title->setObjectName(titleName);
    result.title->setGeometry(titleRect);
    // The title is plain text, so a title containing < or & shows as typed, not as markup.
    result.title->setTextFormat(Qt::PlainText);
    QFont font = result.title->font();
    font.setPixelSize(pixelSize);
    font.setBold(true);
    result.title->setFont(font);
    result.title->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    result.title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The label is the band's sibling, not its child, so it is only its place in the stacking
    // order that keeps it above the band.
    result.title->raise();
    return result;
}

QColor appearanceBackground() { return isDarkMode() ? QColor(41, 36, 48) : QColor(255, 255, 255); }

AppearanceWindow::AppearanceWindow(QWidget *parent, Qt::WindowFlags flags) : QWidget(parent, flags) {}

void AppearanceWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), appearanceBackground());
}

void AppearanceWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // paintEvent reads no palette, so these events only request a repaint that calls
    // appearanceBackground() again.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        update();
}

QFrame *addWhitePanel(QWidget *window, const QRect &rect)
{
    auto *panel = new QFrame(window);
    panel->setObjectName(QStringLiteral("bodyPanel"));
    panel->setGeometry(rect);
    // The panel is fixed white, not appearanceBackground(), so it stays white in the dark
    // appearance too.
    panel->setStyleSheet(QStringLiteral("QFrame#bodyPanel { background: white; border: none; }"));
    return panel;
}

QLabel *addCentredLabel(QWidget *parent, const QString &name, const QString &text, int pixelSize, const QRect &place)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    label->setFont(font);
    label->setGeometry(place);
    return label;
}

} // namespace quintora
