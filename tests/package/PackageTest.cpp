// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// The Debian package that `cpack -G DEB` makes (the MakePackage fixture): its
// control fields, its files, and the program unpacked from it (dpkg-deb -x)
// started on Qt's headless platforms with nothing of the build tree around.
#include "app/CatIcon.h"
#include "tools/CatIconImage.h"
#include "ChildProcess.h"
#include "LanguageTable.h"
#include "SceneGeometry.h"
#include "StartFrame.h"

#include <QImage>
#include <QLibraryInfo>
#include <QString>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const fs::path kPackageDir = ZAFFLE_PACKAGE_DIR;
const std::string kPackage = (kPackageDir / "zaffle.deb").string();
const std::string kProgram = (kPackageDir / "root/usr/games/zaffle").string();
const std::string kAppId = ZAFFLE_APP_ID;
// Long enough for a loaded machine or a sanitizer build; only a hang reaches it.
constexpr auto kPatience = 30s;

// What a command writes on standard output; it must succeed.
std::string Output(const std::string& program, const std::vector<std::string>& arguments)
{
    ChildProcess command(program, arguments);
    EXPECT_TRUE(command.run(kPatience)) << program << " did not end";
    EXPECT_EQ(command.exitCode(), 0) << program << ": " << command.err();
    return command.out();
}

// Readies the unpacked program to start in `folder`, with no display and
// the given variables.
void Prepare(ChildProcess& zaffle, const std::vector<std::pair<const char*, const char*>>& environment,
    const fs::path& folder)
{
    zaffle.setWorkingFolder(folder);
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_SCALE_FACTOR"})
        zaffle.removeVariable(name);
    for (const auto& [name, value] : environment)
        zaffle.setVariable(name, value);
}

