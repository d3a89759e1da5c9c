/*
 * Pure helpers for automatic PDF export: the caller passes in the clock, the preference values and
 * the standard folders, and gets back the file name, the output path with its folder and any
 * fallback message, a folder-creation error, or the progress window's location line. None of them
 * read settings themselves.
 */
#include "export/exportfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace quintora {

// Parts of the time are not zero-padded, so at 9:05:07 the name begins "Quintora_PDF_9.5.7_on_",
// followed by the date.
QString automaticExportName(const QDateTime &clock, bool timeStamp)
{
    if (!timeStamp)
        return QStringLiteral("Quintora_PDF.pdf");
    const QTime t = clock.time();
    return QStringLiteral("Quintora_PDF_%1.%2.%3_on_%4.pdf")
        .arg(t.hour())
        .arg(t.minute())
        .arg(t.second())
        .arg(clock.date().toString(QStringLiteral("yyyy-MM-dd")));
}

QString customFolderUnsetMessage()
{
    return QStringLiteral("You did not specify a custom location to save your file. You need to "
                          "specify this location in preferences. The PDF will be saved to the desktop.");
}

QString customFolderGoneMessage()
{
    return QStringLiteral("The folder you chose to save your exported PDF has been moved or deleted. "
                          "You need to specify the save location in preferences. The PDF will be "
                          "saved to the desktop.");
}

AutomaticExportTarget automaticExportTarget(int folderRow, const QString &customFolder,
                                            const QString &fileName, const QString &documentsFolder,
                                            const QString &desktopFolder)
{
    // Builds a target with an empty message; the folder is kept beside the path so the caller can
    // create it before writing.
    auto in = [&fileName](const QString &folder) {
        return AutomaticExportTarget{QDir(folder).filePath(fileName), {}, folder};
    };
    auto withMessage = [](AutomaticExportTarget target, const QString &message) {
        target.message = message;
        return target;
    };
    // Only rows 0 and 1 ignore customFolder; every other value, negative ones included, takes the
    // custom branch.
    if (folderRow == 0)
        return in(documentsFolder);
    if (folderRow == 1)
        return in(desktopFolder);
    if (customFolder.isEmpty())
        return withMessage(in(desktopFolder), customFolderUnsetMessage());
    // A missing path and an existing non-folder path both fall back to the Desktop with the same
    // message.
    if (!QFileInfo(customFolder).isDir())
        return withMessage(in(desktopFolder), customFolderGoneMessage());
    return in(customFolder);
}

std::optional<QString> makeExportFolder(const QString &folder)
{
    std::error_code error;
    // The error_code overload reports failure without throwing; a folder that already exists gives
    // no error.
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(folder).toStdString()), error);
    if (!error)
        return std::nullopt;
    return QStringLiteral("The folder \u201c%1\u201d for your exported PDF could not be created: %2.")
        .arg(QDir::toNativeSeparators(folder), QString::fromLocal8Bit(error.message()));
}

std::optional<QString> exportLocationLine(bool autoSave, int folderRow)
{
    if (!autoSave)
        return QStringLiteral("You chose the save location");
    switch (folderRow) {
    case 0:
        return QStringLiteral("Export Location: Documents Folder");
    case 1:
        return QStringLiteral("Export Location: Your Desktop");
    case 2:
        return QStringLiteral("Export Location: Custom Location");
    // Rows outside 0–2 leave the caller's current text unchanged.
    default:
        return std::nullopt;
    }
}

} // namespace quintora
