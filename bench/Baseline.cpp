// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// The toolkit's floor: the smallest Qt window that moves one cat's picture
// at the race's pace and repaints only where it was and where it is, under
// one line of text, so that it pays for the font machinery as Zaffle does.
// Nothing else: Qt's defaults throughout, so it is the yardstick Zaffle is
// held to. It links nothing of Zaffle's: its sizes, places and interval copy
// the scene's (scene/Form1.h) by hand.
// A QRasterWindow, the plainest window Qt GUI paints with a QPainter, as
// Zaffle's own window is a plain window: no widgets on either side.
#include "assets/frame0.xpm"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QRasterWindow>
#include <QTimer>

class MovingPicture : public QRasterWindow {
public:
    MovingPicture() : picture_(frame0_xpm)
    {
        const QSize size(632, 375);
        resize(size);
        setMinimumSize(size);
        setMaximumSize(size);
        connect(&timer_, &QTimer::timeout, this, &MovingPicture::step);
        timer_.start(50);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        if (event->region().intersects(kTextBox))
            painter.drawText(kTextBox, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("The toolkit's floor"));
        painter.drawPixmap(at_, picture_);
    }

private:
    void step()
    {
        update(QRect(at_, picture_.size()));
        at_.setX(8 + (at_.x() + 10 - 8) % 560);
        update(QRect(at_, picture_.size()));
    }

    static constexpr QRect kTextBox{48, 8, 553, 30};
    QPixmap picture_;
    QTimer timer_;
    QPoint at_{8, 72};
};

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    MovingPicture window;
    window.show();
    return app.exec();
}
