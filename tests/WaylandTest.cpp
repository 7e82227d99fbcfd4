// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// Starts the built program as a native Wayland client of its own headless
// Weston, and looks at the screen as Weston's screenshooter takes it.
#include "ChildProcess.h"
#include "app/SpriteXpm.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kGreen = qRgb(0, 192, 0);
const QSize kClient(632, 375);
constexpr std::array kLaneTops{72, 152, 232, 312};

// A headless Weston on a socket of its own, in a runtime folder of its own,
// gone with everything in it when the test ends. --debug lets the
// screenshooter in.
class Weston {
public:
    Weston()
    {
        char pattern[] = "/tmp/zaffle-wayland-XXXXXX";
        if (!mkdtemp(pattern))
            return;
        runtime_ = pattern;
        weston_.setVariable("XDG_RUNTIME_DIR", runtime_.string());
        weston_.removeVariable("WAYLAND_DISPLAY");
        weston_.removeVariable("DISPLAY");
        if (weston_.start())
            ready_ = weston_.waitUntil([this] { return fs::exists(runtime_ / kSocket); }, 30s);
    }
    ~Weston()
    {
        weston_.terminate(10s);
        if (!runtime_.empty())
            fs::remove_all(runtime_);
    }

    bool ready() const { return ready_; }
    bool running() const { return weston_.running(); }
    std::string log() { return weston_.err(); }

    // A client of this compositor, and of no other display.
    void connect(ChildProcess& client) const
    {
        client.setVariable("XDG_RUNTIME_DIR", runtime_.string());
        client.setVariable("WAYLAND_DISPLAY", kSocket);
        client.removeVariable("DISPLAY");
    }

    // The whole screen as it is now.
    QImage screenshot() const
    {
        const fs::path folder = runtime_ / "shot";
        fs::remove_all(folder);
        fs::create_directory(folder);
        ChildProcess shooter("weston-screenshooter");
        connect(shooter);
        shooter.setWorkingFolder(folder);
        if (!shooter.run(30s) || shooter.exitCode() != 0)
            return {};
        // It names the file after the time it was taken.
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            return QImage(QString::fromStdString(entry.path().string()));
        return {};
    }

private:
    static constexpr const char* kSocket = "zaffle-test";
    fs::path runtime_;
    ChildProcess weston_{"weston", {"--backend=headless-backend.so", "--use-pixman", "--socket=zaffle-test",
                                    "--debug", "--idle-time=0", "--width=800", "--height=600"}};
    bool ready_ = false;
};

// Where the window's client area lies on the screen, found by its 8 px wide
// green line from (540, 16) to (548, 368).
std::optional<QPoint> ClientOrigin(const QImage& screen)
{
    for (int y = 0; y + 352 <= screen.height(); ++y) {
        for (int x = 0; x + 8 <= screen.width(); ++x) {
            if (screen.pixel(x, y) != kGreen || (x > 0 && screen.pixel(x - 1, y) == kGreen)
                || (y > 0 && screen.pixel(x, y - 1) == kGreen))
                continue;
            bool line = true;
            for (int v = y; v < y + 352 && line; ++v) {
                for (int u = x; u < x + 8 && line; ++u)
                    line = screen.pixel(u, v) == kGreen;
            }
            const QPoint origin(x - 540, y - 16);
            if (line && QRect(QPoint(0, 0), screen.size()).contains(QRect(origin, kClient)))
                return origin;
        }
    }
    return std::nullopt;
}

bool SpriteAt(const QImage& client, QPoint at, const QImage& sprite)
{
    for (int y = 0; y < kSpriteSize; ++y) {
        for (int x = 0; x < kSpriteSize; ++x) {
            if (client.pixel(at.x() + x, at.y() + y) != sprite.pixel(x, y))
                return false;
        }
    }
    return true;
}

