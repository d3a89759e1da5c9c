/*
 * Keeps the single job settings file type record and a list of known types in function-local
 * statics. _Initialize fills them once, QX5_Settings and pAllFileTypes read them, and nameFilter
 * turns a record's ";"-separated extensions into a file dialog filter.
 */
#include "app/settingsfiletype.h"

namespace quintora {

namespace {
FileType &settingsType()
{
    static FileType type;
    return type;
}
QList<FileType> &allTypes()
{
    static QList<FileType> types;
    return types;
}
} // namespace

QString FileType::nameFilter(const QString &label) const
{
    QStringList patterns;
    // Example: Extensions ".qx5;.qx3" with label "Job files" gives "Job files (*.qx5 *.qx3)".
    // Empty pieces from a doubled or trailing ";" are dropped.
    for (const QString &extension : Extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        patterns << QLatin1Char('*') + extension;
    return label + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

void QX_SettingsFileType::_Initialize()
{
    // A non-empty list means an earlier call already ran, so repeated calls add no second record.
    if (!allTypes().isEmpty())
        return;
    FileType &type = settingsType();
    type.Name = QStringLiteral("document/text");
    type.Extensions = QStringLiteral(".qx5;.qx3");
    type.MacType = QStringLiteral("TEXT");
    type.MacCreator.clear();
    type.MimeType.clear();
    type.Imported = true;
    type.ConformsTo = QStringLiteral("public.data, public.content");
    type.UTI = QStringLiteral("example.quintora.settings");
    // The list holds its own copy of the record; QX5_Settings hands out the static record itself.
    allTypes().append(type);
}

const FileType &QX_SettingsFileType::QX5_Settings() { return settingsType(); }
const QList<FileType> &QX_SettingsFileType::pAllFileTypes() { return allTypes(); }

} // namespace quintora
