#pragma once
// The job settings document type. On Linux the desktop learns it from the shared-mime-info
// type and the .desktop file that packaging/install-desktop installs; the program keeps the
// record for its own dialogs.

#include <QString>
#include <QStringList>
#include <QList>

namespace quintora {

struct FileType {
    QString Name;
    QString Extensions;   // separated by ";"
    QString MacType;
    QString MacCreator;
    QString MimeType;
    bool Imported = false;
    QString ConformsTo;
    QString UTI;
    // "Job files (*.qx5 *.qx3)" style filter for file dialogs.
    QString nameFilter(const QString &label) const;
};

struct QX_SettingsFileType {
    static void _Initialize();
    static const FileType &QX5_Settings();
    static const QList<FileType> &pAllFileTypes();
    // The MIME type under which the desktop knows job files.
    static QString desktopMimeType() { return QStringLiteral("application/x-quintora-job"); }
};

} // namespace quintora
