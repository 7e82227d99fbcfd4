// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// The built program made full screen by real window managers, each on its
// own Xvfb: kwin_x11, openbox and mutter as X11 window managers (mutter up to
// GNOME 49; MutterWaylandTest takes it on Wayland), and KWin as a Wayland
// compositor drawing into a window of its Xvfb. Whatever size a
// window manager forces, the whole window must show: the scene in its place
// at the top left, white around it, nothing black, nothing stale.

#include "ScreenFixture.h"
#include "scene/Form1.h"

#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const QSize kScreen(1280, 800);
constexpr auto kStartLimit = 30s;
constexpr auto kFullScreenLimit = 5s;
constexpr auto kPictureLimit = 3s;

enum class Manager { KWinX11, Openbox, Mutter, KWinWayland };

struct Row {
    const char* name;
    Manager manager;
    // Whether it must grant full screen to a window of fixed size, as KWin
    // and openbox do once the window lifts its limits; mutter keeps its
    // size, and the window must then stay whole as it was.
    bool grantsFullScreen;
};

std::ostream& operator<<(std::ostream& out, const Row& row)
{
    return out << row.name;
}

// A KWin script: what a user's window rule or the keyboard shortcut does.
// KWin 6 calls the list windowList(), KWin 5 clientList().
constexpr const char* kFullScreenScript = R"(const windows = workspace.windowList ? workspace.windowList() : workspace.clientList();
for (const window of windows) {
    if (window.caption == "Zaffle")
        window.fullScreen = true;
}
)";

class FullScreenTest : public testing::TestWithParam<Row> {
protected:
    using Environment = std::vector<std::pair<std::string, std::string>>;

    bool note(const std::string& why)
    {
        failure_ = why + "\n" + services_.logs();
        return false;
    }

    // Runs a client to its end with the session's environment.
    bool runClient(const std::string& program, const std::vector<std::string>& arguments)
    {
        ChildProcess client(program, arguments);
        for (const auto& [name, value] : session_)
            client.setVariable(name.c_str(), value);
        const bool ran = client.run(20s) && client.exitCode() == 0;
        if (!ran)
            clientErrors_ += program + ": " + client.out() + client.err() + "\n";
        return ran;
    }

    // Xvfb, a session bus and a runtime folder of the test's own.
    bool startSession()
    {
        ChildProcess* xvfb = services_.start("Xvfb", {"-displayfd", "1", "-screen", "0",
                                                      std::to_string(kScreen.width()) + "x"
                                                          + std::to_string(kScreen.height()) + "x24",
                                                      "-nolisten", "tcp"});
        if (!xvfb || (display_ = WaitForDisplayNumber(*xvfb, kStartLimit)).empty())
            return note("Xvfb did not start");
        x_ = std::make_unique<XConnection>(display_);
        if (!x_->open())
            return note("no connection to Xvfb");
        const fs::path runtime = folder_.path() / "runtime";
        fs::create_directory(runtime);
        fs::permissions(runtime, fs::perms::owner_all);
        session_ = {{"DISPLAY", display_}, {"XDG_RUNTIME_DIR", runtime.string()}, {"WAYLAND_DISPLAY", ""},
                    {"XDG_CONFIG_HOME", (folder_.path() / "config").string()}};
        ChildProcess* bus = services_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"}, session_);
        if (!bus || !bus->waitUntil([bus] { return bus->out().find('\n') != std::string::npos; }, kStartLimit))
            return note("no session bus");
        session_.emplace_back("DBUS_SESSION_BUS_ADDRESS", bus->out().substr(0, bus->out().find('\n')));
        return true;
    }

    // KWin's shortcut service (kglobalaccel5 beside KWin 5, kglobalacceld
    // beside KWin 6), up once it owns its name on the session bus.
    bool startShortcutService()
    {
        ChildProcess* service = services_.start(ZAFFLE_KGLOBALACCEL, {}, session_);
        const auto owned = [this] {
            ChildProcess ask("dbus-send", {"--session", "--print-reply", "--dest=org.freedesktop.DBus", "/",
                                           "org.freedesktop.DBus.NameHasOwner", "string:org.kde.kglobalaccel"});
            for (const auto& [name, value] : session_)
                ask.setVariable(name.c_str(), value);
            return ask.run(5s) && ask.out().find("boolean true") != std::string::npos;
        };
        if (!service || !WaitFor([&] { return !service->running() || owned(); }, kStartLimit) || !service->running())
            return note(std::string(ZAFFLE_KGLOBALACCEL) + " did not start");
        return true;
    }

