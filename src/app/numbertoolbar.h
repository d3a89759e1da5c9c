#pragma once
// The main window's toolbar: fourteen items whose captions are the keys by which a click is
// dispatched (numbering::numberToolbar1_Action). Space items carry the caption "Untitled".

#include <QToolBar>

class QAction;

class numberToolbar : public QToolBar {
    Q_OBJECT
public:
    explicit numberToolbar(QWidget *parent = nullptr);

    QAction *newButton = nullptr;
    QAction *openButton = nullptr;
    QAction *ToolItem3 = nullptr;
    QAction *ToolItem10 = nullptr;
    QAction *prefsButton = nullptr;
    QAction *ToolItem11 = nullptr;
    QAction *ImportItem = nullptr;
    QAction *ToolItem13 = nullptr;
    QAction *assistantButton = nullptr;
    QAction *ToolItem5 = nullptr;
    QAction *previewButton = nullptr;
    QAction *ToolItem7 = nullptr;
    QAction *exportoneButton = nullptr;
    QAction *exportButton = nullptr;

    // Sets an item's picture by its resource name (light or dark variant by the appearance).
    static void setPicture(QAction *item, const QString &picture);
    // The picture name an item shows.
    static QString pictureName(const QAction *item);

signals:
    // A click on any item, spaces included.
    void itemClicked(QAction *item);

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
