#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

namespace tarpen {

// A fixed text broken into lines at blanks, kept until the font or the width changes: a label or
// button draws the same lines at every paint, so each line is also measured only once.
class WrappedText {
public:
    explicit WrappedText(QString text);

    const QStringList& lines(const QFont& font, int width);
    // The width of line `index` of the lines last broken, in pixels.
    int advance(qsizetype index) const { return advances[index]; }

private:
    QString text;
    QFont brokenFor;
    int brokenAt = -1;
    QStringList broken;
    QList<int> advances;
};

} // namespace tarpen
