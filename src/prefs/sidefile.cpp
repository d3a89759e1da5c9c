/*
 * Builds the side file's text and writes it to the Preferences folder through writeFileSafely. Any
 * failure becomes one message that names the file and, when a reason was given, that reason.
 */
#include "prefs/sidefile.h"

#include "prefs/prefsfolder.h"
#include "ui/safefile.h"

#include <QDir>

namespace quintora {

QString sideFileText(const SideFileContent &content, QChar separator)
{
    QString text = content.customFolder + separator + QString::number(content.fileinc) + separator;
    // Names come first, then paths, each padded to exactly six entries. value() yields an empty
    // string past the end, so a list of four still writes six separators.
    for (const QStringList *list : {&content.names, &content.paths})
        for (int i = 0; i < 6; ++i)
            text += list->value(i) + separator;
    return text;
}

QString sideFilePath()
{
    const QString folder = preferencesFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("QX_PDF_FilePath"));
}

bool writeSideFile(const SideFileContent &content, QChar separator, QString *error)
{
    const QString path = sideFilePath();
    QString reason;
    if (!path.isEmpty() && writeFileSafely(path, sideFileText(content, separator).toUtf8(), &reason))
        return true;
    if (error) {
        *error = QStringLiteral("The file “QX_PDF_FilePath” could not be written in the Preferences folder");
        *error += reason.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + reason;
    }
    return false;
}

} // namespace quintora
