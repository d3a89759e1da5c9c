#pragma once
// The update window: the newer version's number, the running version and the description page,
// with buttons that open the download and the web site in the browser.

#include <QDialog>

class QLabel;
class QPushButton;

namespace quintora {
class SafeHtmlView;
}

class updatewindow : public QDialog {
    Q_OBJECT
public:
    static updatewindow *instance();
    static updatewindow *existing();
    updatewindow();

    QLabel *StaticText1 = nullptr;
    QLabel *Label1 = nullptr;
    quintora::SafeHtmlView *HTMLViewer1 = nullptr;
    QPushButton *PushButton1 = nullptr;   // "Close Window"
    QPushButton *PushButton3 = nullptr;   // "Go to quintora.example"
    QPushButton *PushButton2 = nullptr;   // "Download"

    void StaticText1_Open();
    void Label1_Open();
    void HTMLViewer1_Open();
    void PushButton1_Action();
    void PushButton2_Action();
    void PushButton3_Action();
    bool _FileCloseWindow_Action();

    // The heading for a version text: one trimmed line of at most 32 characters, shown as plain text.
    static QString headingFor(const QByteArray &body);

    void reject() override;   // Escape: as "Close Window"
};
