/*
 * Breaks the text again only when the font or width differs from the last call, and stores each
 * line's pixel width so that advance() needs no new measurement.
 */
#include "WrappedText.h"

#include "LineBreaker.h"

#include <QFontMetrics>

namespace tarpen {

WrappedText::WrappedText(QString text)
    : text(std::move(text)) {}

const QStringList& WrappedText::lines(const QFont& font, int width) {
    if (width != brokenAt || font != brokenFor) {
        const QFontMetrics metrics(font);
        broken = breakLines(text, width, [&metrics](QStringView piece) {
            return metrics.horizontalAdvance(piece.toString());
        });
        // Rebuilt together with broken, so index i of advances is the width of line i.
        advances.clear();
        for (const QString& line : broken)
            advances.append(metrics.horizontalAdvance(line));
        brokenFor = font;
        brokenAt = width;
    }
    return broken;
}

} // namespace tarpen
