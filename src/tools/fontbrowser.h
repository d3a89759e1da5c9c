#pragma once
// "Font Browser": shows the installed fonts one at a time in a sample box and makes the shown one
// the main font.

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class FontBrowser;

// The sample box: paints through FontBrowser::FontCanvas_Paint and takes the keyboard focus.
class FontSampleBox : public QWidget {
    Q_OBJECT
public:
    explicit FontSampleBox(FontBrowser *browser);

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    FontBrowser *browser;
};

class FontBrowser : public QWidget {
    Q_OBJECT
public:
    static FontBrowser *instance();   // created on first use, forgotten when closed
    static FontBrowser *existing();
    FontBrowser();

    qint64 FontInc = 0;   // the shown font's row

    FontSampleBox *FontCanvas = nullptr;
    QSlider *FontSlider = nullptr;
    QLineEdit *exampleField = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QComboBox *textSizeField = nullptr;
    QPushButton *UseThisFont = nullptr;
    QLabel *Label3 = nullptr;

    // Paints the box, W x H, onto g (through an offscreen picture).
    void FontCanvas_Paint(QPainter &g, const QSize &size);
    // The sample's font as the box draws it (family, style switches and size).
    QFont sampleFont() const;
    void FontSlider_ValueChanged();
    void FontSlider_Open();
    void exampleField_TextChange();
    void UseThisFont_Action();
    // One font on or back, the slider with it; each stops at its end of the list.
    void stepUp();
    void stepDown();
    void textSizeField_TextChanged();
    void Event_Resized();
    void Event_Open();
    bool _FileCloseWindow_Action();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int fontCount() const;
    QString shownName() const;
};
