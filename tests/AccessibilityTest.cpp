// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "app/RaceWindow.h"
#include "ScriptedWindow.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Announcement {
    QAccessible::Event type;
    QObject* object;
    QString description;  // what assistive technology reads when it asks back
};

// QAccessible takes a plain function as its update handler, so what it
// hears is kept here; the fixture empties it and restores Qt's handler.
// Qt passes events on only while the platform's accessibility is active, as
// it is when a screen reader listens; the fixture switches it on and back the
// way Qt's own accessibility tests do (there is no public call for it).
std::vector<Announcement> heard;

void Listen(QAccessibleEvent* event)
{
    QAccessibleInterface* target = event->accessibleInterface();
    heard.push_back({event->type(), event->object(), target ? target->text(QAccessible::Description) : QString()});
}

class AccessibilityTest : public testing::Test, protected ScriptedWindow {
protected:
    void SetUp() override
    {
        heard.clear();
        previous = QAccessible::installUpdateHandler(Listen);
        ASSERT_NE(platform, nullptr) << "the offscreen platform offers no accessibility";
        wasActive = platform->isActive();
        platform->setActive(true);
    }
    void TearDown() override
    {
        if (platform)
            platform->setActive(wasActive);
        QAccessible::installUpdateHandler(previous);
    }

    QAccessibleInterface* accessibleWindow() const { return QAccessible::queryAccessibleInterface(const_cast<RaceWindow*>(&window)); }

    std::vector<Announcement> messageAnnouncements() const
    {
        std::vector<Announcement> found;
        for (const Announcement& a : heard) {
            if (a.object == &window &&
                (a.type == QAccessible::DescriptionChanged || a.type == QAccessible::NameChanged))
                found.push_back(a);
        }
        return found;
    }


    // Twenty blinks in new colours and sizes, then the laps until the
    // winner is tired.
    void celebrateAndRunTheLaps()
    {
        while (window.form().Timer(2).enabled) {
            draws.add({0.1f, 0.2f, 0.3f});
            if (window.form().blinkCount % 2 == 1)
                draws.add({0.5f, 0.9f, 0.1f, 0.4f});
            window.runTick(2);
        }
        while (window.form().Timer(3).enabled)
            window.runTick(3);
    }

    QPlatformAccessibility* const platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    QAccessible::UpdateHandler previous = nullptr;
    bool wasActive = false;
};

TEST_F(AccessibilityTest, WindowIsNamedZaffleAndSaysNothingBeforeTheWin)
{
    QAccessibleInterface* accessible = accessibleWindow();
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Zaffle"));
    EXPECT_EQ(accessible->text(QAccessible::Description), QString());

    draws.add({0.25f, 0.5f, 0.5f, 0.5f, 0.05f, 0.0f, 0.9f});  // cat 2 runs, cat 3 scratches
    window.runTick(1);
    window.runTick(1);
    EXPECT_TRUE(messageAnnouncements().empty());
}

TEST_F(AccessibilityTest, EachNewMessageIsAnnouncedOnceAndReadBack)
{
    winWithCatOne();
    QAccessibleInterface* accessible = accessibleWindow();
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Zaffle"));
    EXPECT_EQ(accessible->text(QAccessible::Description), QStringLiteral("Zaffle 1 wins!"));
    std::vector<Announcement> said = messageAnnouncements();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].description, QStringLiteral("Zaffle 1 wins!"));

    // Blinking, new sizes and colours are no news; the tired text is.
    celebrateAndRunTheLaps();
    ASSERT_TRUE(window.form().Timer(4).enabled);
    EXPECT_EQ(accessible->text(QAccessible::Description), QStringLiteral("Zaffle 1 tired."));
    said = messageAnnouncements();
    ASSERT_EQ(said.size(), 2u) << "announced on a change that left the text alone";
    EXPECT_EQ(said[1].description, QStringLiteral("Zaffle 1 tired."));

    // The finale only changes colours.
    for (int tick = 0; tick < 5; ++tick) {
        draws.add({0.3f, 0.6f, 0.9f});
        window.runTick(4);
    }
    EXPECT_EQ(messageAnnouncements().size(), 2u);
}

}  // namespace
