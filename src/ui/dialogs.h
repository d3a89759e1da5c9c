#pragma once
// The one seam through which every message box and dialog of the program passes.
// In normal use the platform dialogs are shown; a test installs a DialogAnswerer that answers
// instead, so no test ever waits on a modal window.

#include <QColor>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace quintora {

// Which button closed a question: the default (action) button, the alternate one, or Cancel.
// A window closed any other way (title bar, Escape) counts as Cancel.
enum class Answer { Action, Alternate, Cancel };

// The icon beside a message or a question.
enum class DialogIcon { None, Caution };

struct MessageRequest {
    QString text;         // the message, or a question's main text
    QString explanation;  // a question's smaller text, may be empty
    QString title;
    DialogIcon icon = DialogIcon::None;
};

struct QuestionRequest {
    QString text;
    QString explanation;
    QString actionCaption;     // default button
    QString alternateCaption;  // empty: no alternate button
    QString cancelCaption;     // empty: no cancel button
    QString title;
    // Every question of the program asks to confirm something that loses or changes work.
    DialogIcon icon = DialogIcon::Caution;
};

struct FileRequest {
    enum Kind { Open, Save, Folder } kind = Open;
    QString title;
    QString directory;          // starting folder (the caller's, else startingFolder())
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

// The window in front when a modal window opens is in front again when it closes: the window
// manager raises the modal window's parent with it, which is not always the window that was in
// use (the main window asks about the job, or reads its background, while the help window is in
// front). Every box of the seam holds one while it is up; so does the reading window.
class FrontWindowBack {
public:
    FrontWindowBack();
    ~FrontWindowBack();
    FrontWindowBack(const FrontWindowBack &) = delete;
    FrontWindowBack &operator=(const FrontWindowBack &) = delete;

private:
    QPointer<QWidget> front_;
};

// Installs an answerer (nullptr restores the platform dialogs). Not owned.
void setAnswerer(DialogAnswerer *answerer);
DialogAnswerer *answerer();

// A message box with one OK button.
void message(const QString &text, QWidget *parent = nullptr);
void message(const MessageRequest &request, QWidget *parent = nullptr);

// A question with a default button, an optional alternate button and an optional Cancel.
Answer question(const QuestionRequest &request, QWidget *parent = nullptr);

// File dialogs: the chosen path, or an empty string when cancelled. Without a directory of the
// caller's they start in startingFolder(). A saved name without an extension gets the one the
// chosen filter names (the first filter's when an answerer answers).
QString openFile(const QString &title, const QStringList &nameFilters, QWidget *parent = nullptr,
                 const QString &directory = QString());
QString saveFile(const QString &title, const QString &proposedName, const QStringList &nameFilters,
                 QWidget *parent = nullptr, const QString &directory = QString());
QString chooseFolder(const QString &title, QWidget *parent = nullptr, const QString &directory = QString());

// Where file dialogs start when their caller names no folder: the provider's answer (the current
// job's folder), else the user's Documents folder, else (a fresh account has none) the home folder.
void setStartingFolderProvider(std::function<QString()> provider);
QString startingFolder();

// The file dialogs that remember their folder, one memory per kind: each starts in the folder
// where its kind last chose a file since the program started (while that folder exists), else
// in startingFolder().
enum class FileKind { OpenJob, Background, Csv, PdfExport, TextExport };
QString openFile(FileKind kind, const QString &title, const QStringList &nameFilters, QWidget *parent = nullptr);
QString saveFile(FileKind kind, const QString &title, const QString &proposedName, const QStringList &nameFilters,
                 QWidget *parent = nullptr);
// Where a dialog of the kind starts now.
QString startingFolder(FileKind kind);
// Forgets every kind's folder, as at start-up (each test starts that way).
void forgetFolders();

// `path` with the first extension of `nameFilter` ("Jobs (*.qx5 *.qx3)" gives ".qx5") appended when
// its file name has none; unchanged when the filter names no extension.
QString withFilterExtension(const QString &path, const QString &nameFilter);

// The colour picker: the chosen colour, or nothing when cancelled.
std::optional<QColor> chooseColor(const QColor &initial, const QString &title = QString(),
                                  QWidget *parent = nullptr);

} // namespace dialogs
} // namespace quintora
