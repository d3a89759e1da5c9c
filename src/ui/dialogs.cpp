#include "ui/dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace quintora::dialogs {

namespace {
DialogAnswerer *g_answerer = nullptr;

QWidget *parentOr(QWidget *parent)
{
    return parent ? parent : QApplication::activeWindow();
}

QString appTitle(const QString &title)
{
    return title.isEmpty() ? QStringLiteral("Quintora") : title;
}
} // namespace

void setAnswerer(DialogAnswerer *answerer) { g_answerer = answerer; }
DialogAnswerer *answerer() { return g_answerer; }

void message(const QString &text, QWidget *parent)
{
    message(MessageRequest{text, QString(), QString()}, parent);
}

void message(const MessageRequest &request, QWidget *parent)
{
    if (g_answerer) {
        g_answerer->message(request);
        return;
    }
    QMessageBox box(parentOr(parent));
    box.setWindowTitle(appTitle(request.title));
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
    QMessageBox box(parentOr(parent));
    box.setWindowTitle(appTitle(request.title));
    box.setText(request.text);
    if (!request.explanation.isEmpty())
        box.setInformativeText(request.explanation);
    QPushButton *action = box.addButton(request.actionCaption.isEmpty() ? QStringLiteral("OK")
                                                                        : request.actionCaption,
                                        QMessageBox::AcceptRole);
    QPushButton *alternate = nullptr;
    if (!request.alternateCaption.isEmpty())
        alternate = box.addButton(request.alternateCaption, QMessageBox::DestructiveRole);
    QPushButton *cancel = nullptr;
    if (!request.cancelCaption.isEmpty())
        cancel = box.addButton(request.cancelCaption, QMessageBox::RejectRole);
    box.setDefaultButton(action);
    if (cancel)
        box.setEscapeButton(cancel);
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    if (clicked == action)
        return Answer::Action;
    if (alternate && clicked == alternate)
        return Answer::Alternate;
    // Cancel, Escape or the title bar's close button.
    return Answer::Cancel;
}

QString openFile(const QString &title, const QStringList &nameFilters, QWidget *parent,
                 const QString &directory)
{
    if (g_answerer)
        return g_answerer->file(FileRequest{FileRequest::Open, title, directory, QString(), nameFilters});
    return QFileDialog::getOpenFileName(parentOr(parent), title, directory, nameFilters.join(QStringLiteral(";;")));
}

QString saveFile(const QString &title, const QString &proposedName, const QStringList &nameFilters,
                 QWidget *parent, const QString &directory)
{
    if (g_answerer)
        return g_answerer->file(FileRequest{FileRequest::Save, title, directory, proposedName, nameFilters});
    QString start = proposedName;
    if (!directory.isEmpty())
        start = directory + QLatin1Char('/') + proposedName;
    return QFileDialog::getSaveFileName(parentOr(parent), title, start, nameFilters.join(QStringLiteral(";;")));
}

QString chooseFolder(const QString &title, QWidget *parent, const QString &directory)
{
    if (g_answerer)
        return g_answerer->file(FileRequest{FileRequest::Folder, title, directory, QString(), {}});
    return QFileDialog::getExistingDirectory(parentOr(parent), title, directory);
}

std::optional<QColor> chooseColor(const QColor &initial, const QString &title, QWidget *parent)
{
    if (g_answerer)
        return g_answerer->color(ColorRequest{initial, title});
    QColor chosen = QColorDialog::getColor(initial, parentOr(parent), title);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

} // namespace quintora::dialogs
