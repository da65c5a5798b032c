/*
 * Draws the program's command icons, toggle pictures and drag bar with QPainter, and keeps a
 * resource of these pictures rendered ahead, which is copied instead of drawn when a name and size
 * match. DrawStoredPictures renders every picture with the store switched off and writes them in
 * the word format described below. StoredPictures indexes that resource once, and StoredImage
 * decodes a picture on first use into a shared cache. PaintedIconEngine answers QIcon's requests
 * from its own cache, then from the store, then by painting, and has the style derive the disabled
 * and selected looks. The g_storedPicturesUsed switch, set through SetStoredPicturesUsed, decides
 * whether the store is consulted at all.
 */
#include "widgets/Pictures.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QResource>
#include <QStyle>
#include <QStyleOption>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

// The resources live in a static library: naming their initializer links them in.
static void InitPictureResources() {
    // Registers the resource compiled under the name "resources"; StoredPictures and
    // DrawStoredPictures both call this before touching it.
    Q_INIT_RESOURCE(resources);
}

namespace bruitel {

namespace {

// The shared palette of the drawing functions below; the other colours are written in place.
const QColor Ink(0x2c, 0x3e, 0x50);
const QColor Green(0x2e, 0x8b, 0x57);
const QColor Red(0xc0, 0x39, 0x2b);
const QColor Blue(0x2a, 0x6f, 0xb0);
const QColor Orange(0xd3, 0x6b, 0x00);
const QColor Paper(0xfd, 0xfd, 0xf7);
const QColor Yellow(0xf2, 0xc1, 0x4e);

// The pixel ratio of the screens: pictures are drawn for it, so they stay sharp where a
// logical pixel takes several device pixels.
qreal ScreenPixelRatio() {
    // Without a QGuiApplication, qGuiApp is null and a ratio of 1 is used.
    return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
}

// ---- stored pictures ----
//
// The resource file holds little-endian 32-bit words: the mark StoreMark and the number of
// pictures, then for each picture the length of its name in bytes, the name padded with zeros
// to whole words, its width, its height, the number of words of its pixels and those words.
// The pixels (premultiplied ARGB, row after row) are written in stretches: a word with the top
// bit set gives a run of one pixel (its count in the other bits, the pixel in the next word);
// a word without it gives that many pixels, each in its own word, that follow.

constexpr quint32 StoreMark = 0x31585042; // "BPX1"
constexpr quint32 RunBit = 0x80000000u;

// Starts on. DrawStoredPictures turns it off while it renders, so the new pictures come from the
// drawing code and not from the old store; SetStoredPicturesUsed sets it from outside.
bool g_storedPicturesUsed = true;

// The name of a stored picture: what is drawn (which also tells the design size) and the size.
QString StoredName(const QString& picture, QSize size) {
    // Writer and reader must build names the same way: picture "command 3" at 20x20 is stored as
    // "command 3 20x20".
    return QStringLiteral("%1 %2x%3").arg(picture).arg(size.width()).arg(size.height());
}

void AppendWord(QByteArray& out, quint32 word) {
    char bytes[4];
    // Words are written little-endian whatever the host's byte order, matching qFromLittleEndian
    // in the reader.
    qToLittleEndian(word, bytes);
    out.append(bytes, 4);
}

void AppendPicture(QByteArray& out, const QString& name, const QImage& drawn) {
    // Converting makes each pixel one 32-bit premultiplied word, the same format Decode fills.
    const QImage image = drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QByteArray nameBytes = name.toUtf8();
    // The exact byte length comes before the name, so the reader knows where the padding starts.
    AppendWord(out, static_cast<quint32>(nameBytes.size()));
    QByteArray padded = nameBytes;
    // Pads to a whole word: a 5-byte name gets (4 - 1) % 4 = 3 zeros, and an 8-byte name gets
    // none.
    padded.append((4 - nameBytes.size() % 4) % 4, '\0');
    out.append(padded);
    AppendWord(out, static_cast<quint32>(image.width()));
    AppendWord(out, static_cast<quint32>(image.height()));

    std::vector<quint32> pixels;
    pixels.reserve(static_cast<std::size_t>(image.width()) * image.height());
    // Only width words are taken from each row, so the list holds exactly width × height pixels in
    // row order.
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
        pixels.insert(pixels.end(), line, line + image.width());
    }
    std::vector<quint32> words;
    std::vector<quint32> single;
    const auto flushSingle = [&] {
        if (single.empty())
            return;
        words.push_back(static_cast<quint32>(single.size()));
        words.insert(words.end(), single.begin(), single.end());
        single.clear();
    };
    // Example: pixels A A A A B C C give a run word 0x80000004 and then A, followed, at the final
    // flush, by 3, B, C, C; runs shorter than three go into the pending literal group.
    for (std::size_t i = 0; i < pixels.size();) {
        std::size_t run = 1;
        while (i + run < pixels.size() && pixels[i + run] == pixels[i])
            ++run;
        // A run costs two words, so runs of one or two pixels are cheaper written as literals.
        if (run >= 3) {
            flushSingle();
            words.push_back(RunBit | static_cast<quint32>(run));
            words.push_back(pixels[i]);
        } else {
            single.insert(single.end(), run, pixels[i]);
        }
        i += run;
    }
    // Writes any literal pixels still pending after the last run.
    flushSingle();
    // The picture's word count comes before its words, so the reader can check it against the
    // file's end before using them.
    AppendWord(out, static_cast<quint32>(words.size()));
    for (const quint32 word : words)
        AppendWord(out, word);
}

// Points into the registered resource's bytes rather than copying them; the words are read with
// qFromLittleEndian because they need not be aligned.
struct StoredPicture {
    QSize size;
    const uchar* words = nullptr; // little-endian, not aligned
    quint32 count = 0;
};

// Reads the resource's table of pictures once. A file that does not read as written gives no
// pictures (they are then drawn), never a picture from outside the file.
const std::map<QString, StoredPicture>& StoredPictures() {
    // A function-local static, so the table is built on the first call only.
    static const std::map<QString, StoredPicture> pictures = [] {
        InitPictureResources();
        std::map<QString, StoredPicture> found;
        const QResource resource(QString::fromLatin1(StoredPicturesPath));
        // For a compressed resource, data() would give compressed bytes, so only an uncompressed
        // one is read.
        if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
            return found;
        const uchar* data = resource.data();
        // Trailing bytes short of a whole word are ignored.
        const quint64 words = static_cast<quint64>(resource.size()) / 4;
        quint64 at = 0;
        // Each read is checked against the word count and fails at the end instead of reading past
        // it.
        const auto word = [&](quint32& value) {
            if (at >= words)
                return false;
            value = qFromLittleEndian<quint32>(data + 4 * at++);
            return true;
        };
        quint32 mark = 0, count = 0;
        // A wrong mark or a file too short for the header gives the empty table.
        if (!word(mark) || mark != StoreMark || !word(count))
            return found;
        // Entries go into `read`, and it is returned only after all `count` entries parse. A
        // failure midway returns the still-empty `found`, so a damaged file gives no pictures, not
        // just the ones before the damage.
        std::map<QString, StoredPicture> read;
        for (quint32 k = 0; k < count; ++k) {
            quint32 nameLength = 0, width = 0, height = 0, pixelWords = 0;
            // The name's byte length is bounded by the bytes left before the string is built from
            // them.
            if (!word(nameLength) || nameLength > 4 * (words - at))
                return found;
            const QString name = QString::fromUtf8(reinterpret_cast<const char*>(data + 4 * at),
                                                   static_cast<qsizetype>(nameLength));
            // Skips the padded name: a 5-byte name takes (5 + 3) / 4 = 2 words.
            at += (nameLength + 3) / 4;
            // Sides of zero or above 4096, or a pixel count running past the end of the file,
            // reject the file. Whether the words really make the picture is checked later in
            // Decode.
            if (!word(width) || !word(height) || !word(pixelWords) || width == 0 || height == 0 ||
                width > 4096 || height > 4096 || pixelWords > words - at)
                return found;
            // A name that appears twice keeps its later entry.
            read[name] = {QSize(static_cast<int>(width), static_cast<int>(height)), data + 4 * at,
                          pixelWords};
            at += pixelWords;
        }
        return read;
    }();
    return pictures;
}

// The pixels of a stored picture, or a null image when its words do not make the picture.
QImage Decode(const StoredPicture& stored) {
    const QSize size = stored.size;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The pixel total is computed in 64 bits; written never exceeds it, so total - written below
    // cannot wrap.
    const quint64 total = static_cast<quint64>(size.width()) * size.height();
    quint64 written = 0;
    auto* out = reinterpret_cast<quint32*>(image.bits());
    const auto read = [&](quint32 k) { return qFromLittleEndian<quint32>(stored.words + 4 * k); };
    for (quint32 k = 0; k < stored.count;) {
        const quint32 token = read(k++);
        // The stretch length is the token without its top bit. A stretch longer than the pixels
        // left fails before anything is written, so the image is never overrun.
        const quint64 length = token & ~RunBit;
        if (length > total - written)
            return {};
        if ((token & RunBit) != 0) {
            // A run needs one more word, its pixel.
            if (k >= stored.count)
                return {};
            std::fill_n(out + written, length, read(k++));
        } else {
            // A literal stretch needs `length` words still present.
            if (length > stored.count - k)
                return {};
            for (quint64 i = 0; i < length; ++i)
                out[written + i] = read(k++);
        }
        written += length;
    }
    // A stream that ends short of the full picture gives a null image, so unwritten pixels are
    // never shown.
    return written == total ? image : QImage();
}

// Stored pictures already decoded, by name.
std::map<QString, QImage>& DecodedPictures() {
    // Shared by all icon engines and the drag bar; entries are added and never removed, and only
    // images that decoded are kept.
    static std::map<QString, QImage> decoded;
    return decoded;
}

// The stored picture of that name and size, or a null image.
QImage StoredImage(const QString& picture, QSize size) {
    // With the store switched off, even pictures already decoded are not used.
    if (!g_storedPicturesUsed)
        return {};
    const QString name = StoredName(picture, size);
    auto& decoded = DecodedPictures();
    if (const auto done = decoded.find(name); done != decoded.end())
        return done->second;
    const auto& pictures = StoredPictures();
    const auto found = pictures.find(name);
    // The name already carries the size; checking the stored size as well refuses an entry whose
    // header disagrees with its name.
    if (found == pictures.end() || found->second.size != size)
        return {};
    QImage image = Decode(found->second);
    if (!image.isNull())
        decoded.emplace(name, image);
    return image;
}

// An icon drawn in code: each picture is drawn when first asked for, directly at the size it
// is shown, and kept for the next paints (copies of the icon share it). A picture that is
// stored is copied instead of drawn.
class PaintedIconEngine : public QIconEngine {
public:
    // `draw` paints the picture in the box (0, 0, design size); `name` says what it draws, with
    // its design size, for the stored pictures.
    PaintedIconEngine(QSize design, QString name, std::function<void(QPainter&)> draw)
        : m_design(design), m_name(std::move(name)), m_draw(std::move(draw)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // The device's pixel ratio turns the logical rect into device pixels; without a device, 1
        // is used.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        // Example: a 24x24 rect at ratio 2 asks for 48x48 at scale 2, so a 24x24 design is drawn
        // at 48x48 and shown on 24x24 logical pixels.
        const QPixmap picture = scaledPixmap(rect.size() * ratio, mode, state, ratio);
        const QSize shown = picture.deviceIndependentSize().toSize();
        // The picture may be smaller than the rect, since its proportions are kept, so it is
        // centred in the rect.
        painter->drawPixmap(
            QRect(rect.center() - QPoint(shown.width() / 2, shown.height() / 2), shown), picture);
    }

