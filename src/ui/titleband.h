#pragma once
// What the help window, the tutorials and the note windows share: the dark blue title band with
// its white bold title, and a window background that follows the appearance at every paint.

#include <QFrame>
#include <QWidget>

class QLabel;

namespace quintora {

// The band `Rectangle1` (fill and border RGB(0, 64, 128), the same in both appearances) with its
// title label, sizes in pixels.
struct TitleBand {
    QFrame *band = nullptr;
    QLabel *title = nullptr;
};
TitleBand addTitleBand(QWidget *window, const QRect &band, const QString &titleName, const QString &title,
                       const QRect &titleRect, int pixelSize);

// RGB(41, 36, 48) in the dark appearance, white otherwise.
QColor appearanceBackground();

// A window that paints its background by the appearance every time it paints.
class AppearanceWindow : public QWidget {
    Q_OBJECT
public:
    explicit AppearanceWindow(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
};

// A white panel for black body text, legible in both appearances.
QFrame *addWhitePanel(QWidget *window, const QRect &rect);

// A one-line plain-text label centred in its place, `pixelSize` pixels high, named and placed.
QLabel *addCentredLabel(QWidget *parent, const QString &name, const QString &text, int pixelSize, const QRect &place);

} // namespace quintora