    bool startX11Manager(Manager manager)
    {
        switch (manager) {
        case Manager::KWinX11:
            // Without the shortcut service kwin waits 20 s for it.
            if (!startShortcutService())
                return false;
            if (!services_.start("kwin_x11", {"--replace"}, session_))
                return note("kwin_x11 did not start");
            break;
        case Manager::Openbox: {
            // Openbox runs its start-up command once it manages windows.
            const fs::path ready = folder_.path() / "openbox-ready";
            if (!services_.start("openbox", {"--sm-disable", "--startup", "touch " + ready.string()}, session_)
                || !WaitFor([&ready] { return fs::exists(ready); }, kStartLimit))
                return note("openbox did not start");
            break;
        }
        case Manager::Mutter:
            if (!services_.start("mutter", {"--x11", "--replace", "--sm-disable"}, session_))
                return note("mutter did not start");
            break;
        case Manager::KWinWayland:
            return false;
        }
        if (!WaitFor([this] { return x_->windowManagerRuns(); }, kStartLimit))
            return note("no window manager");
        // KWin and mutter name themselves before they composite; the stale
        // frame KWin showed is its compositor's.
        if (manager != Manager::Openbox && !WaitFor([this] { return x_->compositorRuns(); }, kStartLimit))
            return note("no compositor");
        return true;
    }

    // The program as an X11 client, its window found and framed.
    bool startProgramOnX11()
    {
        Environment environment = session_;
        environment.emplace_back("QT_QPA_PLATFORM", "xcb");
        zaffle_ = services_.start(ProgramUnderTest(), {}, environment);
        if (!zaffle_)
            return note("the program did not start");
        // Framed: the window manager has taken it in and placed it.
        if (!zaffle_->waitUntil(
                [this] {
                    window_ = x_->findWindow("Zaffle", std::filesystem::path(ProgramUnderTest()).filename().string());
                    return window_ != 0 && x_->geometry(window_).topLeft() != QPoint(0, 0);
                },
                kStartLimit))
            return note("no framed window titled Zaffle");
        // Seen in its frame first, as a user sees it before making it full
        // screen: only then has a compositor a frame of it to leave stale.
        std::string faults;
        if (!WaitFor(
                [&] {
                    faults = SceneFaults({picture(Manager::Openbox), 1.0});
                    return faults.empty();
                },
                kStartLimit))
            return note("the window never showed whole in its frame: " + faults);
        return true;
    }

    // KWin as a Wayland compositor, its output a window of the Xvfb, and the
    // program as its native client.
    bool startKWinWayland()
    {
        // A copy without the file capability the installed binary has: the
        // kernel refuses to run that in a container without the capability.
        const fs::path kwin = folder_.path() / "kwin_wayland";
        std::error_code error;
        fs::copy_file("/usr/bin/kwin_wayland", kwin, error);
        if (error)
            return note("cannot copy kwin_wayland: " + error.message());
        const std::string socket = "zaffle-kwin";
        Environment environment = session_;
        environment.emplace_back("KWIN_COMPOSE", "Q");  // draws with QPainter: no GPU here
        if (!services_.start(kwin.string(), {"--x11-display", display_, "--width", std::to_string(kScreen.width()),
                                             "--height", std::to_string(kScreen.height()), "--socket", socket},
                             environment))
            return note("kwin_wayland did not start");
        const fs::path runtime = folder_.path() / "runtime";
        if (!WaitFor([&] { return fs::exists(runtime / socket); }, kStartLimit))
            return note("kwin_wayland made no socket");
        environment = session_;
        environment.emplace_back("QT_QPA_PLATFORM", "wayland");
        environment.emplace_back("WAYLAND_DISPLAY", socket);
        environment.emplace_back("DISPLAY", "");
        zaffle_ = services_.start(ProgramUnderTest(), {}, environment);
        if (!zaffle_)
            return note("the program did not start");
        // Shown: the scene's cats sit on KWin's output.
        if (!WaitFor([this] { return SceneShows(); }, kStartLimit))
            return note("the window never showed on KWin's output: "
                        + SavePicture(x_->grab(output()), "KWinWayland-start"));
        return true;
    }