    // At scale 1, device and logical pixels are the same.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // `size` is in device pixels: the picture is its design size at `scale`, made smaller to
    // fit in `size` with its proportions kept.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // An empty request or an empty design size gives a null pixmap and puts nothing in the
        // cache.
        if (size.isEmpty() || m_design.isEmpty())
            return {};
        if (scale <= 0)
            scale = 1.0;
        const QSize drawn = fitted(size, scale);
        // Active looks as Normal; Disabled and Selected are made from it by the style.
        const bool plain = mode == QIcon::Normal || mode == QIcon::Active;
        // Normal and Active share one entry; every other mode is cached by its own value beside
        // the drawn size.
        const auto key = std::make_tuple(drawn.width(), drawn.height(), plain ? 0 : int(mode));
        if (const auto cached = m_cache.find(key); cached != m_cache.end())
            return cached->second;
        QPixmap picture;
        // The store holds pictures rendered at scale 1 in the plain look only, so it is asked only
        // then, and only its exact drawn size can match.
        QImage stored = plain && scale == 1.0 ? StoredImage(m_name, drawn) : QImage();
        if (!stored.isNull()) {
            picture = QPixmap::fromImage(std::move(stored));
        } else if (plain) {
            picture = QPixmap(drawn);
            picture.fill(Qt::transparent);
            QPainter p(&picture);
            p.setRenderHint(QPainter::Antialiasing);
            // Maps the design box onto the drawn size: a 24x24 design drawn at 20x20 is scaled by
            // 20/24 on each axis.
            p.scale(qreal(drawn.width()) / m_design.width(),
                    qreal(drawn.height()) / m_design.height());
            m_draw(p);
        } else {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            // Gets the Normal picture at the same size through this method, which caches it as
            // well, and has the current style derive the disabled or selected look from it.
            picture = QApplication::style()->generatedIconPixmap(
                mode, scaledPixmap(size, QIcon::Normal, state, scale), &option);
        }
        // The ratio makes the pixmap show at drawn ÷ scale logical pixels, which is what paint()
        // centres.
        picture.setDevicePixelRatio(scale);
        m_cache.emplace(key, picture);
        return picture;
    }

