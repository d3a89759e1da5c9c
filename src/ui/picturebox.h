#pragma once
#include <QSizeF>
#include <QString>
#include <QWidget>

namespace quintora {

// A named picture drawn at its size in points from its top-left corner (shrunk to fit a smaller
// box). With setFollowsAppearance, pictures grabbed from our own windows show their dark variant in
// the dark appearance; icons and illustrations stay the same.
// Given a second picture, it shows that one while the pointer is over it; clicks do nothing.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    PictureBox(const QString &picture, QWidget *parent, const QString &pointerOver = {});
    void setFollowsAppearance(bool follows) { followsAppearance = follows; }
    // The picture resource shown now.
    QString resource() const;
    QString pictureName() const { return name; }
    // The size the picture is drawn at, in points; empty when there is no such picture.
    QSizeF drawnSize() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QString name;
    QString normalName;
    QString overName;
    bool followsAppearance = false;
};

} // namespace quintora
