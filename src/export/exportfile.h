#pragma once
// Where an automatic export goes and what it is called. Pure functions: the window method reads
// the preferences and the standard folders and hands them in.

#include <QDateTime>
#include <QString>
#include <optional>

namespace quintora {

// "Quintora_PDF.pdf", or with the time stamp
// "Quintora_PDF_<h>.<m>.<s>_on_<yyyy-MM-dd>.pdf" (hour, minute and second without leading zeros).
QString automaticExportName(const QDateTime &clock, bool timeStamp);

// The messages shown when the custom folder cannot be used; the export then goes to the Desktop.
QString customFolderUnsetMessage();
QString customFolderGoneMessage();

struct AutomaticExportTarget {
    QString path;     // the output file
    QString message;  // shown before exporting, empty when the chosen folder was used
    QString folder;   // the folder of path, made before the export when it does not exist
};

// The automatic output file for the folder row of the preferences (0 Documents, 1 Desktop,
// anything else the custom folder, which falls back to the Desktop with a message when its text
// is empty or it is no longer a folder).
AutomaticExportTarget automaticExportTarget(int folderRow, const QString &customFolder,
                                            const QString &fileName, const QString &documentsFolder,
                                            const QString &desktopFolder);

// Makes folder (and the folders above it) when it does not exist; when that fails, the message
// naming the folder and the system's reason.
std::optional<QString> makeExportFolder(const QString &folder);

// The export-location line of the progress window, or nothing when the line keeps its text
// (auto-save chosen with no folder row selected).
std::optional<QString> exportLocationLine(bool autoSave, int folderRow);

} // namespace quintora
