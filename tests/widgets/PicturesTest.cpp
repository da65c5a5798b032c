#include "widgets/Pictures.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QResource>

#include <gtest/gtest.h>

#include <functional>

namespace bruitel {
namespace {

// True when some pixel of the picture is not fully transparent.
bool HasInk(const QPixmap& picture) {
    const QImage image = picture.toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

TEST(Pictures, IconsAreDrawnAtTheSizeShownAndOnce) {
    const struct {
        QIcon icon;
        QSize shown;
    } cases[] = {
        {CommandIcon(CommandGlyph::Play), QSize(20, 20)},
        {CommandIcon(CommandGlyph::Help), QSize(18, 18)},
        {ToggleIcon(ToggleKind::WadFunctions, true, QSize(66, 20)), QSize(66, 20)},
        {ToggleIcon(ToggleKind::SamplesPanel, false, QSize(22, 22)), QSize(22, 22)},
        {ToggleIcon(ToggleKind::TallLayout, true, QSize(28, 28)), QSize(28, 28)},
    };
    for (const auto& c : cases) {
        const QPixmap first = c.icon.pixmap(c.shown);
        EXPECT_EQ(first.deviceIndependentSize().toSize(), c.shown);
        EXPECT_TRUE(HasInk(first));
        // Drawn once: the next paint, also through a copy of the icon, takes the same picture.
        const QIcon copy = c.icon;
        EXPECT_EQ(copy.pixmap(c.shown).cacheKey(), first.cacheKey());
        // A disabled button shows a picture of its own, made from the same drawing.
        const QPixmap disabled = c.icon.pixmap(c.shown, QIcon::Disabled);
        EXPECT_TRUE(HasInk(disabled));
        EXPECT_NE(disabled.cacheKey(), first.cacheKey());
    }
}

TEST(Pictures, DragBarHasItsGripDotsEverySixPixels) {
    const QPixmap bar = DragBarPicture(QSize(24, 657));
    ASSERT_EQ(bar.deviceIndependentSize().toSize(), QSize(24, 657));
    const QImage image = bar.toImage();
    const int ratio = qRound(bar.devicePixelRatio());
    const auto at = [&](int x, int y) { return image.pixel(x * ratio, y * ratio); };
    // The shade runs across the bar only: a dot stands out from its column above the dots.
    EXPECT_NE(at(9, 170), at(9, 165)); // left dots at x 9, from y 170 every 6
    EXPECT_NE(at(9, 176), at(9, 165));
    EXPECT_EQ(at(9, 173), at(9, 165));   // between two left dots
    EXPECT_NE(at(15, 173), at(15, 165)); // right dots at x 15, 3 lower
    EXPECT_EQ(at(9, 652), at(9, 165));   // none in the last 8 pixels
}

// The resource holds the pictures as the drawing code draws them now. When a drawing changes,
// run this test with BRUITEL_WRITE_PICTURES set to src/resources/pictures/main-window.pix (the
// full path) to write the file anew.
TEST(Pictures, StoredPicturesAreTheCurrentDrawings) {
    const QByteArray drawn = DrawStoredPictures();
    if (const QString target = qEnvironmentVariable("BRUITEL_WRITE_PICTURES"); !target.isEmpty()) {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(drawn), drawn.size());
    }
    const QResource resource(QString::fromLatin1(StoredPicturesPath));
    ASSERT_TRUE(resource.isValid());
    // Read in place at start-up: kept uncompressed.
    EXPECT_EQ(resource.compressionAlgorithm(), QResource::NoCompression);
    EXPECT_TRUE(resource.uncompressedData() == drawn)
        << "the stored pictures differ from the drawings: write them anew (see above)";
}

TEST(Pictures, StoredPicturesLookExactlyAsDrawn) {
    struct Case {
        const char* what;
        std::function<QPixmap()> picture;
    };
    const Case cases[] = {
        {"command 20", [] { return CommandIcon(CommandGlyph::Play).pixmap(QSize(20, 20)); }},
        {"command 18", [] { return CommandIcon(CommandGlyph::Help).pixmap(QSize(18, 18)); }},
        // A toggle button shows its picture two pixels smaller than itself.
        {"group head",
         [] {
             return ToggleIcon(ToggleKind::WadFunctions, true, QSize(80, 22)).pixmap(QSize(78, 20));
         }},
        {"panel toggle",
         [] {
             return ToggleIcon(ToggleKind::SamplesPanel, false, QSize(25, 30))
                 .pixmap(QSize(23, 28));
         }},
        {"layout toggle",
         [] {
             return ToggleIcon(ToggleKind::TallLayout, true, QSize(30, 30)).pixmap(QSize(28, 28));
         }},
        {"tall bar", [] { return DragBarPicture(QSize(24, 773)); }},
        {"compact bar", [] { return DragBarPicture(QSize(24, 657)); }},
        // Not stored: drawn either way.
        {"other size", [] { return CommandIcon(CommandGlyph::Stop).pixmap(QSize(30, 30)); }},
    };
    // Decoded when asked for, or all ahead as the start-up does: the same pictures.
    for (const bool ahead : {false, true}) {
        if (ahead)
            DecodeStoredPictures();
        for (const Case& c : cases) {
            SetStoredPicturesUsed(true);
            const QImage stored = c.picture().toImage();
            SetStoredPicturesUsed(false);
            const QImage drawn = c.picture().toImage();
            SetStoredPicturesUsed(true);
            EXPECT_FALSE(stored.isNull()) << c.what;
            EXPECT_TRUE(stored == drawn) << c.what << (ahead ? " (decoded ahead)" : "");
        }
    }
}

} // namespace
} // namespace bruitel