    // At scale 1, this is the size pixmap() would return for `size`.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        return fitted(size, 1.0);
    }
    // The copy takes the cache with it; QPixmap shares pixel data between copies.
    QIconEngine* clone() const override { return new PaintedIconEngine(*this); }
    QString key() const override { return QStringLiteral("BruitelPainted"); }

private:
    // The design size at `scale`, made smaller to fit in `bound` with its proportions kept.
    QSize fitted(const QSize& bound, qreal scale) const {
        // Never enlarges: with a 24x24 design, a bound of 32x32 keeps 24x24 and a bound of 20x20
        // gives 20x20. The result is at least 1x1.
        QSize size(qRound(m_design.width() * scale), qRound(m_design.height() * scale));
        if (size.width() > bound.width() || size.height() > bound.height())
            size.scale(bound, Qt::KeepAspectRatio);
        return size.expandedTo(QSize(1, 1));
    }

    QSize m_design;
    QString m_name;
    std::function<void(QPainter&)> m_draw;
    std::map<std::tuple<int, int, int>, QPixmap> m_cache;
};

// Round caps and joins for every stroke, so line ends and corners stay soft at small sizes.
QPen pen(const QColor& color, qreal width = 2.0) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Two slanted uprights and two crossbars, placed as fractions of the box, so the sign follows any
// box it is given.
void drawHash(QPainter& p, QRectF box, const QColor& color) {
    p.setPen(pen(color, 2.0));
    p.setBrush(Qt::NoBrush);
    const qreal x0 = box.left(), y0 = box.top(), w = box.width(), h = box.height();
    p.drawLine(QPointF(x0 + w * 0.40, y0), QPointF(x0 + w * 0.28, y0 + h));
    p.drawLine(QPointF(x0 + w * 0.78, y0), QPointF(x0 + w * 0.66, y0 + h));
    p.drawLine(QPointF(x0 + w * 0.08, y0 + h * 0.33), QPointF(x0 + w * 0.98, y0 + h * 0.33));
    p.drawLine(QPointF(x0, y0 + h * 0.68), QPointF(x0 + w * 0.90, y0 + h * 0.68));
}

void drawWave(QPainter& p, QRectF box, const QColor& color) {
    p.setPen(pen(color, 2.0));
    // Seven bars, each a fraction of the box height and centred on the box's middle line.
    const qreal heights[] = {0.3, 0.7, 1.0, 0.55, 0.85, 0.4, 0.2};
    const int count = 7;
    // The step divides the width into six gaps, so the first and last bars lie on the box's edges.
    const qreal step = box.width() / (count - 1);
    for (int i = 0; i < count; ++i) {
        const qreal x = box.left() + i * step;
        const qreal half = box.height() * heights[i] / 2;
        p.drawLine(QPointF(x, box.center().y() - half), QPointF(x, box.center().y() + half));
    }
}

void drawCube(QPainter& p, QRectF box, const QColor& color) {
    // Three faces meeting at `mid`: top, left and right, filled from light to dark; `color` only
    // outlines them.
    const qreal cx = box.center().x(), w = box.width() / 2, h = box.height();
    const QPointF top(cx, box.top()), left(cx - w, box.top() + h * 0.25),
        right(cx + w, box.top() + h * 0.25), mid(cx, box.top() + h * 0.5),
        bottomLeft(cx - w, box.top() + h * 0.75), bottomRight(cx + w, box.top() + h * 0.75),
        bottom(cx, box.bottom());
    p.setPen(pen(color, 1.6));
    p.setBrush(QColor(0xa9, 0xcc, 0xe3));
    p.drawPolygon(QPolygonF({top, right, mid, left}));
    p.setBrush(QColor(0x5d, 0x9c, 0xcf));
    p.drawPolygon(QPolygonF({left, mid, bottom, bottomLeft}));
    p.setBrush(QColor(0x34, 0x6f, 0xa3));
    p.drawPolygon(QPolygonF({mid, right, bottomRight, bottom}));
}

void drawDocument(QPainter& p, QRectF box) {
    QPainterPath page;
    // The folded corner is cut at 35% of the width, both across and down.
    const qreal fold = box.width() * 0.35;
    page.moveTo(box.topLeft());
    page.lineTo(box.right() - fold, box.top());
    page.lineTo(box.right(), box.top() + fold);
    page.lineTo(box.bottomRight());
    page.lineTo(box.bottomLeft());
    page.closeSubpath();
    p.setPen(pen(Ink, 1.6));
    p.setBrush(Paper);
    p.drawPath(page);
    p.drawLine(QPointF(box.right() - fold, box.top()),
               QPointF(box.right() - fold, box.top() + fold));
    p.drawLine(QPointF(box.right() - fold, box.top() + fold),
               QPointF(box.right(), box.top() + fold));
    p.setPen(pen(QColor(0x7f, 0x8c, 0x8d), 1.4));
    // Three text lines at 45%, 62% and 79% of the height, inset 3 units from each side.
    for (int i = 0; i < 3; ++i) {
        const qreal y = box.top() + box.height() * (0.45 + 0.17 * i);
        p.drawLine(QPointF(box.left() + 3, y), QPointF(box.right() - 3, y));
    }
}

