// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

// The window and its message as assistive technology meets them: the objects
// a screen reader finds and reads back, at any moment of the show
// (AccessibilityTest), and what it is told as the show goes on
// (AnnouncementTest). Qt tells assistive technology anything only while one
// listens, on Linux while the AT-SPI bus is there to carry it: the
// announcement tests run under tests/fixtures/UnderAtSpi.sh (tests/window/CMakeLists.txt).
#include "RaceWindowTestSeam.h"
#include "SceneGeometry.h"
#include "ScriptedWindow.h"
#include "SceneExpectations.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

// Texts in a failure's message as text, not as their bytes.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

class AccessibilityTest : public testing::Test, protected ScriptedWindow {
protected:
    QAccessibleInterface* frame() const { return window.accessibleRoot(); }

    QAccessibleInterface* message() const
    {
        QAccessibleInterface* root = frame();
        return root && root->childCount() == 1 ? root->child(0) : nullptr;
    }

    // What a client reads of the message: its name, its text as text, and
    // whether it is there to be read.
    void expectReads(const QString& expected) const
    {
        QAccessibleInterface* child = message();
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(child->text(QAccessible::Name), expected);
        QAccessibleTextInterface* text = child->textInterface();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(0, -1), expected);
        EXPECT_EQ(text->text(0, text->characterCount()), expected);
        EXPECT_EQ(child->state().invisible, expected.isEmpty());
    }

    // Twenty blinks in new colours and sizes: the text is read the same
    // whether it is drawn at that moment or not.
    void celebrate()
    {
        bool readWhileHidden = false;
        while (window.form().Timer(2).enabled) {
            draws.add({0.1f, 0.2f, 0.3f});
            if (window.form().blinkCount % 2 == 1)
                draws.add({0.5f, 0.9f, 0.1f, 0.4f});
            RaceWindowTestSeam::runTick(window, 2);
            expectReads(won);
            readWhileHidden |= !window.form().lblWinMessage.visible;
        }
        EXPECT_TRUE(readWhileHidden) << "the celebration never hid the message";
    }

    // The victory laps, then ticks of the finale, which only changes colours.
    void lapIntoTheFinale()
    {
        while (window.form().Timer(3).enabled)
            RaceWindowTestSeam::runTick(window, 3);
        ASSERT_TRUE(window.form().Timer(4).enabled);
        expectReads(tired);
        for (int tick = 0; tick < 5; ++tick) {
            draws.add({0.3f, 0.6f, 0.9f});
            RaceWindowTestSeam::runTick(window, 4);
        }
        expectReads(tired);
    }

    const QString won = QString::fromStdString(MessageText(1, kWins));
    const QString tired = QString::fromStdString(MessageText(1, kTired));
};

TEST_F(AccessibilityTest, ApplicationHoldsTheFrameZaffleHoldingTheMessage)
{
    window.show();
    QAccessibleInterface* application = QAccessible::queryAccessibleInterface(qApp);
    ASSERT_NE(application, nullptr);
    QAccessibleInterface* root = frame();
    ASSERT_NE(root, nullptr);
    EXPECT_GE(application->indexOfChild(root), 0) << "the application does not list the window";
    EXPECT_EQ(root->parent(), application);
    EXPECT_EQ(root->role(), QAccessible::Window);
    EXPECT_EQ(root->text(QAccessible::Name), QStringLiteral("Zaffle"));
    EXPECT_EQ(root->text(QAccessible::Description), QString());

    QAccessibleInterface* child = message();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->role(), QAccessible::Notification);
    EXPECT_EQ(child->parent(), root);
    EXPECT_EQ(root->indexOfChild(child), 0);
    EXPECT_EQ(child->window(), &window);
    EXPECT_EQ(child->rect().size(), SceneGeometry::kMessageBox.size()) << "not where the message is drawn";
    // Before the win there is nothing to read.
    expectReads(QString());
}

TEST_F(AccessibilityTest, EachNewTextStaysReadableToTheEnd)
{
    window.show();
    winWithCatOne();
    expectReads(won);
    celebrate();
    lapIntoTheFinale();
}

// What Qt passes on to assistive technology, heard by a handler of the
// test's own in place of Qt's bridge to the AT-SPI bus. QAccessible takes a
// plain function as its handler, so what it hears is kept here; the fixture
// empties it and restores Qt's handler.
struct Announcement {
    QAccessible::Event type;
    QObject* object;
    QString name;  // what assistive technology reads when it asks back
};

std::vector<Announcement> heard;

void Listen(QAccessibleEvent* event)
{
    QAccessibleInterface* target = event->accessibleInterface();
    heard.push_back({event->type(), event->object(), target ? target->text(QAccessible::Name) : QString()});
}

using Said = std::vector<std::pair<QAccessible::Event, QString>>;

class AnnouncementTest : public AccessibilityTest {
protected:
    void SetUp() override
    {
        // Qt's bridge answers to the AT-SPI bus from the event loop.
        ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 30000))
            << "Qt's accessibility never came on: no AT-SPI bus (tests/fixtures/UnderAtSpi.sh sets one up)";
        heard.clear();
        previous = QAccessible::installUpdateHandler(Listen);
    }
    void TearDown() override { QAccessible::installUpdateHandler(previous); }

    // Everything heard about the window and the message but their being
    // created, in order: the names, descriptions and showings a screen reader
    // would act on.
    Said said() const
    {
        Said found;
        QAccessibleInterface* child = message();
        for (const Announcement& a : heard) {
            if ((a.object == &window || (child && a.object == child->object())) && a.type != QAccessible::ObjectCreated)
                found.emplace_back(a.type, a.name);
        }
        return found;
    }

    QAccessible::UpdateHandler previous = nullptr;
};

TEST_F(AnnouncementTest, NothingIsSaidBeforeTheWin)
{
    window.show();
    draws.add({0.25f, 0.5f, 0.5f, 0.5f, 0.05f, 0.0f, 0.9f});  // cat 2 runs, cat 3 scratches
    RaceWindowTestSeam::runTick(window, 1);
    RaceWindowTestSeam::runTick(window, 1);
    EXPECT_EQ(said(), Said{});
}

TEST_F(AnnouncementTest, EachNewTextIsNamedThenShownOnce)
{
    window.show();
    winWithCatOne();
    EXPECT_EQ(said(), (Said{{QAccessible::NameChanged, won}, {QAccessible::ObjectShow, won}}));

    celebrate();
    EXPECT_EQ(said().size(), 2u) << "said something for a blink, size or colour";

    lapIntoTheFinale();
    EXPECT_EQ(said(), (Said{{QAccessible::NameChanged, won},
                           {QAccessible::ObjectShow, won},
                           {QAccessible::NameChanged, tired},
                           {QAccessible::ObjectShow, tired}}));
}

}  // namespace
