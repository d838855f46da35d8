/*
 * Builds an opaque label from its control definition and paints it itself: the back colour fills
 * the whole widget, then the lines that WrappedText breaks for the current font and width are
 * drawn downward from the top-left corner.
 */
#include "FormLabel.h"

#include "Fonts.h"

#include <QPainter>

namespace tarpen {

// The text goes both to the QLabel, where accessibility reads it, and to the wrapper that painting
// uses; with no back colour of its own the label takes ButtonFace.
FormLabel::FormLabel(const ControlDefinition& definition, QWidget* parent)
    : QLabel(QString::fromUtf8(definition.text), parent)
    , back(definition.backColour.value_or(ButtonFace))
    , wrapped(QString::fromUtf8(definition.text)) {
    setObjectName(QLatin1String(nameOf(definition.id)));
    setFont(fontFor(definition.font));
    setGeometry(definition.rect.toPixels());
    setFocusPolicy(Qt::NoFocus);
}

const QStringList& FormLabel::lines() const {
    return wrapped.lines(font(), width());
}

QColor FormLabel::backColour() const {
    return decodeColour(back, palette());
}

void FormLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), backColour());
    painter.setPen(decodeColour(ButtonText, palette()));
    painter.setFont(font());
    const QFontMetrics metrics(font());
    // One ascent down puts the first line's tallest glyphs at the top edge; lines running past the
    // bottom are clipped by the painter.
    int baseline = metrics.ascent();
    for (const QString& line : lines()) {
        painter.drawText(0, baseline, line);
        baseline += metrics.lineSpacing();
    }
}

} // namespace tarpen
