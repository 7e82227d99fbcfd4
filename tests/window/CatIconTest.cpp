// SPDX-FileCopyrightText: 2026 The Zaffle developers
// SPDX-License-Identifier: MIT

#include "assets/Sprites.h"
#include "app/CatIcon.h"
#include "tools/CatIconImage.h"
#include "app/MessageColour.h"
#include "app/RaceWindow.h"
#include "SceneGeometry.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const QRgb kBlack = qRgb(0, 0, 0);
using SceneGeometry::kWhite;
const QColor kDarkPanel(32, 32, 32);

QImage SittingCat()
{
    return QImage(SpriteXpm(kStartFrame)).convertToFormat(QImage::Format_RGB32);
}

QImage Argb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Pixels that are neither opaque black, opaque white nor fully transparent.
int SmoothedPixels(const QImage& icon)
{
    int smoothed = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb pixel = icon.pixel(x, y);
            smoothed += pixel != kBlack && pixel != kWhite && qAlpha(pixel) != 0 ? 1 : 0;
        }
    }
    return smoothed;
}

int TransparentPixels(const QImage& icon)
{
    int transparent = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x)
            transparent += qAlpha(icon.pixel(x, y)) == 0 ? 1 : 0;
    }
    return transparent;
}

TEST(CatIconTest, EverySizeIsCrispBlackAndWhiteOnTransparent)
{
    for (const int size : kCatIconSizes) {
        const QImage icon = CatIconImage(size);
        ASSERT_EQ(icon.size(), QSize(size, size));
        EXPECT_EQ(SmoothedPixels(icon), 0) << size << " px is smoothed";
        for (const QPoint corner : {QPoint(0, 0), QPoint(size - 1, 0), QPoint(0, size - 1), QPoint(size - 1, size - 1)})
            EXPECT_EQ(qAlpha(icon.pixel(corner)), 0) << size << " px has a ground of its own";
    }
}

// The 32 px icon draws the sprite's black cat exactly, and the larger ones
// are it with each pixel an exact block.
TEST(CatIconTest, WholeMultiplesOfTheSpriteAreExactBlocks)
{
    const QImage cat = SittingCat();
    const QImage icon32 = CatIconImage(32);
    int wrong = 0;
    for (int y = 0; y < kSpriteSize; ++y) {
        for (int x = 0; x < kSpriteSize; ++x)
            wrong += (icon32.pixel(x, y) == kBlack) != (cat.pixel(x, y) == kBlack) ? 1 : 0;
    }
    EXPECT_EQ(wrong, 0) << "the 32 px cat differs from the sprite";

    for (const int size : {64, 128, 256}) {
        const QImage icon = CatIconImage(size);
        const int block = size / kSpriteSize;
        wrong = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x)
                wrong += icon.pixel(x, y) != icon32.pixel(x / block, y / block) ? 1 : 0;
        }
        EXPECT_EQ(wrong, 0) << size << " px";
    }
}

// The 16 px face keeps both eyes: a white pixel inside the black head on
// each side of the centre line, mirrored.
TEST(CatIconTest, SmallestIconKeepsBothEyes)
{
    const QImage icon = CatIconImage(16);
    int eyePairs = 0;
    for (int y = 2; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool white = icon.pixel(x, y) == kWhite;
            const bool mirroredWhite = icon.pixel(15 - x, y) == kWhite;
            const bool inHead = icon.pixel(x, y - 1) == kBlack && icon.pixel(15 - x, y - 1) == kBlack;
            eyePairs += white && mirroredWhite && inHead ? 1 : 0;
        }
    }
    EXPECT_GT(eyePairs, 0);
}

TEST(CatIconTest, WindowShowsTheIcon)
{
    RaceWindow window{[] { return 0.5f; }};
    const QIcon icon = window.icon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : kCatIconSizes) {
        EXPECT_EQ(icon.availableSizes().contains(QSize(size, size)), size <= kWindowIconLargest) << size << " px";
    }
    EXPECT_EQ(Argb(icon.pixmap(QSize(32, 32), 1.0).toImage()), CatIconImage(32));
}

// What a panel of the given colour shows of an icon.
QImage OnPanel(const QImage& icon, QColor panel)
{
    QImage shown(icon.size(), QImage::Format_RGB32);
    shown.fill(panel);
    QPainter painter(&shown);
    painter.drawImage(0, 0, icon);
    return shown;
}

// A shape with its holes filled: everything the image's edge cannot reach
// without crossing the shape.
std::vector<bool> Filled(const std::vector<bool>& shape, int size)
{
    std::vector<bool> outside(shape.size(), false);
    std::vector<int> todo;
    auto reach = [&](int x, int y) {
        const int at = y * size + x;
        if (x >= 0 && y >= 0 && x < size && y < size && !shape[at] && !outside[at]) {
            outside[at] = true;
            todo.push_back(at);
        }
    };
    for (int i = 0; i < size; ++i) {
        reach(i, 0);
        reach(i, size - 1);
        reach(0, i);
        reach(size - 1, i);
    }
    while (!todo.empty()) {
        const int at = todo.back();
        todo.pop_back();
        reach(at % size - 1, at / size);
        reach(at % size + 1, at / size);
        reach(at % size, at / size - 1);
        reach(at % size, at / size + 1);
    }
    std::vector<bool> filled(shape.size());
    for (std::size_t i = 0; i < shape.size(); ++i)
        filled[i] = !outside[i];
    return filled;
}

