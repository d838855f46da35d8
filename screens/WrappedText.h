#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace tarpen {

// A fixed text broken into lines at blanks, kept until the font or the width changes: a label or
// button draws the same lines at every paint.
class WrappedText {
public:
    explicit WrappedText(QString text);

    const QStringList& lines(const QFont& font, int width);

private:
    QString text;
    QFont brokenFor;
    int brokenAt = -1;
    QStringList broken;
};

} // namespace tarpen
