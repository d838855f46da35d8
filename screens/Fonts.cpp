#include "Fonts.h"

#include <QFontDatabase>
#include <array>

namespace tarpen {

namespace {

QString& chosenFamily() {
    static QString family;
    return family;
}

// The bundled faces: bold, and bold italic for the welcome window's button.
constexpr std::array BundledFaces{":/fonts/PTS75F.ttf", ":/fonts/PTS76F.ttf"};

// Asks about one family only: listing every installed family with its writing systems would
// look at each of them.
bool hasCyrillicLetters(const char* family) {
    return QFontDatabase::writingSystems(QLatin1String(family)).contains(QFontDatabase::Cyrillic);
}

// The same faces installed on the system serve as well as the bundled copies, and cost less to
// load.
bool bundledFamilyInstalled() {
    if (!hasCyrillicLetters(BundledFamily))
        return false;
    const QStringList styles = QFontDatabase::styles(QLatin1String(BundledFamily));
    return styles.contains(QLatin1String("Bold")) && styles.contains(QLatin1String("Bold Italic"));
}

} // namespace

QString chooseFontFamily() {
    QString& family = chosenFamily();
    if (!family.isEmpty())
        return family;
    if (hasCyrillicLetters(PreferredFamily)) {
        family = QLatin1String(PreferredFamily);
        return family;
    }
    if (!bundledFamilyInstalled()) {
        for (const char* face : BundledFaces)
            QFontDatabase::addApplicationFont(QLatin1String(face));
    }
    family = QLatin1String(BundledFamily);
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
