#pragma once
// The "PDF Export Progress" window of the full exports. The export shows it, drives its bar and
// text with immediate repaints (the export keeps the event loop busy) and hides it at the end.

#include <QDialog>

class QLabel;
class QProgressBar;

namespace quintora {
class ProgressWheel;
}

class exportprogress : public QDialog {
    Q_OBJECT
public:
    static exportprogress *instance();  // created on first use, never closed
    static exportprogress *existing();
    exportprogress();

    QProgressBar *ProgressBar1 = nullptr;
    QLabel *pdfprogresstext = nullptr;
    QLabel *DIsplayDropText = nullptr;
    quintora::ProgressWheel *ExportProgressWheel = nullptr;

    // Runs whenever the window becomes active (an export showing it): the location line from the
    // preferences, the bar and the text reset.
    void Event_Activate();

    // What the export does: set the bar and the text and repaint both at once.
    void showPercent(int percent);
    void showStart();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
};
