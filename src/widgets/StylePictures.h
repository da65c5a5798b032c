#pragma once

#include <QPixmap>

namespace bruitel {

// The Fusion style draws a group box's frame from a picture in Qt's own resources, which it
// loads with QPixmap::load at the first paint. QPixmap::load reads it through QImageReader,
// which asks every image-format plugin whether it reads PNG and so loads them all (with the
// JPEG library) before the window shows. This reads that picture with the built-in PNG reader
// alone and puts it where QPixmap::load looks first (QPixmapCache, under the key Qt 6 gives a
// file's picture). Under another style it does nothing. Returns the picture put there, or a
// null pixmap; when Qt names its key otherwise, the style reads the picture as before.
QPixmap PreloadGroupBoxFrame();

} // namespace bruitel
