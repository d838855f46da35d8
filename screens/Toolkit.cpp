#include "Toolkit.h"

#include "Fonts.h"
#include "FormWindow.h"

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

namespace tarpen {

namespace {

constexpr const char* ClassicStyle = "Windows";
constexpr const char* ProgramIcon = ":/icons/tarpen0.ico";

} // namespace

void prepareToolkit() {
    QApplication::setStyle(QStyleFactory::create(QLatin1String(ClassicStyle)));
    // Only closing a window through its frame ends the game; a moment with every window hidden,
    // inside a wrong answer's handler, must not.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(QLatin1String(ProgramIcon)));
    FormWindow::exposeToScreenReaders();
    chooseFontFamily();
}

} // namespace tarpen