void drawArrow(QPainter& p, QPointF from, QPointF to, const QColor& color, qreal width = 2.4) {
    p.setPen(pen(color, width));
    p.drawLine(from, to);
    // The head's two strokes leave the tip at the line's angle plus and minus 2.5 / 4 × 1.6 = 1.0
    // radian, five units long. Subtracting from the tip sends them back along the line.
    const qreal angle = std::atan2(to.y() - from.y(), to.x() - from.x());
    const qreal head = 5.0;
    for (const qreal side : {2.5, -2.5}) {
        p.drawLine(to, QPointF(to.x() - head * std::cos(angle + side / 4.0 * 1.6),
                               to.y() - head * std::sin(angle + side / 4.0 * 1.6)));
    }
}

// A small round sign in the lower right corner: +, -, check or arrow.
enum class Badge { Plus, Minus, Check, Down, Cross };
void drawBadge(QPainter& p, Badge badge) {
    // A fixed circle in the lower right of the 24-unit design box, over whatever glyph was drawn
    // before it.
    const QRectF circle(13, 13, 11, 11);
    // Red for Minus and Cross, blue for Down, green for Plus and Check.
    const QColor fill = badge == Badge::Minus || badge == Badge::Cross ? Red
                        : badge == Badge::Down                         ? Blue
                                                                       : Green;
    p.setPen(pen(Qt::white, 1.2));
    p.setBrush(fill);
    p.drawEllipse(circle);
    p.setPen(pen(Qt::white, 1.8));
    const QPointF c = circle.center();
    switch (badge) {
    case Badge::Plus:
        p.drawLine(QPointF(c.x() - 3, c.y()), QPointF(c.x() + 3, c.y()));
        p.drawLine(QPointF(c.x(), c.y() - 3), QPointF(c.x(), c.y() + 3));
        break;
    case Badge::Minus:
        p.drawLine(QPointF(c.x() - 3, c.y()), QPointF(c.x() + 3, c.y()));
        break;
    case Badge::Check:
        p.drawPolyline(QPolygonF({QPointF(c.x() - 3, c.y()), QPointF(c.x() - 1, c.y() + 2.5),
                                  QPointF(c.x() + 3.2, c.y() - 2.5)}));
        break;
    case Badge::Down:
        p.drawLine(QPointF(c.x(), c.y() - 3.2), QPointF(c.x(), c.y() + 3));
        p.drawPolyline(QPolygonF({QPointF(c.x() - 2.8, c.y() + 0.2), QPointF(c.x(), c.y() + 3),
                                  QPointF(c.x() + 2.8, c.y() + 0.2)}));
        break;
    case Badge::Cross:
        p.drawLine(QPointF(c.x() - 2.5, c.y() - 2.5), QPointF(c.x() + 2.5, c.y() + 2.5));
        p.drawLine(QPointF(c.x() + 2.5, c.y() - 2.5), QPointF(c.x() - 2.5, c.y() + 2.5));
        break;
    }
}

void drawGear(QPainter& p, QPointF c, qreal radius, const QColor& color) {
    QPainterPath gear;
    const int teeth = 8;
    // Sixteen points that alternate between the full radius and 74% of it, giving eight teeth;
    // each point becomes a short edge spanning π / (8 × 2.2) either side of its angle.
    for (int i = 0; i < teeth * 2; ++i) {
        const qreal angle = i * M_PI / teeth;
        const qreal r = (i % 2 == 0) ? radius : radius * 0.74;
        const qreal a0 = angle - M_PI / (teeth * 2.2), a1 = angle + M_PI / (teeth * 2.2);
        const QPointF p0(c.x() + r * std::cos(a0), c.y() + r * std::sin(a0));
        const QPointF p1(c.x() + r * std::cos(a1), c.y() + r * std::sin(a1));
        if (i == 0)
            gear.moveTo(p0);
        else
            gear.lineTo(p0);
        gear.lineTo(p1);
    }
    gear.closeSubpath();
    gear.addEllipse(c, radius * 0.32, radius * 0.32);
    // The odd-even rule leaves the inner circle as a hole through the gear.
    gear.setFillRule(Qt::OddEvenFill);
    p.setPen(pen(color.darker(130), 1.0));
    p.setBrush(color);
    p.drawPath(gear);
}

// The pencil is built along +x from its tip and then turned −45°; save and restore keep the turn
// out of whatever is drawn after.
void drawPencil(QPainter& p, QPointF tip, qreal length, const QColor& color) {
    p.save();
    p.translate(tip);
    p.rotate(-45);
    QPainterPath body;
    body.moveTo(0, 0);
    body.lineTo(5, -2.6);
    body.lineTo(length, -2.6);
    body.lineTo(length, 2.6);
    body.lineTo(5, 2.6);
    body.closeSubpath();
    p.setPen(pen(Ink, 1.3));
    p.setBrush(color);
    p.drawPath(body);
    p.setBrush(QColor(0xf5, 0xde, 0xb3));
    p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(5, -2.6), QPointF(5, 2.6)}));
    p.restore();
}

// A tray open at the top, shared by Import and Export, which differ only in the arrow's direction
// and colour.
void drawTray(QPainter& p) {
    p.setPen(pen(Ink, 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(3, 14), QPointF(3, 21), QPointF(21, 21), QPointF(21, 14)}));
}

