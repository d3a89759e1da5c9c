#pragma once
// The form's text sizes: the windows' forms give sizes in points, the program draws them in
// pixels scaled to its wider fonts. The application font and every form's builders use this.

#include <QFont>
#include <QWidget>
#include <QtGlobal>

namespace quintora::form {

// One point of the form is one device-independent pixel. The form's sizes were chosen for a
// narrower system font of 13 points; our fonts run wider, so every size is scaled to 12/13 to keep
// the texts inside the form's boxes.
constexpr int formSystemTextSize = 13;

inline int pixelSizeFor(int formSize)
{
    return qRound((formSize > 0 ? formSize : formSystemTextSize) * 12.0 / formSystemTextSize);
}

inline void setTextSize(QWidget *w, int size)
{
    QFont f = w->font();
    f.setPixelSize(pixelSizeFor(size));
    w->setFont(f);
}

} // namespace quintora::form
