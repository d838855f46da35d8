#pragma once

#include <QByteArrayView>

namespace tarpen {

// Makes the process fit to start the toolkit in, whatever desktop started it, before the
// application object exists:
// - descriptors 0, 1 and 2 are open (on /dev/null where they were closed), so that the display
//   connection can never take one of them and receive the toolkit's warnings;
// - a write to a pipe whose reader has gone fails instead of ending the game;
// - where no session bus can be reached, none is launched: the toolkit's screen-reader bridge
//   would otherwise have the D-Bus library start a bus daemon that writes files and outlives
//   the game;
// - a scale factor the toolkit cannot use (zero, negative, not a number) is ignored.
void prepareProcess();

// A session bus is there to be used: an address given in the environment, or the user's bus
// socket in the runtime folder, where the D-Bus library looks for one.
bool sessionBusReachable();

// A scale factor as QT_SCALE_FACTOR gives it, fit to scale windows by: a finite number above 0.
bool isUsableScaleFactor(QByteArrayView text);

} // namespace tarpen
