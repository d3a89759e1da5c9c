/*
 * Resolves the typed name into one absolute path itself and keeps it in chosen_ for chosenPath().
 * The path goes through home expansion, the current folder, the default suffix, whyNotSavable and
 * an overwrite question. An empty name box falls back to Qt's own accept. When the dialog has no
 * box named "fileNameEdit", nothing is hooked and every name takes that fallback.
 */
#include "ui/savefiledialog.h"

#include "ui/dialogs.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <unistd.h>

namespace quintora {

namespace {

QLineEdit *nameBox(const QFileDialog &dialog)
{
    return dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
}

} // namespace

SaveFileDialog::SaveFileDialog(QWidget *parent, const QString &title, const QString &folder,
                               const QStringList &nameFilters)
    : QFileDialog(parent, title, folder, nameFilters.join(QStringLiteral(";;")))
{
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    // Qt's dialog greys out Save for a name it would refuse without a word (too long, or quotes
    // it reads as a list); Save stays available whenever a name is typed, and accept() says
    // what is wrong with it.
    if (QLineEdit *box = nameBox(*this)) {
        const auto keepSaveAvailable = [this, box] {
            if (auto *buttons = findChild<QDialogButtonBox *>(QStringLiteral("buttonBox")))
                if (QPushButton *save = buttons->button(QDialogButtonBox::Save))
                    if (!box->text().trimmed().isEmpty())
                        save->setEnabled(true);
        };
        // These hooks are connected after the dialog's own handlers, so for each of these four
        // signals they run last and leave Save enabled whenever the box has text.
        connect(box, &QLineEdit::textChanged, this, keepSaveAvailable);
        connect(this, &QFileDialog::currentChanged, this, keepSaveAvailable);
        connect(this, &QFileDialog::directoryEntered, this, keepSaveAvailable);
        connect(this, &QFileDialog::filterSelected, this, keepSaveAvailable);
    }
}

void SaveFileDialog::setTypedName(const QString &name)
{
    if (QLineEdit *box = nameBox(*this))
        box->setText(name);
}

// Checks only that the parent folder exists and that the encoded name fits its limit. For example,
// with a limit of 255, 120 two-byte letters make 240 bytes and pass, while 130 make 260 and are
// refused.
QString SaveFileDialog::whyNotSavable(const QString &path)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("The folder “%1” does not exist.").arg(QDir::toNativeSeparators(folder));
    const QByteArray name = QFile::encodeName(info.fileName());
    // pathconf returns -1 for no limit or a failed call, and that case falls back to 255 bytes.
    long limit = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    if (limit <= 0)
        limit = 255;
    if (name.size() > limit)
        return QStringLiteral("The name is too long: a file name can have at most %1 bytes, and this one has %2 "
                              "(letters outside A to Z take two or more). Please choose a shorter name.")
            .arg(limit)
            .arg(name.size());
    return QString();
}

void SaveFileDialog::accept()
{
    QLineEdit *box = nameBox(*this);
    const QString typed = box ? box->text() : QString();
    // Nothing typed (a folder chosen in the list, say): the dialog's own handling.
    if (typed.trimmed().isEmpty()) {
        // Qt's accept may refuse, go into a folder or close the dialog, so chosen_ is set only
        // when it closed as Accepted.
        QFileDialog::accept();
        if (result() == QDialog::Accepted && !selectedFiles().isEmpty())
            chosen_ = selectedFiles().first();
        return;
    }
    QString path = typed;
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
        path = QDir::homePath() + path.mid(1);
    // A relative name is joined to the current folder and cleaned. In /home/u/docs, typing "../x"
    // gives /home/u/x.
    path = QDir::cleanPath(QDir(directory().absolutePath()).absoluteFilePath(path));
    QFileInfo info(path);
    if (info.isDir()) {  // a folder typed: go there
        setDirectory(path);
        box->clear();
        return;
    }
    // The suffix is added only when the name has none and does not end in a dot. With "txt",
    // "report" becomes "report.txt", but "report." and "a.tar" stay as typed.
    if (info.suffix().isEmpty() && !defaultSuffix().isEmpty() && !typed.endsWith(QLatin1Char('.'))) {
        path += QLatin1Char('.') + defaultSuffix();
        info.setFile(path);
    }
    const QString why = whyNotSavable(path);
    if (!why.isEmpty()) {
        dialogs::message(why, this);
        return;
    }
    if (info.exists() && !testOption(QFileDialog::DontConfirmOverwrite)) {
        QuestionRequest replace;
        replace.text = QStringLiteral("“%1” already exists. Do you want to replace it?").arg(info.fileName());
        replace.actionCaption = QStringLiteral("Replace");
        replace.cancelCaption = QStringLiteral("Cancel");
        if (dialogs::question(replace, this) != Answer::Action)
            return;
    }
    chosen_ = path;
    // This bypasses QFileDialog::accept, which would read the name box again by its own rules.
    QDialog::accept();
}

} // namespace quintora
