// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// Starts the built program as a native Wayland client of its own headless
// Weston, and looks at the screen as Weston's screenshooter takes it.
#include "ChildProcess.h"
#include "SceneGeometry.h"
#include "ScreenFixture.h"
#include "StartFrame.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace SceneGeometry;

// A headless Weston on a socket of its own, in a runtime folder of its own.
// --debug lets the screenshooter in.
class Weston {
public:
    Weston()
    {
        // Windows appear and go, and the desktop starts, at once: a fade
        // would tint the picture a screenshot takes.
        std::ofstream(runtime() / "weston.ini") << "[shell]\nstartup-animation=none\nanimation=none\n"
                                                   "close-animation=none\n";
        weston_ = services_.start("weston",
                                  {"--backend=headless-backend.so", "--use-pixman", std::string("--socket=") + kSocket,
                                   "--debug", "--idle-time=0", "--width=800", "--height=600"},
                                  {{"XDG_CONFIG_HOME", runtime().string()}, {"XDG_RUNTIME_DIR", runtime().string()},
                                   {"WAYLAND_DISPLAY", ""}, {"DISPLAY", ""}});
        ready_ = weston_ && weston_->waitUntil([this] { return fs::exists(runtime() / kSocket); }, 30s);
    }

    bool ready() const { return ready_; }
    bool running() const { return weston_ && weston_->running(); }
    std::string log() { return services_.logs(); }

    // A client of this compositor, and of no other display.
    void connect(ChildProcess& client) const
    {
        client.setVariable("XDG_RUNTIME_DIR", runtime().string());
        client.setVariable("WAYLAND_DISPLAY", kSocket);
        client.removeVariable("DISPLAY");
    }

