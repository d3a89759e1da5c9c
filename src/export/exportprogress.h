#pragma once
// The progress window of the full PDF exports and of the number list ("PDF Export Progress",
// "Text Export Progress"). The export shows it, drives its bar and text from its worker thread
// through queued calls, and hides it at the end. While a run is going, its Stop button, the
// close box and Escape ask it to stop.

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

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
    QPushButton *StopButton = nullptr;

    // What the window reports on; set before it is shown.
    enum class Subject { Pdf, NumberList };
    void setSubject(Subject subject);

    // Runs whenever the window becomes active (an export showing it): the location line from the
    // preferences (the number list always asks where it goes), the bar and the text reset.
    void Event_Activate();

    // What the export does: set the bar and the text and repaint both at once.
    void showPercent(int percent);
    void showStart();

    // While a run is going, Stop and closing the window (close box, Escape) emit stopRequested.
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
    void requestStop();
    QString caption() const;
    Subject subject = Subject::Pdf;
    bool running = false;
    bool stopAsked = false;
    class QTimer *spin = nullptr;
};
