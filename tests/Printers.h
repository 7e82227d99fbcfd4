// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#pragma once

// How the tests print what they compare: a colour, a rectangle or a part of
// the scene as numbers a person reads, never as the bytes GoogleTest shows
// of a type it does not know. The Qt types join in tests that use Qt.
#include "phases/TimerChange.h"
#include "scene/Form1.h"
#include "scene/SceneRects.h"

#include <gtest/gtest.h>

#include <ostream>

inline std::ostream& operator<<(std::ostream& os, const Rgb& colour)
{
    return os << "RGB(" << int(colour.red) << ", " << int(colour.green) << ", " << int(colour.blue) << ")";
}

// Its top left corner and its size.
inline std::ostream& operator<<(std::ostream& os, const PixelRect& rect)
{
    return os << "(" << rect.left << ", " << rect.top << ") " << rect.width << " x " << rect.height;
}

inline std::ostream& operator<<(std::ostream& os, const CatPicture& cat)
{
    return os << "{Left " << testing::PrintToString(cat.Left) << ", top " << cat.top << ", frame " << cat.frame << "}";
}

inline std::ostream& operator<<(std::ostream& os, const FinishLine& line)
{
    return os << "{x " << line.x << ", top " << line.top << ", bottom " << line.bottom << ", width " << line.width
              << ", " << line.colour << "}";
}

inline std::ostream& operator<<(std::ostream& os, const MessageLabel& label)
{
    os << "{" << MessageLabelRect(label) << ", \"" << label.text << "\", " << label.pointSize << " pt, ";
    if (label.colour)
        os << *label.colour;
    else
        os << "the desktop's colour";
    return os << (label.visible ? ", shown}" : ", hidden}");
}

inline std::ostream& operator<<(std::ostream& os, const SceneTimer& timer)
{
    return os << "{" << (timer.enabled ? "enabled" : "disabled") << ", " << timer.interval << " ms}";
}

inline std::ostream& operator<<(std::ostream& os, const RunningTimer& timer)
{
    return os << "{" << (timer.active ? "running" : "stopped") << ", " << timer.interval << " ms}";
}

inline std::ostream& operator<<(std::ostream& os, TimerChange change)
{
    switch (change) {
    case TimerChange::Keep:
        return os << "Keep";
    case TimerChange::Stop:
        return os << "Stop";
    case TimerChange::Start:
        return os << "Start";
    case TimerChange::Restart:
        return os << "Restart";
    }
    return os << "TimerChange(" << static_cast<int>(change) << ")";
}

#ifdef QT_GUI_LIB
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>

inline std::ostream& operator<<(std::ostream& os, const QPoint& point)
{
    return os << "(" << point.x() << ", " << point.y() << ")";
}

inline std::ostream& operator<<(std::ostream& os, const QSize& size)
{
    return os << size.width() << " x " << size.height();
}

// Its top left corner and its size, as PixelRect prints.
inline std::ostream& operator<<(std::ostream& os, const QRect& rect)
{
    return os << rect.topLeft() << " " << rect.size();
}

inline std::ostream& operator<<(std::ostream& os, const QColor& colour)
{
    if (!colour.isValid())
        return os << "no colour";
    os << "RGB(" << colour.red() << ", " << colour.green() << ", " << colour.blue();
    return colour.alpha() == 255 ? os << ")" : os << ", alpha " << colour.alpha() << ")";
}

// Its rectangles. A QRegion is a range of QRects, which GoogleTest would
// print as one; PrintTo comes before that.
inline void PrintTo(const QRegion& region, std::ostream* os)
{
    *os << "{";
    const char* separator = "";
    for (const QRect& rect : region) {
        *os << separator << rect;
        separator = ", ";
    }
    *os << "}";
}

inline std::ostream& operator<<(std::ostream& os, const QRegion& region)
{
    PrintTo(region, &os);
    return os;
}
#endif
