#pragma once
// The benches' raster background: a US Letter form of eight ticket frames with ruled lines and
// captions, 2550 x 3300 pixels (300 dpi).
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>

inline QImage drawnBackground()
{
    QImage img(2550, 3300, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setPen(QPen(QColor(40, 60, 120), 6));
    for (int i = 0; i < 8; ++i)
        p.drawRect(150 + (i % 2) * 1150, 200 + (i / 2) * 760, 1100, 700);
    p.setPen(QPen(QColor(160, 160, 160), 2));
    for (int y = 150; y < 3200; y += 50)
        p.drawLine(100, y, 2450, y);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(60);
    p.setFont(f);
    p.setPen(Qt::black);
    for (int i = 0; i < 8; ++i)
        p.drawText(200 + (i % 2) * 1150, 300 + (i / 2) * 760, QStringLiteral("ADMIT ONE  Row %1").arg(i + 1));
    return img;
}
