// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// Qt and the scene first: Xlib's macros (None, Bool, Status) would break their headers.
#include "ScreenFixture.h"
#include "X11WindowSearch.h"

#include "assets/Sprites.h"
#include "scene/Form1.h"
#include "scene/SceneRects.h"

#include <QColor>
#include <QDeadlineTimer>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TemporaryFolder::TemporaryFolder()
{
    char pattern[] = "/tmp/zaffle-screen-XXXXXX";
    if (mkdtemp(pattern))
        path_ = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    std::error_code ignored;
    if (!path_.empty())
        fs::remove_all(path_, ignored);
}

namespace {
// The processes whose parent is this one: ours and the orphans handed to us.
std::vector<pid_t> Children()
{
    std::vector<pid_t> children;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream file(entry.path() / "stat");
        const std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const std::size_t end = stat.rfind(')');
        if (end == std::string::npos)
            continue;
        std::istringstream fields(stat.substr(end + 2));
        char state = 0;
        pid_t parent = 0;
        fields >> state >> parent;
        if (parent == getpid())
            children.push_back(static_cast<pid_t>(std::stoi(name)));
    }
    return children;
}
}

Services::Services()
{
    // A compositor's helpers, the services a session bus starts: they outlive
    // the process that started them, and come to this one to be ended.
    prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0);
}

Services::~Services()
{
    while (!processes_.empty()) {
        processes_.back()->terminate(5s);
        processes_.pop_back();
    }
    // The orphans taken over: asked, then made to end, and reaped.
    for (const int sig : {SIGTERM, SIGKILL}) {
        for (const pid_t child : Children())
            kill(child, sig);
        const QDeadlineTimer deadline(5s);
        while (!Children().empty() && !deadline.hasExpired()) {
            while (waitpid(-1, nullptr, WNOHANG) > 0) {
            }
            QThread::msleep(20);
        }
    }
    prctl(PR_SET_CHILD_SUBREAPER, 0, 0, 0, 0);
}

ChildProcess* Services::start(const std::string& program, const std::vector<std::string>& arguments,
                              const std::vector<std::pair<std::string, std::string>>& environment)
{
    // Each ends with the test, however the test ends (a time-out's kill
    // included): a server left running would hold its display and its
    // processes for good.
    std::vector<std::string> command{"--pdeathsig", "KILL", "--", program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    auto process = std::make_unique<ChildProcess>("setpriv", command);
    for (const auto& [name, value] : environment)
        process->setVariable(name.c_str(), value);
    if (!process->start())
        return nullptr;
    processes_.push_back(std::move(process));
    names_.push_back(program);
    return processes_.back().get();
}

std::string Services::logs()
{
    std::string all;
    for (std::size_t i = 0; i < processes_.size(); ++i) {
        const std::string& err = processes_[i]->err();
        // The end of each: where a failure shows.
        all += "--- " + names_[i] + (processes_[i]->running() ? "" : " (ended)") + ":\n"
            + err.substr(err.size() > 1500 ? err.size() - 1500 : 0) + "\n";
    }
    return all;
}

std::string WaitForDisplayNumber(ChildProcess& server, std::chrono::milliseconds limit)
{
    if (!server.waitUntil([&server] { return server.out().find('\n') != std::string::npos; }, limit))
        return {};
    const std::string& out = server.out();
    return ":" + out.substr(0, out.find('\n'));
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const QDeadlineTimer deadline(limit);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

std::vector<std::pair<std::string, std::string>> FastClock(double speed)
{
    std::ostringstream faketime;
    faketime << "+0 x" << speed;
    return {{"LD_PRELOAD", ZAFFLE_PRELOAD},
            {"FAKETIME", faketime.str()},
            {"FAKETIME_DONT_FAKE_MONOTONIC", "0"},
            // libfaketime reads the speed with the locale's decimal point.
            {"LC_NUMERIC", "C"},
            // libfaketime shortens the waits of poll() but not of ppoll(),
            // which Qt's own event loop uses: on it a tick would still wait
            // its real interval. GLib's loop polls with poll(). (Set but
            // empty, the program leaves it so.)
            {"QT_NO_GLIB", ""}};
}

namespace {
// A window gone between two requests is no reason to end the test: Xlib's
// own handler would exit the process.
int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}
}

XConnection::XConnection(const std::string& display)
{
    XSetErrorHandler(IgnoreXError);
    display_ = XOpenDisplay(display.c_str());
}

XConnection::~XConnection()
{
    if (display_)
        XCloseDisplay(display_);
}

unsigned long XConnection::findWindow(const std::string& title, const std::string& instance)
{
    return FindProgramWindow(display_, title, instance);
}

QRect XConnection::geometry(unsigned long window)
{
    XWindowAttributes attributes;
    int x = 0, y = 0;
    Window child = 0;
    if (!XGetWindowAttributes(display_, window, &attributes)
        || !XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child))
        return {};
    return QRect(x, y, attributes.width, attributes.height);
}

