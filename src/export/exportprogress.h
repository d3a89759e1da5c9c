#pragma once
// The "PDF Export Progress" window of the full exports. The export shows it, drives its bar and
// text from its worker thread through queued calls, and hides it at the end. While a run is
// going, the close box and Escape ask it to stop.

#include <QDialog>

class QLabel;
class QProgressBar;

namespace quintora {
class ExportWheel;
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
    quintora::ExportWheel *ExportProgressWheel = nullptr;

    // Runs whenever the window becomes active (an export showing it): the location line from the
    // preferences, the bar and the text reset.
    void Event_Activate();

    // What the export does: set the bar and the text and repaint both at once.
    void showPercent(int percent);
    void showStart();

    // While a run is going, closing the window (close box, Escape) emits stopRequested instead.
    void setRunning(bool running);
    bool isRunning() const { return running; }

signals:
    void stopRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    void hideEvent(QHideEvent *event) override;

private:
    bool running = false;
    class QTimer *spin = nullptr;
};