// Coordinates are in the 24x24 design box given by CommandEngine; the engine's scale fits them to
// the size shown.
void drawGlyph(QPainter& p, CommandGlyph glyph) {
    switch (glyph) {
    case CommandGlyph::Close:
        p.setPen(pen(Red, 3.0));
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
        break;
    case CommandGlyph::Play:
        p.setPen(pen(Green.darker(120), 1.4));
        p.setBrush(Green);
        p.drawPolygon(QPolygonF({QPointF(7, 4.5), QPointF(19.5, 12), QPointF(7, 19.5)}));
        break;
    case CommandGlyph::Stop:
        p.setPen(pen(Red.darker(120), 1.4));
        p.setBrush(Red);
        p.drawRoundedRect(QRectF(6, 6, 12, 12), 2, 2);
        break;
    case CommandGlyph::Search:
        p.setPen(pen(Ink, 2.2));
        p.setBrush(QColor(0xd6, 0xea, 0xf8));
        p.drawEllipse(QPointF(10, 10), 6, 6);
        p.setPen(pen(Ink, 3.2));
        p.drawLine(QPointF(14.5, 14.5), QPointF(20, 20));
        break;
    case CommandGlyph::Add:
        p.setPen(pen(Green, 3.4));
        p.drawLine(QPointF(12, 5), QPointF(12, 19));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
        break;
    case CommandGlyph::Remove:
        p.setPen(pen(Red, 3.4));
        p.drawLine(QPointF(5, 12), QPointF(19, 12));
        break;
    case CommandGlyph::Rename:
        p.setPen(pen(Ink, 1.6));
        p.drawLine(QPointF(3, 21), QPointF(21, 21));
        drawPencil(p, QPointF(5, 18), 16, Orange);
        break;
    case CommandGlyph::Folder: {
        QPainterPath folder;
        folder.moveTo(3, 6);
        folder.lineTo(9, 6);
        folder.lineTo(11, 8);
        folder.lineTo(21, 8);
        folder.lineTo(21, 19);
        folder.lineTo(3, 19);
        folder.closeSubpath();
        p.setPen(pen(QColor(0x9a, 0x6b, 0x12), 1.5));
        p.setBrush(Yellow);
        p.drawPath(folder);
        p.drawLine(QPointF(3, 11), QPointF(21, 11));
        break;
    }
    case CommandGlyph::Accept:
        p.setPen(pen(Green, 3.4));
        p.drawPolyline(QPolygonF({QPointF(5, 12.5), QPointF(10, 17.5), QPointF(19.5, 6.5)}));
        break;
    case CommandGlyph::AddLetter:
        drawHash(p, QRectF(3, 3, 14, 14), Ink);
        drawBadge(p, Badge::Plus);
        break;
    case CommandGlyph::RemoveLetter:
        drawHash(p, QRectF(3, 3, 14, 14), Ink);
        drawBadge(p, Badge::Minus);
        break;
    case CommandGlyph::EraseObject: {
        p.save();
        p.translate(12, 12);
        p.rotate(-40);
        p.setPen(pen(Ink, 1.4));
        p.setBrush(QColor(0xf4, 0x8f, 0xb1));
        p.drawRoundedRect(QRectF(-9, -4.5, 10, 9), 1.5, 1.5);
        p.setBrush(QColor(0xe0, 0xe6, 0xea));
        p.drawRoundedRect(QRectF(1, -4.5, 8, 9), 1.5, 1.5);
        p.restore();
        p.setPen(pen(QColor(0x95, 0xa5, 0xa6), 1.4));
        p.drawLine(QPointF(4, 21), QPointF(20, 21));
        break;
    }
    case CommandGlyph::RemoveAll:
        p.setPen(pen(Ink, 1.8));
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF(3, 4.5 + i * 4.5), QPointF(13, 4.5 + i * 4.5));
        p.setPen(pen(Blue, 1.8));
        for (int i = 0; i < 4; ++i)
            p.drawPoint(QPointF(16, 4.5 + i * 4.5));
        drawBadge(p, Badge::Cross);
        break;
    case CommandGlyph::ReplaceLetter:
        drawHash(p, QRectF(2, 2, 9, 9), Ink);
        drawHash(p, QRectF(13, 13, 9, 9), Blue);
        drawArrow(p, QPointF(15, 4), QPointF(20, 9), Orange, 2.0);
        drawArrow(p, QPointF(9, 20), QPointF(4, 15), Orange, 2.0);
        break;
    case CommandGlyph::Objects:
        drawCube(p, QRectF(4, 3, 16, 18), Ink);
        break;
    case CommandGlyph::GlobalSounds:
        p.setPen(pen(Blue.darker(130), 1.6));
        p.setBrush(QColor(0xd6, 0xea, 0xf8));
        p.drawEllipse(QPointF(12, 12), 9, 9);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(12, 12), 4, 9);
        p.drawLine(QPointF(3, 12), QPointF(21, 12));
        p.drawLine(QPointF(12, 3), QPointF(12, 21));
        break;
    case CommandGlyph::ViewWad: {
        QPainterPath eye;
        eye.moveTo(2, 12);
        eye.quadTo(12, 2, 22, 12);
        eye.quadTo(12, 22, 2, 12);
        p.setPen(pen(Ink, 1.8));
        p.setBrush(Paper);
        p.drawPath(eye);
        p.setBrush(Blue);
        p.drawEllipse(QPointF(12, 12), 3.8, 3.8);
        p.setBrush(Ink);
        p.drawEllipse(QPointF(12, 12), 1.4, 1.4);
        break;
    }
    case CommandGlyph::References:
        p.setPen(pen(Ink, 1.5));
        p.setBrush(QColor(0x5d, 0x9c, 0xcf));
        p.drawRoundedRect(QRectF(4, 3, 14, 18), 1.5, 1.5);
        p.setBrush(Paper);
        p.drawRect(QRectF(7, 3, 11, 15));
        drawHash(p, QRectF(9, 6, 7, 7), Ink);
        p.setPen(pen(Red, 2.0));
        p.drawLine(QPointF(15, 18), QPointF(15, 22));
        break;
    case CommandGlyph::LoadSam:
        drawWave(p, QRectF(2, 3, 14, 14), Blue);
        drawBadge(p, Badge::Down);
        break;
    case CommandGlyph::LoadWas:
        drawCube(p, QRectF(2, 2, 13, 15), Ink);
        drawBadge(p, Badge::Down);
        break;
    case CommandGlyph::Help: {
        p.setPen(pen(Blue.darker(120), 1.4));
        p.setBrush(Blue);
        p.drawEllipse(QPointF(12, 12), 9.5, 9.5);
        QFont font;
        font.setBold(true);
        // The size is set in pixels of the design box, so the mark scales with the painter like
        // the strokes.
        font.setPixelSize(14);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case CommandGlyph::Parameters:
        drawGear(p, QPointF(12, 12), 9.5, QColor(0x7f, 0x8c, 0x8d));
        break;
    case CommandGlyph::OpenText:
        drawDocument(p, QRectF(5, 2, 14, 20));
        break;
    case CommandGlyph::CheckSamples:
        drawWave(p, QRectF(2, 3, 14, 14), Ink);
        drawBadge(p, Badge::Check);
        break;
    case CommandGlyph::Import:
        drawTray(p);
        drawArrow(p, QPointF(12, 2), QPointF(12, 16), Green);
        break;
    case CommandGlyph::Export:
        drawTray(p);
        drawArrow(p, QPointF(12, 17), QPointF(12, 3), Blue);
        break;
    case CommandGlyph::Apply:
        p.setPen(pen(Ink, 1.5));
        p.setBrush(Blue);
        p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
        p.setBrush(Paper);
        p.drawRect(QRectF(7, 3, 10, 7));
        p.setBrush(QColor(0xd6, 0xea, 0xf8));
        p.drawRect(QRectF(6, 13, 12, 8));
        p.setPen(pen(Ink, 1.6));
        p.drawLine(QPointF(14, 5), QPointF(14, 8));
        break;
    case CommandGlyph::Generate:
        p.setPen(pen(Orange.darker(140), 1.3));
        p.setBrush(QColor(0xf3, 0x9c, 0x12));
        p.drawPolygon(QPolygonF({QPointF(14, 2), QPointF(5, 13.5), QPointF(11, 13.5),
                                 QPointF(9, 22), QPointF(19, 9.5), QPointF(13, 9.5)}));
        break;
    case CommandGlyph::Clipboard:
        p.setPen(pen(QColor(0x8e, 0x5a, 0x2b), 1.5));
        p.setBrush(QColor(0xc8, 0x8a, 0x4b));
        p.drawRoundedRect(QRectF(4, 4, 16, 18), 2, 2);
        p.setBrush(Paper);
        p.setPen(pen(Ink, 1.2));
        p.drawRect(QRectF(6.5, 7, 11, 12.5));
        p.setBrush(QColor(0x95, 0xa5, 0xa6));
        p.drawRoundedRect(QRectF(8.5, 2, 7, 4), 1.2, 1.2);
        p.setPen(pen(QColor(0x7f, 0x8c, 0x8d), 1.2));
        p.drawLine(QPointF(8.5, 11), QPointF(15.5, 11));
        p.drawLine(QPointF(8.5, 14), QPointF(15.5, 14));
        p.drawLine(QPointF(8.5, 17), QPointF(13, 17));
        break;
    case CommandGlyph::RestoreLine: {
        QPainterPath turn;
        turn.moveTo(6, 9);
        turn.lineTo(15, 9);
        turn.cubicTo(22, 9, 22, 20, 15, 20);
        turn.lineTo(8, 20);
        p.setPen(pen(Blue, 2.6));
        p.setBrush(Qt::NoBrush);
        p.drawPath(turn);
        p.drawPolyline(QPolygonF({QPointF(10, 4.5), QPointF(5.5, 9), QPointF(10, 13.5)}));
        break;
    }
    }
}