    // KWin's output: a window that fills the Xvfb's screen, the only one.
    QRect output() { return QRect(QPoint(), x_->rootSize()); }

    // Somewhere on KWin's output, framed: the finish line's green, all of it.
    bool SceneShows()
    {
        const QImage screen = x_->grab(output());
        const Form1 scene([] { return 0.0f; });
        const QRgb green = qRgb(scene.Finish.colour.red, scene.Finish.colour.green, scene.Finish.colour.blue);
        int lit = 0;
        for (int y = 0; y < screen.height(); ++y) {
            for (int x = 0; x < screen.width(); ++x)
                lit += screen.pixel(x, y) == green ? 1 : 0;
        }
        return lit >= scene.Finish.width * (scene.Finish.bottom - scene.Finish.top);
    }

    bool setFullScreen(Manager manager, bool on)
    {
        if (manager != Manager::KWinWayland)
            return runClient("wmctrl", {"-ir", std::to_string(window_), "-b", on ? "add,fullscreen" : "remove,fullscreen"});
        const fs::path script = folder_.path() / "fullscreen.js";
        std::ofstream(script) << kFullScreenScript;
        return runClient("dbus-send", {"--session", "--print-reply", "--dest=org.kde.KWin", "/Scripting",
                                       "org.kde.kwin.Scripting.loadScript", "string:" + script.string(),
                                       "string:zaffle-fullscreen"})
            && runClient("dbus-send", {"--session", "--print-reply", "--dest=org.kde.KWin", "/Scripting",
                                       "org.kde.kwin.Scripting.start"});
    }

    // The picture holds the scene whole, white around it, within the limit
    // of the program's own time. Each picture stops the program, and on a
    // busy machine a picture of the whole screen takes about as long as the
    // limit: counted on the clock, the program's first paint at its new size
    // would still be on its way to the screen when the time was up.
    void expectWhole(Manager manager, const std::string& name)
    {
        WindowPicture shown{QImage(), 1.0};
        std::string faults;
        const auto start = std::chrono::steady_clock::now();
        const auto stoppedBefore = stopped_;
        const auto running = [&] { return std::chrono::steady_clock::now() - start - (stopped_ - stoppedBefore); };
        bool whole = false;
        while (true) {
            shown.image = picture(manager);
            faults = SceneFaults(shown);
            whole = faults.empty();
            if (whole || running() > kPictureLimit)
                break;
            QThread::msleep(20);
        }
        EXPECT_TRUE(whole) << "on screen: " << faults << "picture: " << SavePicture(shown.image, name);
    }

    // The window's area on the Xvfb: on KWin Wayland, made full screen, it
    // is all of KWin's output.
    QRect windowArea(Manager manager)
    {
        return manager == Manager::KWinWayland ? output() : x_->geometry(window_);
    }

    // Whether the window fills the screen. A Wayland window's place is
    // KWin's secret: full screen, its scene starts at the output's corner.
    bool fillsTheScreen(Manager manager)
    {
        if (manager != Manager::KWinWayland)
            return windowArea(manager) == QRect(QPoint(), kScreen);
        const WindowPicture shown{x_->grab(output()), 1.0};
        const std::vector<std::vector<CatOnScreen>> lanes = CatsInLanes(shown);
        return std::all_of(lanes.begin(), lanes.end(), [](const auto& lane) { return !lane.empty(); });
    }

    // The window's picture; any X11 manager's (not KWin Wayland's) for the
    // window itself.
    QImage picture(Manager manager)
    {
        // Stopped, so that no paint is caught half sent; the compositor
        // has a moment to show what it was sent.
        const auto stop = std::chrono::steady_clock::now();
        const bool paused = zaffle_->pause(5s);
        x_->grab(QRect(0, 0, 1, 1));
        QThread::msleep(manager == Manager::KWinWayland ? 100 : 10);
        const QImage image = x_->grab(windowArea(manager));
        if (paused)
            zaffle_->resume();
        stopped_ += std::chrono::steady_clock::now() - stop;
        return image;
    }

