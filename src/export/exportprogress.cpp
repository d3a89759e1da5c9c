#include "export/exportprogress.h"

#include "export/exportfile.h"
#include "prefs/prefwindow.h"
#include "ui/windowinstance.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace quintora {

// A small spinning wheel, turned a step at a time while an export runs.
class ExportWheel : public QWidget {
public:
    explicit ExportWheel(QWidget *parent) : QWidget(parent) {}
    void step()
    {
        phase = (phase + 1) % 12;
        update();
    }
    int phase = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QPointF c = QRectF(rect()).center();
        const double outer = std::min(width(), height()) / 2.0 - 0.5;
        QColor ink = palette().color(QPalette::WindowText);
        for (int i = 0; i < 12; ++i) {
            ink.setAlphaF(0.2 + 0.8 * i / 11.0);
            p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap));
            p.save();
            p.translate(c);
            p.rotate((i + phase) * 30.0);
            p.drawLine(QPointF(0, -outer * 0.45), QPointF(0, -outer));
            p.restore();
        }
    }
};

} // namespace quintora

exportprogress *exportprogress::instance() { return quintora::WindowInstance<exportprogress>::instance(); }
exportprogress *exportprogress::existing() { return quintora::WindowInstance<exportprogress>::existing(); }

exportprogress::exportprogress()
{
    setObjectName(QStringLiteral("exportprogress"));
    setWindowTitle(QStringLiteral("PDF Export Progress"));
    // A close box (and Escape) stop a running export.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(350, 123);

    pdfprogresstext = new QLabel(caption(), this);
    pdfprogresstext->setObjectName(QStringLiteral("pdfprogresstext"));
    pdfprogresstext->setGeometry(20, 14, 282, 20);
    QFont big = pdfprogresstext->font();
    big.setPixelSize(14);
    big.setBold(true);
    pdfprogresstext->setFont(big);
    pdfprogresstext->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(20, 46, 226, 20);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    DIsplayDropText = new QLabel(this);
    DIsplayDropText->setObjectName(QStringLiteral("DIsplayDropText"));
    DIsplayDropText->setGeometry(20, 83, 310, 20);
    QFont small = DIsplayDropText->font();
    small.setPixelSize(12);
    DIsplayDropText->setFont(small);
    DIsplayDropText->setAlignment(Qt::AlignCenter);

    ExportProgressWheel = new quintora::ExportWheel(this);
    ExportProgressWheel->setObjectName(QStringLiteral("ExportProgressWheel"));
    ExportProgressWheel->setGeometry(314, 19, 16, 16);

    // Escape and the close box stop a run too, but a button says so.
    StopButton = new QPushButton(QStringLiteral("Stop"), this);
    StopButton->setObjectName(QStringLiteral("StopButton"));
    StopButton->setGeometry(256, 42, 74, 28);
    StopButton->setAutoDefault(false);
    StopButton->setEnabled(false);
    connect(StopButton, &QPushButton::clicked, this, [this] { requestStop(); });

    spin = new QTimer(this);
    spin->setInterval(80);
    connect(spin, &QTimer::timeout, this, [this] { ExportProgressWheel->step(); });
}

void exportprogress::setRunning(bool on)
{
    running = on;
    stopAsked = false;
    StopButton->setEnabled(on);
    if (on)
        spin->start();
    else
        spin->stop();
}

void exportprogress::setSubject(Subject s)
{
    subject = s;
    setWindowTitle(caption());
}

QString exportprogress::caption() const
{
    return subject == Subject::NumberList ? QStringLiteral("Text Export Progress")
                                          : QStringLiteral("PDF Export Progress");
}

// Once asked, the button has done its part: the run ends after its current page or entry.
void exportprogress::requestStop()
{
    if (!running || stopAsked)
        return;
    stopAsked = true;
    StopButton->setEnabled(false);
    emit stopRequested();
}

void exportprogress::Event_Activate()
{
    if (subject == Subject::NumberList) {
        DIsplayDropText->setText(QStringLiteral("You chose the save location"));
    } else {
        // The preferences are read live from their window, so unsaved edits count.
        prefwindow *prefs = prefwindow::instance();
        if (const auto line = quintora::exportLocationLine(prefs->autosaveradial->isChecked(),
                                                           prefs->savewhere->currentIndex()))
            DIsplayDropText->setText(*line);
    }
    pdfprogresstext->setText(caption());
    ProgressBar1->setValue(0);
    ExportProgressWheel->update();
}

void exportprogress::showPercent(int percent)
{
    ProgressBar1->setValue(percent);
    pdfprogresstext->setText(QStringLiteral("%1 — %2%").arg(caption()).arg(percent));
    ProgressBar1->repaint();
    pdfprogresstext->repaint();
}

void exportprogress::showStart()
{
    ProgressBar1->setValue(0);
    ProgressBar1->repaint();
    pdfprogresstext->setText(caption());
    pdfprogresstext->repaint();
}

// The export shows the window and never returns to the event loop while it is up, so showing
// it is when it becomes the active window.
void exportprogress::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Event_Activate();
}

// The window goes only when the export hides it; closing it asks a running export to stop.
void exportprogress::closeEvent(QCloseEvent *event)
{
    event->ignore();
    requestStop();
}

void exportprogress::reject() { requestStop(); }

void exportprogress::hideEvent(QHideEvent *event)
{
    spin->stop();
    QDialog::hideEvent(event);
}