// The silhouette an eye makes out on the panel: the pixels that stand out
// from it as WCAG asks of a graphic (3:1), with what they enclose.
std::vector<bool> SeenShape(const QImage& shown, QColor panel)
{
    const int size = shown.width();
    std::vector<bool> seen(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x)
            seen[y * size + x] = ContrastRatio(QColor(shown.pixel(x, y)), panel) >= 3.0;
    }
    return Filled(seen, size);
}

// The cat's own silhouette at that size, from the sprite: the pixels that
// are at least half cat, whatever grid a scaler samples.
std::vector<bool> CatShape(int size)
{
    const QImage sprite = SittingCat();
    std::vector<bool> black(kSpriteSize * kSpriteSize);
    for (int y = 0; y < kSpriteSize; ++y) {
        for (int x = 0; x < kSpriteSize; ++x)
            black[y * kSpriteSize + x] = sprite.pixel(x, y) == kBlack;
    }
    const std::vector<bool> cat = Filled(black, kSpriteSize);
    // Each sprite pixel cut into size x size parts, each pixel of the icon
    // into 32 x 32 of them.
    std::vector<bool> shape(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            int parts = 0;
            for (int v = y * kSpriteSize; v < (y + 1) * kSpriteSize; ++v) {
                for (int u = x * kSpriteSize; u < (x + 1) * kSpriteSize; ++u)
                    parts += cat[(v / size) * kSpriteSize + u / size] ? 1 : 0;
            }
            shape[y * size + x] = 2 * parts >= kSpriteSize * kSpriteSize;
        }
    }
    return shape;
}

// Shows the cat: what stands out from the panel covers most of the cat's
// silhouette and not much more (no tile around it), and the panel shows in
// the corners. Most, not all: at 16 px one pixel stands for four of the
// sprite, and thin ears and legs fade.
void ExpectCatShowsOn(const QImage& icon, QColor panel, const std::string& what)
{
    const int size = icon.width();
    const std::vector<bool> seen = SeenShape(OnPanel(icon, panel), panel);
    const std::vector<bool> cat = CatShape(size);
    int catPixels = 0;
    int seenPixels = 0;
    int catSeen = 0;
    for (std::size_t i = 0; i < cat.size(); ++i) {
        catPixels += cat[i] ? 1 : 0;
        seenPixels += seen[i] ? 1 : 0;
        catSeen += cat[i] && seen[i] ? 1 : 0;
    }
    const std::string where = what + " on " + panel.name().toStdString();
    EXPECT_GE(catSeen, catPixels * 2 / 3) << where << ": the cat does not stand out";
    EXPECT_LE(seenPixels, catPixels * 8 / 5) << where << ": a tile, not a cat";
    for (const int corner : {0, size - 1, size * (size - 1), size * size - 1})
        EXPECT_FALSE(seen[corner]) << where << ": no panel in the corners";
}

QString IconFile(const QString& subfolder, const char* extension)
{
    return QStringLiteral(ZAFFLE_ICON_DIR "/%1/apps/" ZAFFLE_ICON_NAME ".%2").arg(subfolder, QLatin1String(extension));
}

// The icons the repository keeps and the package installs: each is the
// drawing from today's sprite, and shows on a light and on a dark panel.
TEST(CatIconTest, KeptPngsAreTheDrawingAndShowTheCatOnLightAndDarkPanels)
{
    for (const int size : kCatIconSizes) {
        const QString file = IconFile(QStringLiteral("%1x%1").arg(size), "png");
        const QImage icon(file);
        ASSERT_EQ(icon.size(), QSize(size, size)) << file.toStdString();
        EXPECT_EQ(Argb(icon), CatIconImage(size))
            << file.toStdString() << " is not drawn from the sprite: cmake --build build --target zaffle_update_icons";
        EXPECT_GT(TransparentPixels(Argb(icon)), 0) << file.toStdString();
        for (const QColor panel : {QColor(Qt::white), kDarkPanel})
            ExpectCatShowsOn(Argb(icon), panel, file.toStdString());
    }
}

QImage RenderSvg(QSvgRenderer& renderer, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return Argb(image);
}

TEST(CatIconTest, KeptSvgShowsTheCatOnLightAndDarkPanelsAtAnySize)
{
    const QString file = IconFile(QStringLiteral("scalable"), "svg");
    QSvgRenderer renderer(file);
    ASSERT_TRUE(renderer.isValid()) << file.toStdString();
    for (const int size : {16, 24, 32, 48, 64, 96, 256}) {
        const QImage icon = RenderSvg(renderer, size);
        for (const QColor panel : {QColor(Qt::white), kDarkPanel})
            ExpectCatShowsOn(icon, panel, "SVG at " + std::to_string(size) + " px");
    }
    // Drawn from the same sprite, pixels as squares: where they fall on whole
    // pixels it is exactly the PNG icon.
    for (const int size : {32, 64, 256})
        EXPECT_EQ(RenderSvg(renderer, size), CatIconImage(size)) << size << " px";
}

}  // namespace
