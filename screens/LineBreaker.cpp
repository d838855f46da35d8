#include "LineBreaker.h"

namespace tarpen {

namespace {

constexpr QChar Blank = u' ';

// End of the word that starts at or after position `from`: the next blank after it, or the end.
qsizetype endOfNextWord(const QString& text, qsizetype from) {
    qsizetype position = from;
    while (position < text.size() && text[position] == Blank)
        ++position;
    while (position < text.size() && text[position] != Blank)
        ++position;
    return position;
}

qsizetype skipBlanks(const QString& text, qsizetype from) {
    while (from < text.size() && text[from] == Blank)
        ++from;
    return from;
}

} // namespace

QStringList breakLines(const QString& text, int maxWidth, const TextWidth& widthOf) {
    QStringList lines;
    qsizetype start = 0;
    while (start < text.size()) {
        // The first word always goes on the line, even when it is wider than the line.
        qsizetype end = endOfNextWord(text, start);
        while (end < text.size()) {
            const qsizetype longer = endOfNextWord(text, end);
            if (widthOf(QStringView(text).sliced(start, longer - start)) > maxWidth)
                break;
            end = longer;
        }
        lines.append(text.sliced(start, end - start));
        start = skipBlanks(text, end);
    }
    return lines;
}

} // namespace tarpen
