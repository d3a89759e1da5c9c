#pragma once
// Shared by the variable-data window tests: a dark palette for the appearance, files written
// into a temporary folder, and the main window's list read back.

#include "mainwindow/numbering.h"

#include <QApplication>
#include <QFile>
#include <QPalette>
#include <QStyle>
#include <QTemporaryDir>

namespace quintora::test {

inline QPalette darkTestPalette()
{
    QPalette p = QApplication::style()->standardPalette();
    p.setColor(QPalette::Window, QColor(45, 45, 48));
    p.setColor(QPalette::WindowText, QColor(230, 230, 230));
    p.setColor(QPalette::Base, QColor(30, 30, 32));
    p.setColor(QPalette::Text, QColor(230, 230, 230));
    p.setColor(QPalette::Button, QColor(60, 60, 64));
    p.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    p.setColor(QPalette::Highlight, QColor(10, 100, 220));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

struct AppearanceScope {
    QPalette saved = QApplication::palette();
    explicit AppearanceScope(bool dark)
    {
        QApplication::setPalette(dark ? darkTestPalette() : QApplication::style()->standardPalette());
    }
    ~AppearanceScope() { QApplication::setPalette(saved); }
};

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
