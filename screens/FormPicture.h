#pragma once

#include "WindowDefinition.h"

#include <QByteArrayView>
#include <QImage>
#include <QWidget>

namespace tarpen {

// A picture view: no border, no focus, no clicks. The picture is checked when its window is
// created, so that a picture that cannot be read stops the window from being built: the copy
// made at build time for 96 dpi must be there whole, or else the stored picture is decoded.
// At 96 dpi the view paints that copy where the program's data holds it, and lets its pages go
// once painted. At any other resolution the stored picture is scaled for the screen at the
// first paint and only the scaled picture is kept; a screen of another resolution has it made
// again.
class FormPicture final : public QWidget {
    Q_OBJECT
public:
    FormPicture(const ControlDefinition& definition, QWidget* parent);

    bool isLoaded() const { return loaded; }
    // The stored picture, decoded afresh.
    QImage picture() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage& imageFor(qreal devicePixelRatio);

    ControlDefinition view;
    QByteArrayView copy; // the build-time copy, if the program carries it whole
    bool loaded = false;
    QImage decoded; // held from creation to the first paint only
    QImage shown;
};

} // namespace tarpen
