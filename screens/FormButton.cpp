#include "FormButton.h"

#include "Fonts.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <qdrawutil.h>

namespace tarpen {

namespace {

// Room kept between the raised edges and the caption, as the classic buttons keep it.
constexpr int CaptionMargin = 3;

} // namespace

FormButton::FormButton(const ControlDefinition& definition, QWidget* parent)
    : QPushButton(QString::fromUtf8(definition.text), parent)
    , controlId(definition.id)
    , wrapped(QString::fromUtf8(definition.text)) {
    setObjectName(QLatin1String(nameOf(definition.id)));
    setFont(fontFor(definition.font));
    setGeometry(definition.rect.toPixels());
    setAutoDefault(false);
    setFocusPolicy(Qt::StrongFocus);
}

QRect FormButton::captionArea() const {
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const int inset = frame + CaptionMargin;
    return rect().adjusted(inset, inset, -inset, -inset);
}

const QStringList& FormButton::captionLines() const {
    return wrapped.lines(font(), captionArea().width());
}

void FormButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    // A classic window without a default button makes the focused button its default: a dark
    // frame around the raised edges, which move in to make room for it, and a flat face inside
    // the frame while it is held down. The frame stays while the window is inactive; only the
    // dotted focus rectangle goes.
    const bool isDefault = window()->focusWidget() == this;
    int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    if (isDefault) {
        option.features |=
            QStyleOptionButton::DefaultButton | QStyleOptionButton::AutoDefaultButton;
        frame += style()->pixelMetric(QStyle::PM_ButtonDefaultIndicator, &option, this);
    }
    painter.drawControl(QStyle::CE_PushButton, option);
    // The toolkit's classic style draws that frame one pixel short, without its right and bottom
    // lines.
    if (isDefault)
        qDrawPlainRect(&painter, rect(), palette().color(QPalette::Shadow));

    const QFontMetrics metrics(font());
    const QStringList& lines = captionLines();
    const int blockHeight = static_cast<int>(lines.size()) * metrics.height();
    QPoint shift;
    if (isDown())
        shift = {style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                 style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this)};
    int top = (height() - blockHeight) / 2 + shift.y();

    // The caption is cut off at the button's edges, inside its raised frame.
    painter.setClipRect(rect().adjusted(frame, frame, -frame, -frame));
    painter.setPen(decodeColour(ButtonText, palette()));
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const int left = (width() - wrapped.advance(index)) / 2 + shift.x();
        painter.drawText(left, top + metrics.ascent(), lines[index]);
        top += metrics.height();
    }
}

void FormButton::keyPressEvent(QKeyEvent* event) {
    // Enter presses the focused button at once, as Space does when it is let go.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

} // namespace tarpen