    TemporaryFolder folder_;
    Services services_;
    std::unique_ptr<XConnection> x_;
    std::string display_;
    Environment session_;
    ChildProcess* zaffle_ = nullptr;
    unsigned long window_ = 0;
    // How long pictures have kept the program stopped.
    std::chrono::steady_clock::duration stopped_{};
    std::string failure_;
    std::string clientErrors_;
};

TEST_P(FullScreenTest, ShowsTheWholeWindow)
{
    const Row& row = GetParam();
    if (row.manager == Manager::Mutter) {
        ChildProcess help("mutter", {"--help"});
        ASSERT_TRUE(help.run(20s)) << "mutter --help did not end";
        if (help.out().find("--x11") == std::string::npos)
            GTEST_SKIP() << "this mutter is a Wayland compositor only (GNOME 50 on), no X11 window manager";
    }
    ASSERT_TRUE(startSession()) << failure_;
    if (row.manager == Manager::KWinWayland) {
        ASSERT_TRUE(startKWinWayland()) << failure_;
    } else {
        ASSERT_TRUE(startX11Manager(row.manager)) << failure_;
        ASSERT_TRUE(startProgramOnX11()) << failure_;
    }
    const QRect before = windowArea(row.manager);
    // Under kwin_x11 a stale frame shows on most tries, not on every one:
    // in and out of full screen three times. The others go in once. (A
    // Wayland window's place out of full screen is KWin's to know.)
    const int tries = row.manager == Manager::KWinX11 ? 3 : 1;
    for (int round = 1; round <= tries && !HasFailure(); ++round) {
        const std::string name = std::string(row.name) + "-" + std::to_string(round);
        ASSERT_TRUE(setFullScreen(row.manager, true)) << clientErrors_;
        // A refusal is silent: those that refuse get a shorter wait.
        const bool full
            = WaitFor([&] { return fillsTheScreen(row.manager); }, row.grantsFullScreen ? kFullScreenLimit : 2s);
        const QRect after = windowArea(row.manager);
        if (row.grantsFullScreen) {
            if (row.manager == Manager::KWinWayland)
                EXPECT_TRUE(full) << "the scene does not start at the corner of KWin's output";
            else
                EXPECT_TRUE(full) << "the window is " << after.width() << "x" << after.height() << " at "
                                  << after.x() << "," << after.y() << ", not the whole screen";
        } else {
            EXPECT_EQ(after.size(), before.size()) << "refused full screen, yet resized";
        }
        expectWhole(row.manager, name + "-full");
        if (row.manager == Manager::KWinWayland)
            break;

        ASSERT_TRUE(setFullScreen(row.manager, false)) << clientErrors_;
        // Granted full screen, the window comes back to its place; refused,
        // it kept its size wherever the manager put it.
        const auto back = [&] {
            const QRect now = windowArea(row.manager);
            return row.grantsFullScreen ? now == before : now.size() == before.size();
        };
        EXPECT_TRUE(WaitFor(back, kFullScreenLimit))
            << "out of full screen, the window is " << windowArea(row.manager).width() << "x"
            << windowArea(row.manager).height() << " at " << windowArea(row.manager).x() << ","
            << windowArea(row.manager).y() << ", not " << before.width() << "x" << before.height() << " at "
            << before.x() << "," << before.y();
        expectWhole(row.manager, name + "-back");
    }
    EXPECT_TRUE(zaffle_->running()) << zaffle_->err();
}

INSTANTIATE_TEST_SUITE_P(Managers, FullScreenTest,
                         testing::Values(Row{"KWinX11", Manager::KWinX11, true},
                                         Row{"KWinWayland", Manager::KWinWayland, true},
                                         Row{"Openbox", Manager::Openbox, true},
                                         Row{"Mutter", Manager::Mutter, false}),
                         [](const testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}
