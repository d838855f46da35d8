#include "Fonts.h"

#include <QFontDatabase>

namespace tarpen {

namespace {

QString& chosenFamily() {
    static QString family;
    return family;
}

bool preferredFamilyHasCyrillic() {
    return QFontDatabase::families(QFontDatabase::Cyrillic)
        .contains(QLatin1String(PreferredFamily));
}

} // namespace

QString chooseFontFamily() {
    QString& family = chosenFamily();
    if (!family.isEmpty())
        return family;
    if (preferredFamilyHasCyrillic()) {
        family = QLatin1String(PreferredFamily);
    } else {
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/PTS75F.ttf"));
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/PTS76F.ttf"));
        family = QLatin1String(BundledFamily);
    }
    return family;
}

QFont fontFor(const FontDefinition& definition) {
    QFont font(chooseFontFamily());
    font.setPixelSize(pixelsFromPoints(definition.points));
    font.setWeight(QFont::Bold);
    font.setItalic(definition.italic);
    return font;
}

} // namespace tarpen
