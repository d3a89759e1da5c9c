/*
 * Routes every message box, question, file dialog and colour picker either to an installed
 * DialogAnswerer or to the Qt dialogs. Three pieces of process-wide state sit in the anonymous
 * namespace: the answerer, the starting-folder provider and one remembered folder per file kind.
 * On the Qt path, each call holds a FrontWindowBack while its dialog is up, so the window that was
 * active before comes back to the front. The file calls settle their start folder before checking
 * for an answerer. The FileKind variants read the remembered folder, call the plain variant and
 * then record the folder of any path that was chosen.
 */
#include "ui/dialogs.h"

#include "ui/savefiledialog.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <map>

namespace quintora::dialogs {

namespace {
// Not owned; while it is null, the Qt dialogs are shown.
DialogAnswerer *g_answerer = nullptr;
std::function<QString()> g_startingFolder;
// Filled only by remembered() and emptied only by forgetFolders(); it lasts as long as the
// process.
std::map<FileKind, QString> g_kindFolders;

QWidget *parentOr(QWidget *parent)
{
    // The active window can itself be null, and the dialog then has no parent.
    return parent ? parent : QApplication::activeWindow();
}

QString appTitle(const QString &title)
{
    return title.isEmpty() ? QStringLiteral("Quintora") : title;
}

void setIcon(QMessageBox &box, DialogIcon icon)
{
    // Only Caution shows an icon; every other value shows none.
    box.setIcon(icon == DialogIcon::Caution ? QMessageBox::Warning : QMessageBox::NoIcon);
}

QString startIn(const QString &directory)
{
    // An empty directory means the caller named no folder.
    return directory.isEmpty() ? startingFolder() : directory;
}
} // namespace

// The QPointer turns null if that window is destroyed while the dialog is up, and the destructor
// then does nothing.
FrontWindowBack::FrontWindowBack() : front_(QApplication::activeWindow()) {}

FrontWindowBack::~FrontWindowBack()
{
    // A window hidden in the meantime is left alone rather than raised.
    if (front_ && front_->isVisible()) {
        front_->raise();
        front_->activateWindow();
        // At once, not when the window system answers: a box that follows finds it in front.
        QApplication::setActiveWindow(front_);
    }
}

void setAnswerer(DialogAnswerer *answerer) { g_answerer = answerer; }
DialogAnswerer *answerer() { return g_answerer; }

void message(const QString &text, QWidget *parent)
{
    message(MessageRequest{text, QString(), QString()}, parent);
}

void message(const MessageRequest &request, QWidget *parent)
{
    // The answerer gets the bare request: no parent is resolved and no FrontWindowBack is taken,
    // because no window opens.
    if (g_answerer) {
        g_answerer->message(request);
        return;
    }
    // Declared before the box, so it is destroyed after it: the front window is raised only once
    // the box is gone.
    const FrontWindowBack back;
    QMessageBox box(parentOr(parent));
    box.setWindowTitle(appTitle(request.title));
    setIcon(box, request.icon);
    box.setText(request.text);
    if (!request.explanation.isEmpty())
        box.setInformativeText(request.explanation);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

Answer question(const QuestionRequest &request, QWidget *parent)
{
    if (g_answerer)
        return g_answerer->question(request);
    const FrontWindowBack back;
    QMessageBox box(parentOr(parent));
    box.setWindowTitle(appTitle(request.title));
    setIcon(box, request.icon);
    box.setText(request.text);
    if (!request.explanation.isEmpty())
        box.setInformativeText(request.explanation);
    // An empty action caption falls back to "OK".
    QPushButton *action = box.addButton(request.actionCaption.isEmpty() ? QStringLiteral("OK")
                                                                        : request.actionCaption,
                                        QMessageBox::AcceptRole);
    QPushButton *alternate = nullptr;
    if (!request.alternateCaption.isEmpty())
        alternate = box.addButton(request.alternateCaption, QMessageBox::DestructiveRole);
    QPushButton *cancel = nullptr;
    if (!request.cancelCaption.isEmpty())
        cancel = box.addButton(request.cancelCaption, QMessageBox::RejectRole);
    // Enter presses the action button; Escape is bound only when a cancel button exists.
    box.setDefaultButton(action);
    if (cancel)
        box.setEscapeButton(cancel);
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    if (clicked == action)
        return Answer::Action;
    // clickedButton can be null when no button was pressed, and alternate is null when there is no
    // such button; without the alternate test, two nulls would compare equal and the answer would
    // be Alternate.
    if (alternate && clicked == alternate)
        return Answer::Alternate;
    // Cancel, Escape or the title bar's close button.
    return Answer::Cancel;
}

QString openFile(const QString &title, const QStringList &nameFilters, QWidget *parent,
                 const QString &directory)
{
    // The folder is settled before the answerer branch, so an answerer is told the same folder the
    // dialog would open in.
    const QString start = startIn(directory);
    if (g_answerer)
        return g_answerer->file(FileRequest{FileRequest::Open, title, start, QString(), nameFilters});
    const FrontWindowBack back;
    // ";;" is the separator QFileDialog expects between filters.
    return QFileDialog::getOpenFileName(parentOr(parent), title, start, nameFilters.join(QStringLiteral(";;")));
}

QString saveFile(const QString &title, const QString &proposedName, const QStringList &nameFilters,
                 QWidget *parent, const QString &directory)
{
    const QString start = startIn(directory);
    if (g_answerer) {
        const QString path = g_answerer->file(FileRequest{FileRequest::Save, title, start, proposedName, nameFilters});
        // A cancelled (empty) answer passes through unchanged. Otherwise the first filter's
        // extension is added, because no filter was chosen: "out" with "PDF (*.pdf)" becomes
        // "out.pdf".
        return path.isEmpty() || nameFilters.isEmpty() ? path : withFilterExtension(path, nameFilters.first());
    }
    const FrontWindowBack back;
    // A dialog of our own rather than the static call: its default suffix follows the chosen
    // filter, the overwrite question then names the file that is really written, and the typed
    // name is taken as it stands.
    SaveFileDialog dialog(parentOr(parent), title, start, nameFilters);
    // The suffix comes from adding the filter's extension to a dummy name and reading it back.
    // "Jobs (*.qx5 *.qx3)" gives "x.qx5" and so "qx5"; a filter that names no extension leaves
    // "x", whose empty suffix clears the default.
    const auto followFilter = [&dialog](const QString &filter) {
        const QString suffix = QFileInfo(withFilterExtension(QStringLiteral("x"), filter)).suffix();
        dialog.setDefaultSuffix(suffix);
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, followFilter);
    // The signal covers only later changes of filter, so the first filter's suffix is set by hand
    // before the dialog opens.
    if (!nameFilters.isEmpty())
        followFilter(nameFilters.first());
    if (!proposedName.isEmpty())
        dialog.selectFile(proposedName);
    // Any close other than acceptance gives the empty path that stands for cancel.
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.chosenPath();
}

QString chooseFolder(const QString &title, QWidget *parent, const QString &directory)
{
    const QString start = startIn(directory);
    if (g_answerer)
        return g_answerer->file(FileRequest{FileRequest::Folder, title, start, QString(), {}});
    const FrontWindowBack back;
    return QFileDialog::getExistingDirectory(parentOr(parent), title, start);
}

void setStartingFolderProvider(std::function<QString()> provider) { g_startingFolder = std::move(provider); }

QString startingFolder()
{
    // The provider's folder is used only when it is non-empty and exists as a directory; otherwise
    // the Documents and home folders are tried in turn.
    if (g_startingFolder) {
        const QString folder = g_startingFolder();
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    // A folder that does not exist would reach the dialog's name field as a file name.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QString startingFolder(FileKind kind)
{
    const auto it = g_kindFolders.find(kind);
    // A remembered folder that no longer exists is skipped but stays in the map, so it is used
    // again if it reappears.
    if (it != g_kindFolders.end() && QFileInfo(it->second).isDir())
        return it->second;
    return startingFolder();
}

void forgetFolders() { g_kindFolders.clear(); }

namespace {
QString remembered(FileKind kind, const QString &path)
{
    // A cancel (an empty path) keeps the earlier memory. absolutePath is the folder that holds the
    // file: "/a/b/job.qx5" stores "/a/b".
    if (!path.isEmpty())
        g_kindFolders[kind] = QFileInfo(path).absolutePath();
    return path;
}
} // namespace

QString openFile(FileKind kind, const QString &title, const QStringList &nameFilters, QWidget *parent)
{
    // Passing the kind's folder as an explicit directory keeps startIn from replacing it.
    return remembered(kind, openFile(title, nameFilters, parent, startingFolder(kind)));
}

QString saveFile(FileKind kind, const QString &title, const QString &proposedName, const QStringList &nameFilters,
                 QWidget *parent)
{
    return remembered(kind, saveFile(title, proposedName, nameFilters, parent, startingFolder(kind)));
}

QString withFilterExtension(const QString &path, const QString &nameFilter)
{
    // Compiled once. It matches the first "*." followed by letters, digits or underscores, so a
    // filter such as "All (*)" has no match.
    static const QRegularExpression firstPattern(QStringLiteral("\\*\\.([A-Za-z0-9_]+)"));
    const QRegularExpressionMatch match = firstPattern.match(nameFilter);
    // An existing suffix is kept whatever the filter: "report.txt" with "PDF (*.pdf)" stays
    // "report.txt".
    if (!match.hasMatch() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + match.captured(1);
}

std::optional<QColor> chooseColor(const QColor &initial, const QString &title, QWidget *parent)
{
    if (g_answerer)
        return g_answerer->color(ColorRequest{initial, title});
    const FrontWindowBack back;
    QColor chosen = QColorDialog::getColor(initial, parentOr(parent), title);
    // QColorDialog::getColor gives an invalid colour when cancelled, and that becomes nullopt.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

} // namespace quintora::dialogs
