/*
 * Turns a picture view's definition into the image it shows: the build-time copy's file name, the
 * covered area in window pixels, and that area scaled to device pixels.
 */
#include "ShownPictures.h"

#include "PictureScaler.h"

namespace tarpen {

QString shownPictureName(const char* resource) {
    const QString path = QString::fromLatin1(resource);
    const QString file = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    // A path with no dot keeps its whole file name, since QString::left of a negative count
    // returns the entire string.
    return file.left(file.lastIndexOf(QLatin1Char('.'))) + QLatin1String(".pixels");
}

QSize coveredSize(const ControlDefinition& view) {
    if (view.picture && view.picture->sizing == PictureSizing::Natural)
        return view.picture->pixels;
    return view.rect.toPixels().size();
}

QImage shownPicture(const ControlDefinition& view, const QImage& stored, qreal devicePixelRatio) {
    // toSize rounds: a 200 by 323 area at ratio 1.25 gives 250 by 404.
    const QSize wanted = (QSizeF(coveredSize(view)) * devicePixelRatio).toSize();
    const bool natural = view.picture && view.picture->sizing == PictureSizing::Natural;
    // An exact size match needs only a format conversion, so the scaler is skipped.
    if (natural && stored.size() == wanted)
        return stored.convertToFormat(QImage::Format_RGB32);
    return smoothlyScaled(stored, wanted);
}

} // namespace tarpen