std::pair<QSize, QSize> XConnection::sizeHints(unsigned long window)
{
    XSizeHints hints{};
    long supplied = 0;
    if (!XGetWMNormalHints(display_, window, &hints, &supplied))
        return {};
    return {(hints.flags & PMinSize) ? QSize(hints.min_width, hints.min_height) : QSize(),
            (hints.flags & PMaxSize) ? QSize(hints.max_width, hints.max_height) : QSize()};
}

QImage XConnection::grab(const QRect& area)
{
    // Whatever of the area lies outside the root window shows as magenta:
    // no scene has it.
    QImage image(area.size(), QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 255));
    const QRect onRoot = area & QRect(QPoint(), rootSize());
    if (onRoot.isEmpty())
        return image;
    XSync(display_, False);
    XImage* shot = XGetImage(display_, DefaultRootWindow(display_), onRoot.x(), onRoot.y(),
                             static_cast<unsigned>(onRoot.width()), static_cast<unsigned>(onRoot.height()),
                             AllPlanes, ZPixmap);
    if (!shot)
        return {};
    for (int y = 0; y < onRoot.height(); ++y) {
        for (int x = 0; x < onRoot.width(); ++x) {
            const unsigned long pixel = XGetPixel(shot, x, y);
            image.setPixel(onRoot.x() - area.x() + x, onRoot.y() - area.y() + y,
                           qRgb((pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff));
        }
    }
    XDestroyImage(shot);
    return image;
}

void XConnection::blacken(unsigned long window, const QRect& area)
{
    GC gc = XCreateGC(display_, window, 0, nullptr);
    XSetForeground(display_, gc, BlackPixel(display_, DefaultScreen(display_)));
    XFillRectangle(display_, window, gc, area.x(), area.y(), static_cast<unsigned>(area.width()),
                   static_cast<unsigned>(area.height()));
    XFreeGC(display_, gc);
    XSync(display_, False);
}

bool XConnection::windowManagerRuns()
{
    const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool set = XGetWindowProperty(display_, DefaultRootWindow(display_), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &after, &data)
            == Success
        && count == 1;
    if (data)
        XFree(data);
    return set;
}

bool XConnection::compositorRuns()
{
    return XGetSelectionOwner(display_, XInternAtom(display_, "_NET_WM_CM_S0", False)) != 0;
}

QSize XConnection::rootSize()
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, DefaultRootWindow(display_), &attributes))
        return {};
    return QSize(attributes.width, attributes.height);
}

