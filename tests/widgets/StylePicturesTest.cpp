#include "widgets/StylePictures.h"

#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <memory>

namespace bruitel {
namespace {

const QString GroupBoxFrame =
    QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");

// Runs the body under the given style, then puts the application's style back.
template <class Body> void UnderStyle(const char* name, Body body) {
    const QString before = QApplication::style()->name();
    QApplication::setStyle(QStyleFactory::create(QString::fromLatin1(name)));
    body();
    QApplication::setStyle(QStyleFactory::create(before));
}

TEST(StylePictures, FusionFindsTheGroupBoxFrameAlreadyLoaded) {
    UnderStyle("fusion", [] {
        QPixmapCache::clear();
        const QPixmap preloaded = PreloadGroupBoxFrame();
        ASSERT_FALSE(preloaded.isNull());
        // What the style loads is the preloaded picture itself (Qt found it under its key)...
        const QPixmap loaded(GroupBoxFrame);
        EXPECT_EQ(loaded.cacheKey(), preloaded.cacheKey());
        // ...and it is the picture the file holds.
        QImageReader reader(GroupBoxFrame);
        EXPECT_TRUE(preloaded.toImage() == QPixmap::fromImage(reader.read()).toImage());
        // A second call finds it and reads nothing.
        EXPECT_EQ(PreloadGroupBoxFrame().cacheKey(), preloaded.cacheKey());
    });
}

TEST(StylePictures, AnotherStyleLoadsNothing) {
    UnderStyle("windows", [] {
        QPixmapCache::clear();
        EXPECT_TRUE(PreloadGroupBoxFrame().isNull());
    });
}

} // namespace
} // namespace bruitel
