#pragma once

#include "WindowDefinition.h"

#include <QList>
#include <QRect>
#include <QWidget>
#include <optional>
#include <vector>

namespace tarpen {

class FormButton;
class FormEvents;

// One window of the quiz, built from its definition: the client area in the back colour, labels
// and picture views on it, command buttons over them. Nothing is laid out again when the player
// resizes it.
class FormWindow final : public QWidget {
    Q_OBJECT
public:
    FormWindow(const WindowDefinition& definition, FormEvents& events);

    // Lets screen readers see every window as a dialog named by its caption; once, before the
    // first window.
    static void exposeToScreenReaders();

    FormId id() const { return definition_.id; }
    const WindowDefinition& definition() const { return definition_; }
    QWidget* control(ControlId id) const;
    FormButton* button(ControlId id) const;
    // False when a picture's build-time copy is not there whole: such a window is not fit to be
    // shown.
    bool isComplete() const { return complete; }

    // Shows the window in front and, once it is painted, active; a window shown before comes back
    // where it was left, moved onto the screens if those that held it have gone.
    void showInFront();
    // Hides the window, remembering where the player had its client area and its frame, and on
    // which screens.
    void hideKeepingPlace();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct LeftPlace {
        QRect client;
        QRect frame;
        QList<QRect> screens;
    };

    QRect placeShownAgain() const;

    const WindowDefinition& definition_;
    FormEvents& events;
    bool complete = true;
    std::optional<LeftPlace> leftAt;
    bool activateWhenPainted = false;
};

} // namespace tarpen