namespace {
constexpr QRgb kWhite = qRgb(255, 255, 255);

// The scene's layout, as the program starts it: the lanes, the line and the
// label's box do not move.
const Form1& Scene()
{
    static const Form1 form([] { return 0.0f; });
    return form;
}

QRect Area(const PixelRect& rect)
{
    return QRect(rect.left, rect.top, rect.width, rect.height);
}

QRect FinishArea()
{
    return Area(FinishLineRect(Scene().Finish));
}

QRect LabelArea()
{
    return Area(MessageLabelRect(Scene().lblWinMessage));
}

// A logical rectangle's device pixels: all that any of it touches, and at a
// scale that is not whole a pixel more around it for the blended edge.
QRect DeviceArea(const QRect& logical, double scale)
{
    const int left = static_cast<int>(std::floor(logical.x() * scale));
    const int top = static_cast<int>(std::floor(logical.y() * scale));
    const int right = static_cast<int>(std::ceil((logical.x() + logical.width()) * scale));
    const int bottom = static_cast<int>(std::ceil((logical.y() + logical.height()) * scale));
    const int margin = scale == std::floor(scale) ? 0 : 1;
    return QRect(QPoint(left - margin, top - margin), QPoint(right - 1 + margin, bottom - 1 + margin));
}

// The sprite's black pixels, the same in every paint at every scale.
const std::array<std::array<bool, kSpriteSize * kSpriteSize>, 9>& SpriteInk()
{
    static const auto ink = [] {
        std::array<std::array<bool, kSpriteSize * kSpriteSize>, 9> all{};
        for (SpriteFrame frame = 0; frame < 9; ++frame) {
            const QImage sprite = QImage(SpriteXpm(frame)).convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < kSpriteSize; ++y) {
                for (int x = 0; x < kSpriteSize; ++x)
                    all[frame][y * kSpriteSize + x] = qGray(sprite.pixel(x, y)) < 128;
            }
        }
        return all;
    }();
    return ink;
}
}

std::vector<std::vector<CatOnScreen>> CatsInLanes(const WindowPicture& picture)
{
    const int width = Form1::clientWidth;
    const int height = Form1::clientHeight;
    // Each logical pixel read at its centre: at a scale that is not whole,
    // the device pixel there is the logical pixel's own, not an edge's blend.
    std::vector<bool> dark(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int u = static_cast<int>(std::floor((x + 0.5) * picture.scale));
            const int v = static_cast<int>(std::floor((y + 0.5) * picture.scale));
            dark[y * width + x] = picture.image.valid(u, v) && qGray(picture.image.pixel(u, v)) < 128;
        }
    }
    // The line is drawn over the cats: what it covers is not compared.
    const QRect line = FinishArea();
    std::vector<std::vector<CatOnScreen>> lanes;
    for (const CatPicture& start : Scene().cats) {
        std::vector<CatOnScreen>& found = lanes.emplace_back();
        for (int left = 0; left + kSpriteSize <= width; ++left) {
            for (SpriteFrame frame = 0; frame < 9; ++frame) {
                bool same = true;
                for (int y = 0; y < kSpriteSize && same; ++y) {
                    for (int x = 0; x < kSpriteSize && same; ++x) {
                        if (!line.contains(left + x, start.top + y))
                            same = dark[(start.top + y) * width + left + x] == SpriteInk()[frame][y * kSpriteSize + x];
                    }
                }
                if (same) {
                    found.push_back({left, frame});
                    break;
                }
            }
        }
    }
    return lanes;
}

QRgb FinishColour(const WindowPicture& picture)
{
    const QPoint centre = DeviceArea(FinishArea(), picture.scale).center();
    return picture.image.valid(centre) ? picture.image.pixel(centre) : kWhite;
}

namespace {
std::string Describe(const QRect& r)
{
    std::ostringstream text;
    text << "x " << r.left() << "-" << r.right() << ", y " << r.top() << "-" << r.bottom();
    return text.str();
}

std::string Describe(QRgb colour)
{
    std::ostringstream text;
    text << "rgb(" << qRed(colour) << ", " << qGreen(colour) << ", " << qBlue(colour) << ")";
    return text.str();
}

// Ink of one colour, blended with white by its coverage: every channel's
// distance from white is about the same share of that colour's. Qt blends
// text in a gamma-corrected space, which bends the shares apart a little.
bool BlendOf(QRgb pixel, QRgb colour)
{
    const std::array<int, 3> ink{255 - qRed(pixel), 255 - qGreen(pixel), 255 - qBlue(pixel)};
    const std::array<int, 3> full{255 - qRed(colour), 255 - qGreen(colour), 255 - qBlue(colour)};
    const double share = static_cast<double>(ink[0] + ink[1] + ink[2]) / (full[0] + full[1] + full[2]);
    for (int k = 0; k < 3; ++k) {
        if (std::abs(ink[k] - share * full[k]) > 48)
            return false;
    }
    return true;
}
}

