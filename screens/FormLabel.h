#pragma once

#include "WindowDefinition.h"
#include "WrappedText.h"

#include <QLabel>

namespace tarpen {

// An opaque label: its whole rectangle in its back colour, the text left-aligned from the top and
// wrapped at blanks, whatever does not fit cut off at the bottom edge. A QLabel underneath, so
// that screen readers find its text.
class FormLabel final : public QLabel {
    Q_OBJECT
public:
    FormLabel(const ControlDefinition& definition, QWidget* parent);

    const QStringList& lines() const;
    QColor backColour() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    StoredColour back;
    mutable WrappedText wrapped;
};

} // namespace tarpen
