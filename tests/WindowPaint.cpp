// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "WindowPaint.h"

#include "app/MessageColour.h"
#include "app/RaceWindow.h"
#include "app/ScenePainter.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QPalette>
#include <QRegion>

QImage FreshPaint(const RaceWindow& window)
{
    QImage image;
    PaintScene(image, window.form(), MessageStartColour(QGuiApplication::palette()), window.devicePixelRatio());
    return image;
}

QImage Shown(RaceWindow& window)
{
    QBackingStore& store = window.backingStore();
    // An empty region opens the backing store's paint device without asking for any area to be
    // repainted, so the pixels read are the ones it already holds.
    store.beginPaint(QRegion());
    const auto* device = dynamic_cast<const QImage*>(store.paintDevice());
    // Converting to RGB32 sets every alpha to opaque, so a platform format with an alpha channel
    // does not change what a comparison sees.
    const QImage shown = device ? device->copy().convertToFormat(QImage::Format_RGB32) : QImage();
    // endPaint runs on both paths, so each beginPaint is closed even when no image was found.
    store.endPaint();
    return shown;
}
