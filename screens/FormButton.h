#pragma once

#include "WindowDefinition.h"
#include "WrappedText.h"

#include <QPushButton>

namespace tarpen {

// A classic push button whose caption, like a label's text, wraps at blanks only; each line is
// centred across and the block of lines down. Enter and Space press it; nothing else does.
class FormButton final : public QPushButton {
    Q_OBJECT
public:
    FormButton(const ControlDefinition& definition, QWidget* parent);

    ControlId id() const { return controlId; }
    const QStringList& captionLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRect captionArea() const;

    ControlId controlId;
    mutable WrappedText wrapped;
};

} // namespace tarpen
