#pragma once
// The Interactive Preview's own menu bar: a reduced set of the main menu bar's commands under
// the same item names (so the application's handlers serve them) and a "Go to" menu that steps
// through the preview's pages. Built once from tables; it outlives the preview window, and a
// reopened preview takes the same bar.

#include <QMenuBar>

class QAction;
class QMenu;

class InteractivePreviewMenuBar : public QMenuBar {
    Q_OBJECT
public:
    static InteractivePreviewMenuBar *instance();
    static InteractivePreviewMenuBar *existing();

    QAction *item(const QString &name) const;
    QMenu *menu(const QString &name) const;

    // Automatic enabling: an item is available exactly while a handler for its name exists with
    // the preview in front (the Edit items: while the focused field can do them).
    void updateAvailability();

private:
    InteractivePreviewMenuBar();
    // The five menus, built in this order.
    void Untitled0();   // File
    void Untitled1();   // Edit
    void Untitled2();   // Go to
    void Untitled3();   // Internet
    void Untitled4();   // Help
};
