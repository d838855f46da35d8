#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>

namespace tarpen {

// Width of a piece of text in pixels, as the font that will draw it measures it.
using TextWidth = std::function<int(QStringView)>;

// Breaks a text into lines no wider than maxWidth, at blanks and only at blanks: a word is
// everything between two blanks, punctuation and hyphens included. Each line takes as many whole
// words as fit. A blank at the very start of the text belongs to the first line and is drawn;
// the blanks at which a line breaks are dropped. A single word wider than maxWidth stands alone
// on its line, to be cut off at the edge where it is drawn.
QStringList breakLines(const QString& text, int maxWidth, const TextWidth& widthOf);

} // namespace tarpen