std::string SceneFaults(const WindowPicture& picture)
{
    const QImage& image = picture.image;
    const double scale = picture.scale;
    // Qt rounds the window's device size to whole pixels.
    const QSize scene(static_cast<int>(std::lround(Form1::clientWidth * scale)),
                      static_cast<int>(std::lround(Form1::clientHeight * scale)));
    std::ostringstream faults;
    if (image.width() < scene.width() || image.height() < scene.height()) {
        faults << "the window is " << image.width() << "x" << image.height() << " device pixels, too small for the "
               << Form1::clientWidth << "x" << Form1::clientHeight << " scene at scale " << scale << "; ";
    }

    const std::vector<std::vector<CatOnScreen>> lanes = CatsInLanes(picture);
    std::vector<QRect> cats;
    for (std::size_t lane = 0; lane < lanes.size(); ++lane) {
        if (lanes[lane].size() != 1) {
            faults << "lane " << lane + 1 << " shows " << lanes[lane].size() << " cats";
            for (const CatOnScreen& cat : lanes[lane])
                faults << (&cat == &lanes[lane].front() ? " at x " : ", ") << cat.left;
            faults << "; ";
        }
        for (const CatOnScreen& cat : lanes[lane]) {
            cats.push_back(DeviceArea(QRect(cat.left, Scene().cats[lane].top, kSpriteSize, kSpriteSize), scale));
        }
    }
    const QRect line = DeviceArea(FinishArea(), scale);
    const QRect label = DeviceArea(LabelArea(), scale);
    const auto inCat = [&cats](int x, int y) {
        return std::any_of(cats.begin(), cats.end(), [x, y](const QRect& cat) { return cat.contains(x, y); });
    };

    // White wherever nothing of the scene may be.
    int stray = 0;
    QRect strayBounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == kWhite || line.contains(x, y) || label.contains(x, y) || inCat(x, y))
                continue;
            ++stray;
            strayBounds |= QRect(x, y, 1, 1);
        }
    }
    if (stray > 0)
        faults << stray << " device pixels not white outside the cats, the line and the label, in " << Describe(strayBounds)
               << "; ";

    // The line: all of one colour, but for its blended edge.
    const QRect solid = scale == std::floor(scale) ? line : line.adjusted(1, 1, -1, -1);
    const QRgb colour = FinishColour(picture);
    int offColour = 0;
    QRect offBounds;
    for (int y = solid.top(); y <= solid.bottom(); ++y) {
        for (int x = solid.left(); x <= solid.right(); ++x) {
            if (!image.valid(x, y) || image.pixel(x, y) != colour) {
                ++offColour;
                offBounds |= QRect(x, y, 1, 1);
            }
        }
    }
    if (colour == kWhite)
        faults << "no finish line at " << Describe(solid) << "; ";
    else if (offColour > 0)
        faults << offColour << " device pixels of the finish line not of its colour " << Describe(colour) << ", in "
               << Describe(offBounds) << "; ";

    // The message: ink of one colour; a stale text of another size is of
    // another colour after a tick or two.
    QRgb darkest = kWhite;
    for (int y = label.top(); y <= label.bottom(); ++y) {
        for (int x = label.left(); x <= label.right(); ++x) {
            if (!image.valid(x, y) || line.contains(x, y) || inCat(x, y))
                continue;
            const QRgb pixel = image.pixel(x, y);
            if (qRed(pixel) + qGreen(pixel) + qBlue(pixel) < qRed(darkest) + qGreen(darkest) + qBlue(darkest))
                darkest = pixel;
        }
    }
    if (765 - qRed(darkest) - qGreen(darkest) - qBlue(darkest) > 96) {
        int mixed = 0;
        QRect mixedBounds;
        for (int y = label.top(); y <= label.bottom(); ++y) {
            for (int x = label.left(); x <= label.right(); ++x) {
                if (!image.valid(x, y) || line.contains(x, y) || inCat(x, y) || BlendOf(image.pixel(x, y), darkest))
                    continue;
                ++mixed;
                mixedBounds |= QRect(x, y, 1, 1);
            }
        }
        if (mixed > 0)
            faults << mixed << " device pixels of the message not of its colour " << Describe(darkest) << ", in "
                   << Describe(mixedBounds) << "; ";
        // Only the text's own colour fills whole blocks of pixels (inside
        // its strokes): its blends with white lie along the edges. A light
        // stale text passes for a blend pixel by pixel, not block by block.
        int flat = 0;
        QRect flatBounds;
        const auto ink = [&](int x, int y) {
            return label.contains(x, y) && image.valid(x, y) && !line.contains(x, y) && !inCat(x, y);
        };
        for (int y = label.top() + 1; y < label.bottom(); ++y) {
            for (int x = label.left() + 1; x < label.right(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (pixel == kWhite || pixel == darkest || !ink(x, y))
                    continue;
                bool block = true;
                for (int v = y - 1; v <= y + 1 && block; ++v) {
                    for (int u = x - 1; u <= x + 1 && block; ++u)
                        block = ink(u, v) && image.pixel(u, v) == pixel;
                }
                if (block) {
                    ++flat;
                    flatBounds |= QRect(x, y, 1, 1);
                }
            }
        }
        if (flat > 0)
            faults << flat << " device pixels inside the message's box fill blocks of a colour other than its "
                   << Describe(darkest) << ", in " << Describe(flatBounds) << "; ";
    }
    return faults.str();
}

