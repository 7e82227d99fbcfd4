// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// A change the window system drops must not stay on screen. mutter as an
// X11 compositor drops one now and then on a busy machine, when it reaches
// it while it draws, and a show paints a place again only when it changes:
// a cat's old place would stay for good (RaceWindow::paintEvent). Here the
// test drops one itself. On a bare Xvfb, where what a client draws is what
// the screen shows, it paints black over what the program's last paint
// painted, between two paints; the program's next paint must put it right.
// The program's paint log tells what each paint drew and when it was sent.

#include "ScreenFixture.h"

#include <QDeadlineTimer>
#include <QRegion>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr auto kStartLimit = 30s;
constexpr auto kPaintLimit = 5s;
constexpr auto kTestLimit = 60s;
// Drops that the next paints do not cover anyway.
constexpr int kDrops = 3;

struct Paint {
    QRegion drawn;
    bool sent = false;
};

// A region as the paint log writes it: "x,y wxh", or "size=n, bounds=(…) - [(…), …]".
QRegion ParseRegion(const QString& text)
{
    static const QRegularExpression rect(QStringLiteral("(-?\\d+),(-?\\d+) (\\d+)x(\\d+)"));
    const qsizetype list = text.indexOf(QLatin1String(" - ["));
    QRegion region;
    for (const QRegularExpressionMatch& m : rect.globalMatch(list < 0 ? text : text.mid(list)))
        region += QRect(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    return region;
}

// The paints in the program's log, in order.
std::vector<Paint> Paints(const std::string& log)
{
    static const QRegularExpression drawing(QStringLiteral("Drawing QRegion\\((.*)\\) of "));
    std::vector<Paint> paints;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        const QString text = QString::fromStdString(line);
        const QRegularExpressionMatch m = drawing.match(text);
        if (m.hasMatch())
            paints.push_back({ParseRegion(m.captured(1)), false});
        else if (text.contains(QLatin1String("Flushed")) && !paints.empty())
            paints.back().sent = true;
    }
    return paints;
}

std::string Describe(const QRegion& region)
{
    std::ostringstream text;
    for (const QRect& r : region)
        text << " " << r.width() << "x" << r.height() << " at " << r.x() << "," << r.y();
    return text.str();
}

TEST(DroppedPaintTest, TheNextPaintSendsItAgain)
{
    Services services;
    ChildProcess* xvfb
        = services.start("Xvfb", {"-displayfd", "1", "-screen", "0", "800x500x24", "-nolisten", "tcp"});
    ASSERT_TRUE(xvfb);
    const std::string display = WaitForDisplayNumber(*xvfb, kStartLimit);
    ASSERT_FALSE(display.empty()) << "Xvfb did not start";
    XConnection x(display);
    ASSERT_TRUE(x.open());
    ChildProcess* zaffle = services.start(
        ProgramUnderTest(), {},
        {{"DISPLAY", display}, {"QT_QPA_PLATFORM", "xcb"}, {"QT_LOGGING_RULES", "zaffle.painting=true"}});
    ASSERT_TRUE(zaffle);
    const std::string instance = std::filesystem::path(ProgramUnderTest()).filename().string();
    unsigned long window = 0;
    ASSERT_TRUE(zaffle->waitUntil([&] { return (window = x.findWindow("Zaffle", instance)) != 0; }, kStartLimit))
        << "no window titled Zaffle\n" << services.logs();

    // Stopped once a paint after the first `after` of the log has been sent
    // and no other has begun; false when none came.
    const auto stopAfterPaint = [&](std::size_t after) {
        for (;;) {
            const bool painted = zaffle->waitUntil(
                [&] {
                    const std::vector<Paint> paints = Paints(zaffle->err());
                    return paints.size() > after && paints.back().sent;
                },
                kPaintLimit);
            if (!painted || !zaffle->pause(5s))
                return false;
            if (Paints(zaffle->err()).back().sent)
                return true;
            zaffle->resume();
        }
    };
    const auto picture = [&] { return WindowPicture{x.grab(x.geometry(window)), 1.0}; };

    int drops = 0;
    std::string faults;
    const QDeadlineTimer deadline(kTestLimit);
    while (drops < kDrops && !deadline.hasExpired()) {
        ASSERT_TRUE(stopAfterPaint(Paints(zaffle->err()).size())) << "no paint came\n" << services.logs();
        // Whole before anything is dropped (not yet, at the very start).
        faults = SceneFaults(picture());
        if (!faults.empty()) {
            zaffle->resume();
            continue;
        }
        const std::vector<Paint> paints = Paints(zaffle->err());
        const QRegion dropped = paints.back().drawn;
        for (const QRect& rect : dropped)
            x.blacken(window, rect);
        zaffle->resume();

        ASSERT_TRUE(stopAfterPaint(paints.size())) << "no paint came after the drop\n" << services.logs();
        QRegion repainted;
        const std::vector<Paint> later = Paints(zaffle->err());
        for (std::size_t i = paints.size(); i < later.size(); ++i)
            repainted += later[i].drawn;
        if (!(dropped - repainted).isEmpty()) {
            ++drops;
            const WindowPicture after = picture();
            EXPECT_EQ(SceneFaults(after), "")
                << "the paint of" << Describe(dropped) << " was dropped; the paints after it drew"
                << Describe(repainted) << "; picture: " << SavePicture(after.image, "DroppedPaint-after");
        }
        zaffle->resume();
        if (HasFailure())
            return;
    }
    EXPECT_EQ(drops, kDrops) << "the paints after a drop drew its place anyway every time, or the window "
                                "never showed whole: "
                             << faults;
}

}
