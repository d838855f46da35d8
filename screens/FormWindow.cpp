#include "FormWindow.h"

#include "FormButton.h"
#include "FormLabel.h"
#include "FormPicture.h"
#include "FormsRunTime.h"
#include "ResizeBase.h"
#include "ScreenPlace.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <algorithm>

namespace tarpen {

namespace {

// A window of the quiz as screen readers see it: a dialog named by its caption, so that the title
// is read on demand and the question is spoken as the window opens. A plain widget would be a
// nameless filler.
class AccessibleFormWindow final : public QAccessibleWidget {
public:
    explicit AccessibleFormWindow(QWidget* window)
        : QAccessibleWidget(window, QAccessible::Dialog) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name)
            return widget()->windowTitle();
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* accessibleFormWindow(const QString& className, QObject* object) {
    if (className == QLatin1String(FormWindow::staticMetaObject.className()) && object &&
        object->isWidgetType())
        return new AccessibleFormWindow(static_cast<QWidget*>(object));
    return nullptr;
}

QList<QRect> availableAreas() {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}

} // namespace

void FormWindow::exposeToScreenReaders() {
    QAccessible::installFactory(accessibleFormWindow);
}

FormWindow::FormWindow(const WindowDefinition& definition, FormEvents& events)
    : definition_(definition)
    , events(events) {
    setObjectName(QLatin1String(nameOf(definition.id)));
    setWindowTitle(QString::fromUtf8(definition.caption));
    resize(definition.clientSize.toPixels());
    // The screen's ratio, not the widget's, which the toolkit rounds to 1/65536.
    setBaseSize(resizeBaseFor(size(), screen()->devicePixelRatio()));

    // Later siblings lie over earlier ones: labels first, then picture views, then the buttons.
    for (const ControlDefinition& control : definition.controls) {
        if (control.kind == ControlKind::Label)
            new FormLabel(control, this);
    }
    for (const ControlDefinition& control : definition.controls) {
        if (control.kind == ControlKind::PictureView) {
            const auto* picture = new FormPicture(control, this);
            complete = complete && picture->isLoaded();
        }
    }

    std::vector<const ControlDefinition*> buttons;
    for (const ControlDefinition& control : definition.controls) {
        if (control.kind == ControlKind::CommandButton)
            buttons.push_back(&control);
    }
    std::ranges::sort(buttons, {}, &ControlDefinition::tabIndex);
    FormButton* previous = nullptr;
    for (const ControlDefinition* control : buttons) {
        auto* button = new FormButton(*control, this);
        const ControlId buttonId = control->id;
        // A button held down while its window was hidden still gets its release: a hidden
        // window takes no clicks.
        connect(button, &QPushButton::clicked, this, [this, buttonId] {
            if (isVisible())
                this->events.click(id(), buttonId);
        });
        if (previous)
            setTabOrder(previous, button);
        else
            button->setFocus(); // the first show puts the focus on the lowest tab index
        previous = button;
    }
}

QWidget* FormWindow::control(ControlId id) const {
    return findChild<QWidget*>(QLatin1String(nameOf(id)), Qt::FindDirectChildrenOnly);
}

FormButton* FormWindow::button(ControlId id) const {
    return findChild<FormButton*>(QLatin1String(nameOf(id)), Qt::FindDirectChildrenOnly);
}

void FormWindow::showInFront() {
    if (!windowHandle()) {
        create();
        // The native window starts with no base size, which the toolkit scales into a negative
        // one; the widget passes on only a base size that it sees change.
        windowHandle()->setBaseSize(baseSize());
    }
    if (leftAt && windowState() == Qt::WindowNoState) {
        const QRect place = placeShownAgain();
        setGeometry(place);
        // Placed by its client area, not its frame: the window manager keeps the client area where
        // it is (static gravity) rather than adding its frame once more. Where the window already
        // is, nothing is sent, and the device pixels it has stay exact; the window is still marked
        // as placed, so that the window manager does not place it anew.
        if (QWindow* native = windowHandle())
            native->setGeometry(place);
    }
    show();
    raise();
    // Activation waits for the display server's answer, and the window manager's taking of the
    // focus for that; the window is painted first, as it is painted inactive either way.
    activateWhenPainted = true;
}

void FormWindow::hideKeepingPlace() {
    const QWindow* native = windowHandle();
    // The frame as the toolkit knows it now, while the window manager still frames the window.
    leftAt = LeftPlace{native ? native->geometry() : geometry(),
                       native ? native->frameGeometry() : frameGeometry(), availableAreas()};
    hide();
}

QRect FormWindow::placeShownAgain() const {
    // A Wayland compositor places windows itself and tells no program where they are.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return leftAt->client;
    const QRect frame = placeOnScreens(leftAt->frame, leftAt->screens, availableAreas());
    return leftAt->client.translated(frame.topLeft() - leftAt->frame.topLeft());
}

void FormWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), decodeColour(definition_.backColour, palette()));
    if (activateWhenPainted) {
        activateWhenPainted = false;
        // Posted, so that it comes once this paint is on the screen.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (isVisible())
                    activateWindow();
            },
            Qt::QueuedConnection);
    }
}

void FormWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    events.closedByPlayer(id());
}

} // namespace tarpen
