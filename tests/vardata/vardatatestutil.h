#pragma once
// Shared by the variable-data window tests: a dark palette for the appearance, files written
// into a temporary folder, and the main window's list read back.

#include "ui/appearance.h"
#include "mainwindow/numbering.h"

#include <QApplication>
#include <QFile>
#include <QPalette>
#include <QStyle>
#include <QTemporaryDir>

namespace quintora::test {


struct AppearanceScope {
    QPalette saved = QApplication::palette();
    explicit AppearanceScope(bool dark)
    {
        QApplication::setPalette(dark ? quintora::darkDesktopPalette() : QApplication::style()->standardPalette());
    }
    ~AppearanceScope() { QApplication::setPalette(saved); }
};

// The font menus as a started program has them: the installed fonts listed, the first chosen
// (the exports refuse a job whose font is not installed).
inline void withInstalledFonts(numbering *w)
{
    w->EnumHostFonts();
    w->fontpopup_Open();
}

inline QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// Column c of every row of a striped list, as stored.
inline QStringList listColumn(const StripedTableView *view, int column)
{
    QStringList out;
    const QAbstractItemModel *m = view->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, column).data(VariableDataListModel::StoredTextRole).toString();
    return out;
}

} // namespace quintora::test
