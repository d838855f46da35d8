#pragma once

#include "WindowDefinition.h"

#include <QImage>
#include <QWidget>

namespace tarpen {

// A picture view: no border, no focus, no clicks. At 96 dpi it paints the copy of its picture
// that the build scaled for it, where the program's data holds it; a view whose copy is not there
// whole cannot be built. At any other resolution the stored picture is decoded and scaled for the
// screen at the first paint, and the scaled picture is kept; a screen of another resolution has
// it made again.
class FormPicture final : public QWidget {
    Q_OBJECT
public:
    FormPicture(const ControlDefinition& definition, QWidget* parent);

    bool isLoaded() const { return !copy.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage& imageFor(qreal devicePixelRatio);

    ControlDefinition view;
    QImage copy;   // the build-time copy, on the program's data
    QImage scaled; // for a screen of another resolution
};

} // namespace tarpen