    // The whole screen as it is now.
    QImage screenshot() const
    {
        const fs::path folder = runtime() / "shot";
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
    const fs::path& runtime() const { return folder_.path(); }

    TemporaryFolder folder_;
    Services services_;
    ChildProcess* weston_ = nullptr;
    bool ready_ = false;
};

// Where the window's client area lies on the screen, found by its finish
// line in the line's colour at the start.
std::optional<QPoint> ClientOrigin(const QImage& screen)
{
    const QRgb line = kLineColour.rgb();
    for (int y = 0; y + kFinishLine.height() <= screen.height(); ++y) {
        for (int x = 0; x + kFinishLine.width() <= screen.width(); ++x) {
            if (screen.pixel(x, y) != line || (x > 0 && screen.pixel(x - 1, y) == line)
                || (y > 0 && screen.pixel(x, y - 1) == line))
                continue;
            bool whole = true;
            for (int v = y; v < y + kFinishLine.height() && whole; ++v) {
                for (int u = x; u < x + kFinishLine.width() && whole; ++u)
                    whole = screen.pixel(u, v) == line;
            }
            const QPoint origin = QPoint(x, y) - kFinishLine.topLeft();
            if (whole && QRect(QPoint(0, 0), screen.size()).contains(QRect(origin, kClient)))
                return origin;
        }
    }
    return std::nullopt;
}

// Lets the program run for a while, reading what it writes meanwhile (its
// protocol log would fill the pipe and stop it).
void LetRun(ChildProcess& program, std::chrono::milliseconds time)
{
    program.waitUntil([] { return false; }, time);
}

// The window's client area in the first screenshot that shows it, within
// the limit.
std::optional<QImage> WindowOnScreen(const Weston& weston, ChildProcess& zaffle, std::chrono::seconds limit)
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

// What the program's protocol log tells of its window's pictures: how many
// it has handed to the compositor (commits of the window's surface, the one
// it made a desktop window, with a new buffer attached), and whether the
// compositor has answered the first one's frame callback, which it sends once
// it has drawn that picture.
struct Frames {
    int committed = 0;
    bool firstShown = false;
};

// The log with every object written as `wl_surface@13`: libwayland 1.23
// (Debian 13) writes `wl_surface#13` where 1.21 (Debian 12) writes `@`.
std::string WithObjectsAsAt(std::string log)
{
    for (std::size_t at = log.find('#'); at != std::string::npos; at = log.find('#', at + 1)) {
        const auto before = static_cast<unsigned char>(at > 0 ? log[at - 1] : ' ');
        const auto after = static_cast<unsigned char>(at + 1 < log.size() ? log[at + 1] : ' ');
        if ((std::isalnum(before) || before == '_') && std::isdigit(after))
            log[at] = '@';
    }
    return log;
}

Frames WindowFrames(const std::string& log)
{
    const std::string protocol = WithObjectsAsAt(log);
    const std::size_t toplevel = protocol.find(".get_xdg_surface(new id xdg_surface@");
    const std::size_t named = protocol.find("wl_surface@", toplevel);
    const std::size_t end = protocol.find(')', named);
    if (toplevel == std::string::npos || named == std::string::npos || end == std::string::npos)
        return {};
    const std::string surface = protocol.substr(named, end - named);
    const std::string callbackRequest = "-> " + surface + ".frame(new id ";
    const std::string attach = "-> " + surface + ".attach(wl_buffer@";
    const std::string commit = "-> " + surface + ".commit()";
    Frames frames;
    std::string callback;
    std::string firstDone;
    bool attached = false;
    std::istringstream lines(protocol);
    for (std::string line; std::getline(lines, line);) {
        if (const std::size_t at = line.find(callbackRequest); at != std::string::npos) {
            const std::size_t id = at + callbackRequest.size();
            callback = line.substr(id, line.find(')', id) - id);
        } else if (line.find(attach) != std::string::npos) {
            attached = true;
        } else if (line.find(commit) != std::string::npos) {
            if (attached && ++frames.committed == 1 && !callback.empty())
                firstDone = " " + callback + ".done(";
            attached = false;
            callback.clear();
        } else if (!firstDone.empty() && line.find(firstDone) != std::string::npos) {
            frames.firstShown = true;
        }
    }
    return frames;
}

// The program runs on a clock five hundred times slower than the real one.
// The first race tick then comes many real seconds after the window is
// exposed, not within one interval: long enough for a sanitizer build on a
// busy machine, whose first frame alone took seconds to reach the screen.
const std::vector<std::pair<std::string, std::string>> kSlowClock = FastClock(0.002);
// How long, in real time, the show may take to move on from its first frame.
constexpr auto kMoveLimit = 90s;

void RunOnTheSlowClock(ChildProcess& program)
{
    for (const auto& [name, value] : kSlowClock)
        program.setVariable(name.c_str(), value);
}

std::unique_ptr<ChildProcess> StartZaffle(const Weston& weston)
{
    auto zaffle = std::make_unique<ChildProcess>(ProgramUnderTest());
    weston.connect(*zaffle);
    RunOnTheSlowClock(*zaffle);
    zaffle->setVariable("QT_QPA_PLATFORM", "wayland");
    // libwayland's own log of what the program asks of the compositor.
    zaffle->setVariable("WAYLAND_DEBUG", "client");
    return zaffle->start() ? std::move(zaffle) : nullptr;
}

// Whether the program starts at all under the slowed clock. In the sanitizer
// build on Debian 13 it does not: AddressSanitizer's runtime, preloaded
// before libfaketime (0.9.10 of 2024), and libfaketime hang together before
// main, as the program's --version shows. Another failure (a preload not
// found) is no hang, and fails the test as it should.
bool StartsUnderTheSlowedClock()
{
    ChildProcess probe(ProgramUnderTest(), {"--version"});
    RunOnTheSlowClock(probe);
    return probe.run(10s);
}

// The program is stopped as soon as its log shows that the compositor has
// drawn the first frame, and the screen is taken while it stands still.
// (Stopping it at the commit itself would often be too early: libwayland logs
// a request before the program sends it.) On the slowed clock the next frame
// waits seconds for the first race tick, while the stop follows the log line
// within milliseconds; a stop that still came after a second commit is
// reported, not retried, as it means the clock was not slowed.
std::optional<QImage> FirstFrameAlone(const Weston& weston, ChildProcess& zaffle)
{
    if (!zaffle.waitUntil([&zaffle] { return WindowFrames(zaffle.err()).firstShown; }, 30s)) {
        const std::string& log = zaffle.err();
        ADD_FAILURE() << "the program's window never reached the screen; its log ends:\n"
                      << log.substr(log.size() - std::min<std::size_t>(log.size(), 4000));
        return std::nullopt;
    }
    if (!zaffle.pause(10s)) {
        ADD_FAILURE() << "the program did not stop";
        return std::nullopt;
    }
    // Reads what it wrote up to the stop.
    LetRun(zaffle, 100ms);
    const int committed = WindowFrames(zaffle.err()).committed;
    if (committed != 1) {
        ADD_FAILURE() << committed << " frames were committed before the program stopped, not the first alone";
        return std::nullopt;
    }
    return WindowOnScreen(weston, zaffle, 30s);
}

// Where cat 1 to 4 is drawn in the picture, -1 where no one cat is.
int LeftOfCat(const QImage& client, std::size_t lane)
{
    const std::vector<CatOnScreen> found = CatsInLanes({client, 1})[lane];
    return found.size() == 1 ? found.front().left : -1;
}

// The start frame, the first the compositor shows and alone on the screen.
std::optional<QImage> CatchStartFrame(const Weston& weston, std::unique_ptr<ChildProcess>& zaffle)
{
    zaffle = StartZaffle(weston);
    if (!zaffle) {
        ADD_FAILURE() << "the program did not start";
        return std::nullopt;
    }
    const std::optional<QImage> first = FirstFrameAlone(weston, *zaffle);
    if (!first)
        return std::nullopt;
    const QImage start = StartFrame();
    EXPECT_EQ(PixelsDiffering(*first, start).pixels, 0) << "the first frame is not the start of the race";
    for (std::size_t lane = 0; lane < kLaneTops.size(); ++lane) {
        const QRect cat(QPoint(kStartLeft, kLaneTops[lane]), QSize(kSpriteSize, kSpriteSize));
        EXPECT_TRUE(first->copy(cat) == start.copy(cat))
            << "cat " << lane + 1 << " is not sitting at the start; it is drawn at x " << LeftOfCat(*first, lane);
    }
    return first;
}

TEST(WaylandTest, RunsOnHeadlessWestonAndShowsTheStartFirst)
{
    if (!StartsUnderTheSlowedClock())
        GTEST_SKIP() << "not run here: the program hangs before main with its clock's libraries preloaded "
                        "(AddressSanitizer and libfaketime together), so there is no slowed clock to catch its "
                        "first frame alone with";
    Weston weston;
    ASSERT_TRUE(weston.ready()) << "Weston did not start:\n" << weston.log();

    std::unique_ptr<ChildProcess> zaffle;
    const std::optional<QImage> first = CatchStartFrame(weston, zaffle);
    ASSERT_TRUE(first.has_value());

    // It keeps running, and the race moves on: a later frame differs. (The
    // limit is only for a show that never moves; the slowed clock and a loaded
    // machine may take their time.)
    ASSERT_TRUE(zaffle->resume());
    std::optional<QImage> later;
    const auto deadline = std::chrono::steady_clock::now() + kMoveLimit;
    do {
        LetRun(*zaffle, 100ms);
        later = WindowOnScreen(weston, *zaffle, 30s);
    } while (later && *later == *first && std::chrono::steady_clock::now() < deadline);
    ASSERT_TRUE(zaffle->running()) << "the program ended, "
                                   << (zaffle->exited() ? "status " + std::to_string(zaffle->exitCode())
                                                        : "signal " + std::to_string(zaffle->signal()))
                                   << ":\n" << zaffle->err();
    ASSERT_TRUE(later.has_value()) << "the window is gone";
    // Some later frame: each cat in its lane, the line, and white elsewhere.
    EXPECT_EQ(SceneFaults({*later, 1}), "");
    EXPECT_NE(*later, *first) << "nothing moved in " << kMoveLimit.count() << " s";

    const std::string& protocol = zaffle->err();
    const std::string size = std::to_string(kClient.width()) + ", " + std::to_string(kClient.height());
    for (const std::string& request : {std::string("set_app_id(\"" ZAFFLE_APP_ID "\")"), std::string("set_title(\"Zaffle\")"),
                                       "set_min_size(" + size + ")", "set_max_size(" + size + ")"})
        EXPECT_NE(protocol.find(request), std::string::npos) << "no " << request;

    EXPECT_TRUE(zaffle->terminate(30s));
    EXPECT_TRUE(weston.running()) << "Weston ended while the program ran:\n" << weston.log();
}

}  // namespace
