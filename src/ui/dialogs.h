#pragma once
// The one seam through which every message box and dialog of the program passes.
// In normal use the platform dialogs are shown; a test installs a DialogAnswerer that answers
// instead, so no test ever waits on a modal window.

#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace quintora {

// Which button closed a question: the default (action) button, the alternate one, or Cancel.
// A window closed any other way (title bar, Escape) counts as Cancel.
enum class Answer { Action, Alternate, Cancel };

struct MessageRequest {
    QString text;         // the message, or a question's main text
    QString explanation;  // a question's smaller text, may be empty
    QString title;
};

struct QuestionRequest {
    QString text;
    QString explanation;
    QString actionCaption;     // default button
    QString alternateCaption;  // empty: no alternate button
    QString cancelCaption;     // empty: no cancel button
    QString title;
};

struct FileRequest {
    enum Kind { Open, Save, Folder } kind = Open;
    QString title;
    QString directory;          // starting folder, may be empty
    QString proposedName;       // Save: the name offered
    QStringList nameFilters;    // e.g. "Job files (*.qx5 *.qx3)"
};

struct ColorRequest {
    QColor initial;
    QString title;
};

// Tests derive from this and install it; each call answers one request.
class DialogAnswerer {
public:
    virtual ~DialogAnswerer() = default;
    virtual void message(const MessageRequest &request) = 0;
    virtual Answer question(const QuestionRequest &request) = 0;
    // An empty result means the user cancelled.
    virtual QString file(const FileRequest &request) = 0;
    virtual std::optional<QColor> color(const ColorRequest &request) = 0;
};

namespace dialogs {

// Installs an answerer (nullptr restores the platform dialogs). Not owned.
void setAnswerer(DialogAnswerer *answerer);
DialogAnswerer *answerer();

// A message box with one OK button.
void message(const QString &text, QWidget *parent = nullptr);
void message(const MessageRequest &request, QWidget *parent = nullptr);

// A question with a default button, an optional alternate button and an optional Cancel.
Answer question(const QuestionRequest &request, QWidget *parent = nullptr);

// File dialogs: the chosen path, or an empty string when cancelled.
QString openFile(const QString &title, const QStringList &nameFilters, QWidget *parent = nullptr,
                 const QString &directory = QString());
QString saveFile(const QString &title, const QString &proposedName, const QStringList &nameFilters,
                 QWidget *parent = nullptr, const QString &directory = QString());
QString chooseFolder(const QString &title, QWidget *parent = nullptr, const QString &directory = QString());

// The colour picker: the chosen colour, or nothing when cancelled.
std::optional<QColor> chooseColor(const QColor &initial, const QString &title = QString(),
                                  QWidget *parent = nullptr);

} // namespace dialogs
} // namespace quintora