const char* Name(Phase phase)
{
    switch (phase) {
    case Phase::Race:
        return "race";
    case Phase::Celebration:
        return "celebration";
    case Phase::Laps:
        return "victory laps";
    case Phase::Finale:
        return "finale";
    }
    return "";
}

bool ShowWatch::reached(Phase phase, const WindowPicture& shown)
{
    const Form1& scene = Scene();
    const QRgb green = qRgb(scene.Finish.colour.red, scene.Finish.colour.green, scene.Finish.colour.blue);
    const std::vector<std::vector<CatOnScreen>> lanes = CatsInLanes(shown);
    const bool started = std::all_of(lanes.begin(), lanes.end(), [](const auto& lane) { return lane.size() == 1; });
    // The celebration paints the line in colours of chance; the winner is
    // the cat past it.
    if (!celebrated_ && started && FinishColour(shown) != green) {
        celebrated_ = true;
        for (std::size_t lane = 0; lane < lanes.size(); ++lane) {
            if (winner_ < 0 || lanes[lane].front().left > lanes[winner_].front().left)
                winner_ = static_cast<int>(lane);
        }
    }
    const auto winnerShows = [&](int lowest, int highest, bool beforeLine) {
        if (winner_ < 0 || lanes[winner_].size() != 1)
            return false;
        const CatOnScreen& cat = lanes[winner_].front();
        return cat.frame >= lowest && cat.frame <= highest && (!beforeLine || cat.left < scene.Finish.x - kSpriteSize);
    };
    switch (phase) {
    case Phase::Race:
        return started && !celebrated_;
    case Phase::Celebration:
        return celebrated_;
    case Phase::Laps:
        // Running (frames 0 and 1) back before the line.
        return winnerShows(0, 1, true);
    case Phase::Finale:
        // Asleep (frames 6 and 7).
        return winnerShows(6, 7, false);
    }
    return false;
}

std::string SavePicture(const QImage& image, const std::string& name)
{
    std::string file = "/tmp/zaffle-" + name + ".png";
    std::replace_if(file.begin() + 5, file.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-'; }, '-');
    return image.save(QString::fromStdString(file)) ? file : std::string("(not saved)");
}

std::string ProgramUnderTest()
{
    const char* other = std::getenv("ZAFFLE_PROGRAM");
    return other && *other ? other : ZAFFLE_PROGRAM;
}