// Draws only the sign inside `box`; TallLayout draws nothing here because drawToggle handles it
// whole and returns first.
void drawToggleGlyph(QPainter& p, ToggleKind kind, QRectF box, const QColor& ink) {
    switch (kind) {
    case ToggleKind::WadFunctions: {
        // A WAD: a stack of three disks.
        p.setPen(pen(ink, 1.5));
        // The disks are drawn from the bottom up, so the top disk, the lighter one, covers the
        // others.
        for (int i = 2; i >= 0; --i) {
            const QRectF disk(box.left(), box.top() + i * box.height() / 4.0, box.width(),
                              box.height() / 2.2);
            p.setBrush(i == 0 ? QColor(0xf3, 0x9c, 0x12) : QColor(0xe6, 0x7e, 0x22));
            p.drawEllipse(disk);
        }
        break;
    }
    case ToggleKind::PgmFunctions:
        drawGear(p, box.center(), box.width() / 2, QColor(0x7f, 0x8c, 0x8d));
        break;
    case ToggleKind::Modifications:
        // The pencil is longer than the box (1.2 × its width), starting from just inside the lower
        // left.
        drawPencil(p, QPointF(box.left() + 1, box.bottom() - 1), box.width() * 1.2, Orange);
        break;
    case ToggleKind::EditFunctions:
        p.setPen(pen(ink, 1.4));
        p.setBrush(Paper);
        p.drawRect(box);
        p.setBrush(QColor(0x5d, 0x9c, 0xcf));
        // Three equal columns inside a 2-unit margin, each 1.5 units narrower than its share.
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(box.left() + 2 + i * (box.width() - 4) / 3.0, box.top() + 2,
                              (box.width() - 4) / 3.0 - 1.5, box.height() - 4));
        break;
    case ToggleKind::WadsPanel:
        drawHash(p, box, ink);
        break;
    case ToggleKind::LettersPanel:
        drawCube(p, box, ink);
        break;
    case ToggleKind::SamplesPanel:
        drawWave(p, box, ink);
        break;
    case ToggleKind::TallLayout:
        break;
    }
}

