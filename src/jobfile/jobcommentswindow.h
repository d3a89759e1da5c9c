#pragma once
// The job comments window: shows and edits App::comments_string, which travels with the job.

#include <QWidget>

class QFrame;
class QLabel;
class QTextEdit;

class jobcommentswindow : public QWidget {
    Q_OBJECT
public:
    static jobcommentswindow *instance();   // created on first use, forgotten when closed
    static jobcommentswindow *existing();
    jobcommentswindow();

    static const QString placeholderText;

    QTextEdit *commentsfield = nullptr;
    QFrame *Rectangle1 = nullptr;
    QLabel *Label1 = nullptr;

    void Event_Activate();
    void commentsfield_TextChange();
    void commentsfield_MouseDown();
    void Event_Resized();

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool showingPlaceholder = false;
    bool placed = false;
};
