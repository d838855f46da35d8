/*
 * Adjusts the process environment: closed standard descriptors are reopened on /dev/null, SIGPIPE
 * is ignored, an unfindable session bus is disabled, and an unusable scale factor setting is
 * removed.
 */
#include "ProcessEnvironment.h"

#include <QByteArray>
#include <QtGlobal>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarpen {

namespace {

constexpr const char* ScaleFactorVariable = "QT_SCALE_FACTOR";
constexpr const char* SessionBusVariable = "DBUS_SESSION_BUS_ADDRESS";
// An address no transport takes: connecting fails at once, and nothing is launched to serve it.
constexpr const char* NoBusAddress = "disabled:";

void openClosedStandardDescriptors() {
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        // Skips descriptors that are open, and those whose check fails for any reason other than
        // being closed.
        if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free descriptor is the one that was closed.
        const int opened = open("/dev/null", O_RDWR);
        // When open already returns the closed descriptor, nothing more is needed; otherwise it is
        // moved there.
        if (opened != -1 && opened != descriptor) {
            dup2(opened, descriptor);
            close(opened);
        }
    }
}

} // namespace

bool sessionBusReachable() {
    // A non-empty address counts as reachable without connecting; otherwise only a socket at
    // XDG_RUNTIME_DIR/bus owned by this user counts.
    if (!qEnvironmentVariableIsEmpty(SessionBusVariable))
        return true;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        return false;
    struct stat socket {};
    const QByteArray path = runtime + "/bus";
    return stat(path.constData(), &socket) == 0 && S_ISSOCK(socket.st_mode) &&
           socket.st_uid == geteuid();
}

bool isUsableScaleFactor(QByteArrayView text) {
    bool ok = false;
    // Surrounding whitespace is allowed, so " 1.5 " passes; "0", "-2", "abc" and non-finite values
    // fail.
    const double factor = text.toByteArray().trimmed().toDouble(&ok);
    return ok && std::isfinite(factor) && factor > 0;
}

void prepareProcess() {
    openClosedStandardDescriptors();
    std::signal(SIGPIPE, SIG_IGN);
    if (!sessionBusReachable())
        qputenv(SessionBusVariable, NoBusAddress);
    if (qEnvironmentVariableIsSet(ScaleFactorVariable) &&
        !isUsableScaleFactor(qgetenv(ScaleFactorVariable)))
        qunsetenv(ScaleFactorVariable);
}

} // namespace tarpen
