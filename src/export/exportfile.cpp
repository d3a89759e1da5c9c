#include "export/exportfile.h"

#include <QDir>
#include <QFileInfo>

namespace quintora {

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
    auto in = [&fileName](const QString &folder) { return QDir(folder).filePath(fileName); };
    if (folderRow == 0)
        return {in(documentsFolder), {}};
    if (folderRow == 1)
        return {in(desktopFolder), {}};
    if (customFolder.isEmpty())
        return {in(desktopFolder), customFolderUnsetMessage()};
    if (!QFileInfo(customFolder).isDir())
        return {in(desktopFolder), customFolderGoneMessage()};
    return {in(customFolder), {}};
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
    default:
        return std::nullopt;
    }
}

} // namespace quintora