// Draws a toggle's picture in the box (0, 0, size).
void drawToggle(QPainter& p, ToggleKind kind, bool on, QSize size) {
    // Inset by one unit so the outline's stroke is not clipped at the picture's edge.
    const QRectF frame = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(1, 1, -1, -1);
    const QColor accent(0x2a, 0x6f, 0xb0);

    // The layout toggle skips the shared frame and is drawn as a round button.
    if (kind == ToggleKind::TallLayout) {
        // A round button with a double chevron: down (extend) when compact, up when tall.
        p.setPen(pen(accent.darker(130), 1.2));
        p.setBrush(on ? accent : QColor(0xec, 0xf0, 0xf1));
        const qreal side = std::min(frame.width(), frame.height());
        const QRectF round(frame.center().x() - side / 2, frame.center().y() - side / 2, side,
                           side);
        p.drawEllipse(round);
        p.setPen(pen(on ? Qt::white : accent, 2.2));
        const QPointF c = round.center();
        // dir is −1 when on, which turns both chevrons upward.
        const qreal d = side * 0.18, dir = on ? -1 : 1;
        for (const qreal offset : {-d * 0.9, d * 0.9}) {
            const qreal y = c.y() + offset;
            p.drawPolyline(QPolygonF({QPointF(c.x() - d * 1.5, y - dir * d * 0.7),
                                      QPointF(c.x(), y + dir * d * 0.7),
                                      QPointF(c.x() + d * 1.5, y - dir * d * 0.7)}));
        }
        return;
    }

    // Group heads are the wide toggles (80x22 in DrawStoredPictures): a chevron, the group's sign
    // and two rules. The others show only a centred sign.
    const bool isGroupHead = kind == ToggleKind::WadFunctions || kind == ToggleKind::PgmFunctions ||
                             kind == ToggleKind::Modifications || kind == ToggleKind::EditFunctions;
    p.setPen(pen(on ? accent.darker(120) : QColor(0x95, 0xa5, 0xa6), 1.2));
    p.setBrush(on ? QColor(0xd6, 0xe6, 0xf5) : QColor(0xf4, 0xf6, 0xf7));
    p.drawRoundedRect(frame, 4, 4);

    if (isGroupHead) {
        // A chevron at the left (pointing down when the group is open) and the group's sign.
        const qreal cy = frame.center().y();
        const qreal cx = frame.left() + 10;
        p.setPen(pen(on ? accent : QColor(0x7f, 0x8c, 0x8d), 2.2));
        if (on)
            p.drawPolyline(QPolygonF(
                {QPointF(cx - 4, cy - 2), QPointF(cx, cy + 2.5), QPointF(cx + 4, cy - 2)}));
        else
            p.drawPolyline(QPolygonF(
                {QPointF(cx - 2, cy - 4), QPointF(cx + 2.5, cy), QPointF(cx - 2, cy + 4)}));
        // The sign is 8 units shorter than the frame and moved 6 units right of the centre,
        // leaving room for the chevron at the left.
        const qreal g = frame.height() - 8;
        const QRectF glyphBox(frame.center().x() - g / 2 + 6, frame.top() + 4, g, g);
        // Dims the sign when off, and resets the opacity afterwards so the rules are drawn at full
        // strength.
        p.setOpacity(on ? 1.0 : 0.55);
        drawToggleGlyph(p, kind, glyphBox, Ink);
        p.setOpacity(1.0);
        // Two short rules either side of the sign, like a section heading.
        p.setPen(pen(on ? accent : QColor(0xbd, 0xc3, 0xc7), 1.2));
        p.drawLine(QPointF(cx + 8, cy), QPointF(glyphBox.left() - 4, cy));
        p.drawLine(QPointF(glyphBox.right() + 4, cy), QPointF(frame.right() - 6, cy));
    } else {
        // The sign is a square 10 units smaller than the frame's shorter side, centred; the
        // dimming is not reset, since nothing is drawn after it.
        const qreal g = std::min(frame.width(), frame.height()) - 10;
        const QRectF glyphBox(frame.center().x() - g / 2, frame.center().y() - g / 2, g, g);
        p.setOpacity(on ? 1.0 : 0.5);
        drawToggleGlyph(p, kind, glyphBox, on ? accent.darker(140) : Ink);
    }
}

// The speaker sign and the program's name, written upwards, at the top of a bar `width` wide
// whose middle is at `cx`.
void drawBarHead(QPainter& p, qreal cx, int width) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf3, 0x9c, 0x12));
    // The speaker sits at fixed heights, between y 5 and 21, whatever the bar's height.
    p.drawPolygon(QPolygonF({QPointF(cx - 6, 10), QPointF(cx - 3, 10), QPointF(cx + 2, 5),
                             QPointF(cx + 2, 21), QPointF(cx - 3, 16), QPointF(cx - 6, 16)}));
    p.setPen(pen(QColor(0xf3, 0x9c, 0x12), 1.4));
    p.setBrush(Qt::NoBrush);
    // QPainter takes arc angles in sixteenths of a degree: a 120° arc starting at −60°.
    p.drawArc(QRectF(cx - 2, 8, 8, 10), -60 * 16, 120 * 16);

    p.save();
    // Rotating by 90° about (cx, 34) makes the name run down the bar; the text box is `width` tall
    // and centred on the bar's middle.
    p.translate(cx, 34);
    p.rotate(90);
    QFont font;
    font.setBold(true);
    font.setPixelSize(13);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    p.setFont(font);
    p.setPen(QColor(0xec, 0xf0, 0xf1));
    p.drawText(QRectF(0, -width / 2.0, 120, width), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("BRUITEL"));
    p.restore();
}

// Named by the enum's value, so reordering CommandGlyph changes the names, and the store no longer
// matches until it is rendered again.
QString CommandName(CommandGlyph glyph) {
    return QStringLiteral("command %1").arg(static_cast<int>(glyph));
}

QString ToggleName(ToggleKind kind, bool on, QSize design) {
    // The design size goes into the name, and StoredImage adds the drawn size after it: the on
    // WadsPanel toggle drawn at 23x28 looks up "toggle <kind> 1 25x30 23x28".
    return StoredName(QStringLiteral("toggle %1 %2").arg(static_cast<int>(kind)).arg(on ? 1 : 0),
                      design);
}

// The drag bar's shade, dark to the right.
void fillBarShade(QPainter& p, const QRectF& bar) {
    // The gradient runs from the bar's left edge to its right, at every height.
    QLinearGradient shade(bar.topLeft(), bar.topRight());
    shade.setColorAt(0.0, QColor(0x3b, 0x4a, 0x5a));
    shade.setColorAt(0.6, QColor(0x2c, 0x3e, 0x50));
    shade.setColorAt(1.0, QColor(0x1f, 0x2d, 0x3a));
    p.fillRect(bar, shade);
}

PaintedIconEngine* CommandEngine(CommandGlyph glyph) {
    // Commands share a 24x24 design box, the space drawGlyph draws in.
    return new PaintedIconEngine(QSize(24, 24), CommandName(glyph),
                                 [glyph](QPainter& p) { drawGlyph(p, glyph); });
}

PaintedIconEngine* ToggleEngine(ToggleKind kind, bool on, QSize design) {
    return new PaintedIconEngine(
        design, ToggleName(kind, on, design),
        [kind, on, design](QPainter& p) { drawToggle(p, kind, on, design); });
}

// The top of the drag bar, down to the end of the program's name, is the same at every bar
// height; below it there are only the shade and the grip dots, which are quick to draw.
constexpr int BarHeadHeight = 160;
// Only the 24-pixel-wide head is stored (DrawStoredPictures), so other widths always draw theirs.
const QString BarHeadName = QStringLiteral("bar head");

} // namespace

QIcon CommandIcon(CommandGlyph glyph) {
    // The QIcon takes ownership of the new engine.
    return QIcon(CommandEngine(glyph));
}

QIcon ToggleIcon(ToggleKind kind, bool on, QSize size) {
    return QIcon(ToggleEngine(kind, on, size));
}