// The leftmost place in the lane, before the line, where one of the nine
// frames is drawn exactly.
std::optional<int> CatInLane(const QImage& client, int top)
{
    std::array<QImage, 9> sprites;
    for (SpriteFrame frame = 0; frame < 9; ++frame)
        sprites[frame] = QImage(SpriteXpm(frame)).convertToFormat(QImage::Format_RGB32);
    for (int x = 0; x + kSpriteSize <= 540; ++x) {
        for (const QImage& sprite : sprites) {
            if (SpriteAt(client, QPoint(x, top), sprite))
                return x;
        }
    }
    return std::nullopt;
}

// White everywhere but the lanes and the line: the empty message is not seen.
int NonWhiteOutsideLanes(const QImage& client)
{
    int wrong = 0;
    for (int y = 0; y < client.height(); ++y) {
        bool inLane = false;
        for (const int top : kLaneTops)
            inLane = inLane || (y >= top && y < top + kSpriteSize);
        for (int x = 0; x < client.width() && !inLane; ++x) {
            const bool onLine = x >= 540 && x < 548 && y >= 16 && y < 368;
            wrong += !onLine && client.pixel(x, y) != kWhite ? 1 : 0;
        }
    }
    return wrong;
}

// Lets the program run for a while, reading what it writes meanwhile (its
// protocol log would fill the pipe and stop it).
void LetRun(ChildProcess& program, std::chrono::milliseconds time)
{
    program.waitUntil([] { return false; }, time);
}

// The window's client area in the first screenshot that shows it, within
// the limit.
std::optional<QImage> FirstFrame(const Weston& weston, ChildProcess& zaffle, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (zaffle.running() && std::chrono::steady_clock::now() < deadline) {
        const QImage screen = weston.screenshot().convertToFormat(QImage::Format_RGB32);
        if (const std::optional<QPoint> origin = ClientOrigin(screen))
            return screen.copy(QRect(*origin, kClient));
        LetRun(zaffle, 50ms);
    }
    return std::nullopt;
}

void ExpectTheScene(const QImage& client)
{
    EXPECT_EQ(NonWhiteOutsideLanes(client), 0);
    for (std::size_t lane = 0; lane < kLaneTops.size(); ++lane)
        EXPECT_TRUE(CatInLane(client, kLaneTops[lane]).has_value()) << "no cat in lane " << lane + 1;
}

TEST(WaylandTest, RunsOnHeadlessWestonAndDrawsTheShow)
{
    Weston weston;
    ASSERT_TRUE(weston.ready()) << "Weston did not start:\n" << weston.log();

    ChildProcess zaffle(ZAFFLE_PROGRAM);
    weston.connect(zaffle);
    zaffle.setVariable("QT_QPA_PLATFORM", "wayland");
    // libwayland's own log of what the program asks of the compositor.
    zaffle.setVariable("WAYLAND_DEBUG", "client");
    ASSERT_TRUE(zaffle.start());

    const std::optional<QImage> first = FirstFrame(weston, zaffle, 30s);
    ASSERT_TRUE(first.has_value()) << "no window with the green line on the screen\n" << zaffle.err();
    // The screenshot comes a few ticks into the race, so some cats may have
    // moved: each is checked in its lane, drawn exactly as one of its frames.
    ASSERT_NO_FATAL_FAILURE(ExpectTheScene(*first));

    // It keeps running, and the race moves on.
    LetRun(zaffle, 1s);
    ASSERT_TRUE(zaffle.running()) << zaffle.err();
    const std::optional<QImage> later = FirstFrame(weston, zaffle, 30s);
    ASSERT_TRUE(later.has_value()) << "the window is gone";
    EXPECT_NE(*later, *first) << "nothing moved in a second";

    const std::string& protocol = zaffle.err();
    for (const char* request : {"set_app_id(\"" ZAFFLE_APP_ID "\")", "set_title(\"Zaffle\")",
                                "set_min_size(632, 375)", "set_max_size(632, 375)"})
        EXPECT_NE(protocol.find(request), std::string::npos) << "no " << request;

    EXPECT_TRUE(zaffle.terminate(30s));
    EXPECT_TRUE(weston.running()) << "Weston ended while the program ran:\n" << weston.log();
}

}  // namespace
