#pragma once
// The two notes of the Help menu: where exported PDFs go, and what to do about an imported PDF
// that does not work right. They only show text.

#include "ui/titleband.h"

class QLabel;

class wherepdfwindow : public quintora::AppearanceWindow {
    Q_OBJECT
public:
    static wherepdfwindow *instance();
    static wherepdfwindow *existing();
    wherepdfwindow();

    QFrame *Rectangle1 = nullptr;
    QLabel *titleofhelp = nullptr;
    QLabel *StaticText1 = nullptr;
};

class quark : public quintora::AppearanceWindow {
    Q_OBJECT
public:
    static quark *instance();
    static quark *existing();
    quark();

    QFrame *Rectangle1 = nullptr;
    QLabel *titleofhelp1 = nullptr;
    QLabel *StaticText1 = nullptr;
    QLabel *StaticText2 = nullptr;
};