// Drawn anew on each call, with no cache of whole bars.
QPixmap DragBarPicture(QSize size) {
    const qreal ratio = ScreenPixelRatio();
    // The pixmap has size × ratio device pixels, and its ratio makes it show at `size`.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF bar(QPointF(0, 0), QSizeF(size));
    fillBarShade(p, bar);
    const qreal cx = bar.center().x();

    // The speaker sign and the program's name: stored, or drawn.
    const QImage head = ratio == 1.0 && size.height() >= BarHeadHeight
                            ? StoredImage(BarHeadName, QSize(size.width(), BarHeadHeight))
                            : QImage();
    // The stored head is used only at ratio 1, for a bar at least 160 high, and only when a head
    // of exactly this width is stored.
    if (!head.isNull()) {
        // The Source mode copies the stored pixels, shade included, over the shade just drawn
        // instead of blending with it; the usual mode is set back for the dots.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(QPointF(0, 0), head);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    } else {
        drawBarHead(p, cx, size.width());
    }

    // Grip dots down the rest of the bar: one dot is drawn, then copied to every place.
    constexpr qreal DotBox = 4; // around a dot of radius 1.1 centred in it
    // One dot is drawn at the screen's ratio and then copied to every place, which is cheaper than
    // an antialiased ellipse each time.
    QPixmap dot(QSize(DotBox, DotBox) * ratio);
    dot.setDevicePixelRatio(ratio);
    dot.fill(Qt::transparent);
    {
        QPainter dotPainter(&dot);
        dotPainter.setRenderHint(QPainter::Antialiasing);
        dotPainter.setPen(Qt::NoPen);
        dotPainter.setBrush(QColor(0x5d, 0x6d, 0x7e));
        dotPainter.drawEllipse(QPointF(DotBox / 2, DotBox / 2), 1.1, 1.1);
    }
    // Dots start at y 170, below the 160-high head, and stop 8 short of the bottom, in two columns
    // 6 apart with the right one 3 lower. A bar 200 high gets rows at 170, 176, 182 and 188.
    for (qreal y = 170; y < bar.height() - 8; y += 6) {
        p.drawPixmap(QPointF(cx - 3 - DotBox / 2, y - DotBox / 2), dot);
        p.drawPixmap(QPointF(cx + 3 - DotBox / 2, y + 3 - DotBox / 2), dot);
    }
    // The painter must end before the pixmap is returned.
    p.end();
    return pixmap;
}

// The result is the whole store in the format StoredPictures reads.
QByteArray DrawStoredPictures() {
    InitPictureResources();
    const bool used = g_storedPicturesUsed;
    // Switched off so every picture comes from the drawing code, then set back to its earlier
    // value after rendering.
    g_storedPicturesUsed = false;
    struct Picture {
        QString name;
        QImage image;
    };
    std::vector<Picture> pictures;
    const auto addIcon = [&](QIconEngine* engine, const QString& name, QSize size) {
        // The icon owns the engine and deletes it at the end of the call, after the picture has
        // been taken.
        const QIcon icon(engine); // owns the engine
        pictures.push_back({StoredName(name, size),
                            engine->scaledPixmap(size, QIcon::Normal, QIcon::Off, 1.0).toImage()});
    };
    // Every command picture at the two sizes of the main window's buttons (the dialogs' picture
    // buttons take the larger one).
    for (int g = 0; g <= static_cast<int>(CommandGlyph::RestoreLine); ++g) {
        // Covers the enum values 0 through RestoreLine.
        const auto glyph = static_cast<CommandGlyph>(g);
        for (const int side : {20, 18})
            addIcon(CommandEngine(glyph), CommandName(glyph), QSize(side, side));
    }
    // The toggles at the main window's sizes (group heads, panel toggles, the layout toggle),
    // each drawn at the size its button shows it: two pixels smaller than the button.
    struct Toggle {
        ToggleKind kind;
        QSize design;
    };
    const Toggle toggles[] = {
        {ToggleKind::WadFunctions, QSize(80, 22)},  {ToggleKind::PgmFunctions, QSize(80, 22)},
        {ToggleKind::Modifications, QSize(80, 22)}, {ToggleKind::EditFunctions, QSize(80, 22)},
        {ToggleKind::WadsPanel, QSize(25, 30)},     {ToggleKind::LettersPanel, QSize(25, 30)},
        {ToggleKind::SamplesPanel, QSize(25, 30)},  {ToggleKind::TallLayout, QSize(30, 30)},
    };
    for (const Toggle& t : toggles) {
        for (const bool on : {false, true}) {
            PaintedIconEngine* engine = ToggleEngine(t.kind, on, t.design);
            // Each toggle is stored at the size asked for by a bound two pixels smaller than its
            // design. An 80x22 design fitted into 78x20 is scaled down with its proportions kept.
            addIcon(engine, ToggleName(t.kind, on, t.design),
                    engine->actualSize(t.design - QSize(2, 2), QIcon::Normal, QIcon::Off));
        }
    }
    {
        // Only this width is stored; DragBarPicture draws the head for any other.
        const int width = 24; // the main window's bar
        QImage head(width, BarHeadHeight, QImage::Format_ARGB32_Premultiplied);
        head.fill(Qt::transparent);
        QPainter p(&head);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF bar(0, 0, width, BarHeadHeight);
        fillBarShade(p, bar);
        drawBarHead(p, bar.center().x(), width);
        p.end();
        // The name carries the head's size, 24x160, which is what DragBarPicture asks for.
        pictures.push_back({StoredName(BarHeadName, head.size()), head});
    }
    g_storedPicturesUsed = used;

    QByteArray out;
    // The header (the mark, then the picture count) followed by each picture, as StoredPictures
    // reads them.
    AppendWord(out, StoreMark);
    AppendWord(out, static_cast<quint32>(pictures.size()));
    for (const Picture& picture : pictures)
        AppendPicture(out, picture.name, picture.image);
    return out;
}

// Decodes every stored picture ahead of time, so that later paints find them in the cache; this
// does not depend on g_storedPicturesUsed.
void DecodeStoredPictures() {
    auto& decoded = DecodedPictures();
    for (const auto& [name, stored] : StoredPictures()) {
        // Pictures already decoded, for instance by StoredImage, are left as they are.
        if (decoded.count(name) != 0)
            continue;
        if (QImage image = Decode(stored); !image.isNull())
            decoded.emplace(name, std::move(image));
    }
}

void SetStoredPicturesUsed(bool used) {
    // Off makes StoredImage return null, so every picture is drawn, even those already decoded.
    g_storedPicturesUsed = used;
}

} // namespace bruitel
