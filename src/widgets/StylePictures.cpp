#include "widgets/StylePictures.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmapCache>
#include <QStyle>

namespace bruitel {

namespace {

const QString GroupBoxFrame =
    QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");

// A value as QPixmap::load writes it into its cache keys: its bytes in memory order, each as
// two lower-case hex digits, the low one first.
template <class T> QString KeyHex(T value) {
    static constexpr char Digits[] = "0123456789abcdef";
    QString text;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        text += QLatin1Char(Digits[bytes[i] & 0xf]);
        text += QLatin1Char(Digits[(bytes[i] >> 4) & 0xf]);
    }
    return text;
}

} // namespace

QPixmap PreloadGroupBoxFrame() {
    if (QApplication::style() == nullptr ||
        QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        return {};
    const QFileInfo info(GroupBoxFrame);
    if (!info.exists())
        return {};
    const QString key = QStringLiteral("qt_pixmap") + info.absoluteFilePath() +
                        KeyHex<uint>(static_cast<uint>(info.lastModified().toSecsSinceEpoch())) +
                        KeyHex<qint64>(info.size()) + KeyHex<uint>(0 /* a pixmap, not a bitmap */);
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    QImageReader reader(GroupBoxFrame, "png");
    // The built-in reader only: no plugin is loaded, though Qt still reads each image plugin's
    // description to list them (a fraction of a millisecond).
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    picture = QPixmap::fromImage(std::move(image));
    QPixmapCache::insert(key, picture);
    return picture;
}

} // namespace bruitel