// A folder of its own for each run, removed afterwards.
class ScratchFolder {
public:
    explicit ScratchFolder(const char* name) : path_(kPackageDir / name)
    {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchFolder() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The package that holds one of Qt's libraries here, as dpkg-shlibdeps names
// it in Depends: Debian 13 renamed some for its 64-bit time_t (libqt6core6
// is libqt6core6t64 there).
std::string QtLibraryPackage(const char* library)
{
    const fs::path file =
        fs::canonical(fs::path(QLibraryInfo::path(QLibraryInfo::LibrariesPath).toStdString()) / library);
    const std::string owner = Output("dpkg-query", {"-S", file.string()});
    return owner.substr(0, owner.find(':'));
}

void ExpectTerminatedBySigterm(ChildProcess& zaffle)
{
    ASSERT_TRUE(zaffle.terminate(kPatience)) << "the program did not end on SIGTERM";
    EXPECT_EQ(zaffle.signal(), SIGTERM) << "the program had ended or crashed before it was asked to (exit status "
                                        << zaffle.exitCode() << ")\n" << zaffle.err();
}

TEST(PackageTest, ControlFieldsNameTheComputedDependencies)
{
    const std::string fields =
        Output("dpkg-deb", {"-f", kPackage, "Package", "Depends", "Recommends", "Maintainer", "Section", "Homepage"});
    EXPECT_NE(fields.find("Package: zaffle\n"), std::string::npos) << fields;
    for (const std::string& library :
        {std::string("libc6"), QtLibraryPackage("libQt6Core.so.6"), QtLibraryPackage("libQt6Gui.so.6"),
            std::string("libstdc++6")})
        EXPECT_NE(fields.find(library + " ("), std::string::npos) << "Depends lacks " << library << "\n" << fields;
    // The window is Qt GUI's own; pulling in the widgets library would cost
    // every start its loading and a few megabytes.
    EXPECT_EQ(fields.find("libqt6widgets6"), std::string::npos) << "Depends names the widgets library\n" << fields;
    EXPECT_NE(fields.find("Recommends: fonts-liberation, qt6-wayland\n"), std::string::npos)
        << fields;
    EXPECT_NE(fields.find("Section: games\n"), std::string::npos) << fields;
    // What was set, or nothing: no address is made up (ProjectAddresses.cmake
    // tests both ways).
    const std::string maintainer = std::string(ZAFFLE_PACKAGE_MAINTAINER).empty()
        ? "Maintainer not set <nobody@maintainer-not-set.invalid>"
        : ZAFFLE_PACKAGE_MAINTAINER;
    EXPECT_NE(fields.find("Maintainer: " + maintainer + "\n"), std::string::npos) << fields;
    const std::string homepage = ZAFFLE_HOMEPAGE_URL;
    EXPECT_EQ(fields.find("Homepage:") != std::string::npos, !homepage.empty()) << fields;
    if (!homepage.empty()) {
        EXPECT_NE(fields.find("Homepage: " + homepage + "\n"), std::string::npos) << fields;
    }
}

// What the package manager tells a user the package takes on disk, counted
// as dpkg-gencontrol counts it: each file its size in KiB rounded up, each
// folder 1.
TEST(PackageTest, InstalledSizeIsWhatTheFilesTake)
{
    std::istringstream listing(Output("dpkg-deb", {"-c", kPackage}));
    long kibibytes = 0;
    for (std::string mode, owner, date, time, name; listing >> mode >> owner;) {
        long bytes = 0;
        listing >> bytes >> date >> time >> name;
        kibibytes += mode[0] == '-' ? (bytes + 1023) / 1024 : 1;
    }
    ASSERT_GT(kibibytes, 100) << "the listing was not read";
    EXPECT_EQ(Output("dpkg-deb", {"-f", kPackage, "Installed-Size"}), std::to_string(kibibytes) + "\n");
}

TEST(PackageTest, HoldsTheProgramItsDocumentsAndEveryIcon)
{
    const std::string listing = Output("dpkg-deb", {"-c", kPackage});
    std::set<std::string> files;
    std::size_t start = 0;
    while (start < listing.size()) {
        const std::size_t end = listing.find('\n', start);
        const std::string line = listing.substr(start, end - start);
        if (!line.empty() && line[0] == '-')
            files.insert(line.substr(line.rfind(' ') + 1));
        start = end == std::string::npos ? listing.size() : end + 1;
    }
    std::set<std::string> expected{
        "./usr/games/zaffle",
        "./usr/share/applications/" + kAppId + ".desktop",
        "./usr/share/man/man6/zaffle.6.gz",
        "./usr/share/doc/zaffle/copyright",
        "./usr/share/doc/zaffle/changelog.gz",
    };
    // AppStream 1.0 holds an entry without a homepage invalid.
    if (!std::string(ZAFFLE_HOMEPAGE_URL).empty())
        expected.insert("./usr/share/metainfo/" + kAppId + ".metainfo.xml");
    for (const int size : kCatIconSizes) {
        expected.insert("./usr/share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/" +
                        kAppId + ".png");
    }
    expected.insert("./usr/share/icons/hicolor/scalable/apps/" + kAppId + ".svg");
    for (const char* language : {"de", "fr", "es"})
        expected.insert(std::string("./usr/share/zaffle/translations/zaffle_") + language + ".qm");
    EXPECT_EQ(files, expected);
    EXPECT_NE(listing.find("-rwxr-xr-x root/root"), std::string::npos) << "the program is not executable by all";

    // Each icon is the window's own icon at that size.
    for (const int size : kCatIconSizes) {
        const fs::path file = kPackageDir / "root/usr/share/icons/hicolor" /
            (std::to_string(size) + "x" + std::to_string(size)) / "apps" / (kAppId + ".png");
        const QImage icon(QString::fromStdString(file.string()));
        EXPECT_EQ(icon.convertToFormat(QImage::Format_ARGB32), CatIconImage(size)) << file;
    }
}

std::string FileText(const fs::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

// A menu in German, French or Spanish shows the program's description in
// that language; its name stays Zaffle. (ProjectAddresses.cmake holds the
// metainfo, which the package has only with a homepage, to the same.)
TEST(PackageTest, DesktopEntryIsTranslated)
{
    const std::string entry = FileText(kPackageDir / "root/usr/share/applications" / (kAppId + ".desktop"));
    const std::pair<const char*, const char*> comments[] = {
        {"de", "Comment[de]=Sehen Sie vier Katzen beim Rennen zur Ziellinie zu und jubeln Sie dann der Siegerin zu\n"},
        {"fr", "Comment[fr]=Regardez quatre chats courir jusqu'à la ligne d'arrivée, puis acclamez le vainqueur\n"},
        {"es", "Comment[es]=Mira a cuatro gatos correr hasta la línea de meta y luego aplaude al ganador\n"},
    };
    for (const auto& [language, comment] : comments) {
        SCOPED_TRACE(language);
        EXPECT_NE(entry.find(comment), std::string::npos) << entry;
        for (const std::string key : {"GenericName", "Keywords"})
            EXPECT_NE(entry.find(key + "[" + language + "]="), std::string::npos) << entry;
    }
    EXPECT_EQ(entry.find("\nName["), std::string::npos) << entry;
}

// The unpacked program finds its catalogues beside it and writes in one
// language throughout: as installed here, with Qt's own catalogues
// (qt6-translations-l10n) installed, and as a copy whose qt.conf sends Qt to
// look for them where there are none, as on a system without them.
TEST(PackageTest, UnpackedProgramWritesInOneLanguageThroughout)
{
    {
        SCOPED_TRACE("with Qt's catalogues");
        language_table::ExpectOneLanguageThroughout(kProgram);
    }
    ScratchFolder copy("without-qt-catalogues");
    const fs::path games = copy.path() / "usr/games";
    fs::create_directories(games);
    fs::copy(kPackageDir / "root/usr/games/zaffle", games);
    fs::create_directories(copy.path() / "usr/share/zaffle");
    fs::copy(kPackageDir / "root/usr/share/zaffle/translations", copy.path() / "usr/share/zaffle/translations");
    // A qt.conf names every path Qt would otherwise look for beside it.
    std::ofstream(games / "qt.conf") << "[Paths]\nTranslations = " << (copy.path() / "none").string()
                                     << "\nPlugins = " << QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString()
                                     << "\n";
    SCOPED_TRACE("without Qt's catalogues");
    language_table::ExpectOneLanguageThroughout((games / "zaffle").string());
}

// The unpacked program opens its window and hands it a whole frame. Qt's
// minimal platform saves every frame it is handed as outputNNNN.png when
// QT_DEBUG_BACKINGSTORE is set. What the frame shows is RenderTest's and
// WaylandTest's to check.
TEST(PackageTest, UnpackedProgramPaintsItsWholeWindow)
{
    ScratchFolder folder("minimal-run");
    ChildProcess zaffle(kProgram);
    Prepare(zaffle, {{"QT_QPA_PLATFORM", "minimal"}, {"QT_DEBUG_BACKINGSTORE", "1"}}, folder.path());
    ASSERT_TRUE(zaffle.start());
    // Frames are saved one after the other: once the second appears the
    // first is complete.
    const bool saved = zaffle.waitUntil([&] { return fs::exists(folder.path() / "output0001.png"); }, kPatience);
    ASSERT_TRUE(saved) << zaffle.err();
    EXPECT_TRUE(zaffle.running()) << zaffle.err();
    ExpectTerminatedBySigterm(zaffle);

    QImage frame = QImage(QString::fromStdString((folder.path() / "output0000.png").string()))
                       .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(frame.size(), SceneGeometry::kClient);
    QImage white = frame;
    white.fill(Qt::white);
    EXPECT_GT(PixelsDiffering(frame, white).pixels, 0) << "the first frame is blank";
}

}  // namespace
