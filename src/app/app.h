#pragma once
#include <QObject>
#include <QString>

// The application object: application state and one handler per menu item.
class App : public QObject {
    Q_OBJECT
public:
    static App *instance();

    // Unsaved changes of the job (0 or 1).
    int documentchange = 0;

private:
    App() = default;
};
