#pragma once
// The recent-documents side file "QX_PDF_FilePath" in the Preferences folder: one text without a
// line end of fourteen values, each followed by the separator: the custom export folder, the
// recent-document count, six names and six paths. Written, never read back.
//
// writeSideFile is the one writer: the preferences save calls it with ',' and the job save and
// open commands with their own separator ('*' for the current job format, ',' otherwise).

#include <QChar>
#include <QString>
#include <QStringList>

namespace quintora {

struct SideFileContent {
    QString customFolder;   // App.customfilepath / prefwindow.filepathname
    int fileinc = 0;        // App.fileinc
    QStringList names;      // App.savedfilename: six entries (missing ones count as empty)
    QStringList paths;      // App.savedfilepath: six entries
};

// The file's text.
QString sideFileText(const SideFileContent &content, QChar separator);

// The file in the Preferences folder (empty when there is no such folder).
QString sideFilePath();

// Replaces the side file atomically. Returns false (with a message in *error) when it could not
// be written; the old file then stays as it was.
bool writeSideFile(const SideFileContent &content, QChar separator, QString *error = nullptr);

} // namespace quintora
