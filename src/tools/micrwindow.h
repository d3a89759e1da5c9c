#pragma once
// "MICR Settings": composes the prefix and suffix of a cheque's MICR line from the four symbol
// letters, chooses the MICR font and switches "Check Mode" on and off.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quintora {
class Canvas;
}

class micrwindow : public QWidget {
    Q_OBJECT
public:
    static micrwindow *instance();   // created on first use, forgotten when closed
    static micrwindow *existing();
    micrwindow();

    QString micrfontstring;   // the font last chosen in the window's menu
    float micrsize = 0;

    quintora::Canvas *Canvas1 = nullptr;   // the cheque picture
    QLineEdit *prefixfield = nullptr;
    QLineEdit *suffixfield = nullptr;
    quintora::Canvas *acanvas = nullptr;
    quintora::Canvas *bcanvas = nullptr;
    quintora::Canvas *ccanvas = nullptr;
    quintora::Canvas *dcanvas = nullptr;
    QLabel *examplestring = nullptr;
    QPushButton *PushButton1 = nullptr;   // "Input Settings"
    QPushButton *PushButton2 = nullptr;   // "Additional Help"
    QCheckBox *CheckBox1 = nullptr;
    QComboBox *PopupMenu1 = nullptr;      // the MICR font
    QLabel *StaticText1 = nullptr;

    // The field that takes the symbol letters: 1 prefix, 2 suffix, 0 before either had the focus.
    qint64 fieldFocus() const { return fieldfocus; }

    void prefixfield_Open();
    void suffixfield_Open();
    void PopupMenu1_Open();
    void StaticText1_Open();
    void Event_Open();
    void Event_Activate();
    void prefixfield_TextChange();
    void suffixfield_TextChange();
    void insertSymbol(const QString &letter);   // a click area's mouse-down
    void PopupMenu1_Change();
    void CheckBox1_Action();
    void PushButton1_Action();
    void PushButton2_Action();
    bool _FileCloseWindow_Action();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void updateSample();
    qint64 fieldfocus = 0;
};
