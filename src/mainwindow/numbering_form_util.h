#pragma once
// Small builders shared by the form's stages: every control gets its name, its text and its font
// size in one line, so the stages read like the form tables they follow.

#include "ui/formtext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <initializer_list>

namespace quintora::form {

// Keyboard focus moves through the widgets in the order given.
inline void tabChain(std::initializer_list<QWidget *> widgets)
{
    QWidget *previous = nullptr;
    for (QWidget *w : widgets) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

template <class T>
T *named(T *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

inline QLabel *label(QWidget *parent, const char *name, const QString &text,
                     Qt::Alignment align = Qt::AlignLeft, int size = 0)
{
    auto *l = named(new QLabel(text, parent), name);
    l->setAlignment(align | Qt::AlignVCenter);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    setTextSize(l, size);
    return l;
}

// A label of several lines, text from the top.
inline QLabel *textBlock(QWidget *parent, const char *name, const QString &text,
                         Qt::Alignment align = Qt::AlignLeft, int size = 0)
{
    auto *l = label(parent, name, text, align, size);
    l->setAlignment(align | Qt::AlignTop);
    l->setWordWrap(true);
    return l;
}

inline QLineEdit *field(QWidget *parent, const char *name, const QString &text, int size = 0)
{
    auto *e = named(new QLineEdit(text, parent), name);
    setTextSize(e, size);
    return e;
}

inline QCheckBox *checkBox(QWidget *parent, const char *name, const QString &text, bool checked,
                           int size = 0)
{
    auto *c = named(new QCheckBox(text, parent), name);
    c->setChecked(checked);
    setTextSize(c, size);
    return c;
}

inline QComboBox *popupMenu(QWidget *parent, const char *name, int size = 0)
{
    auto *c = named(new QComboBox(parent), name);
    setTextSize(c, size);
    return c;
}

inline QPushButton *pushButton(QWidget *parent, const char *name, const QString &caption,
                               int size = 0)
{
    auto *b = named(new QPushButton(caption, parent), name);
    b->setAutoDefault(false);
    setTextSize(b, size);
    return b;
}

inline QFrame *separator(QWidget *parent, const char *name)
{
    auto *f = named(new QFrame(parent), name);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

} // namespace quintora::form
