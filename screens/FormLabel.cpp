#include "FormLabel.h"

#include "Fonts.h"
#include "LineBreaker.h"

#include <QPainter>

namespace tarpen {

FormLabel::FormLabel(const ControlDefinition& definition, QWidget* parent)
    : QLabel(QString::fromUtf8(definition.text), parent)
    , back(definition.backColour.value_or(ButtonFace)) {
    setObjectName(QLatin1String(nameOf(definition.id)));
    setFont(fontFor(definition.font));
    setGeometry(definition.rect.toPixels());
    setFocusPolicy(Qt::NoFocus);
}

QStringList FormLabel::lines() const {
    const QFontMetrics metrics(font());
    return breakLines(text(), width(), [&metrics](QStringView piece) {
        return metrics.horizontalAdvance(piece.toString());
    });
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
    int baseline = metrics.ascent();
    for (const QString& line : lines()) {
        painter.drawText(0, baseline, line);
        baseline += metrics.lineSpacing();
    }
}

} // namespace tarpen
