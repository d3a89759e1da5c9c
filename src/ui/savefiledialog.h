#pragma once
// The save dialog: Qt's own file dialog, except that the typed name is taken as it stands. Qt's
// dialog reads text with double quotes as a list of names (`sub/my "best" job` saves as
// `best` in another folder) and closes nothing, without a word, when a name is longer than the
// folder takes; here the typed name is the file's name, and a name that cannot be saved is
// explained while the dialog stays open.

#include <QFileDialog>
#include <QString>
#include <QStringList>

namespace quintora {

class SaveFileDialog : public QFileDialog {
public:
    SaveFileDialog(QWidget *parent, const QString &title, const QString &folder, const QStringList &nameFilters);

    // The path chosen when the dialog was accepted.
    QString chosenPath() const { return chosen_; }
    // The name box's text, to type into (tests).
    void setTypedName(const QString &name);

    void accept() override;

    // What stops a file of that path from being made, in words for the user; empty when nothing.
    static QString whyNotSavable(const QString &path);

private:
    QString chosen_;
};

} // namespace quintora
