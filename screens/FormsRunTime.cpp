/*
 * Gives each operation its lowercase name; a value outside the three cases yields "?".
 */
#include "FormsRunTime.h"

namespace tarpen {

const char* nameOf(Operation operation) {
    switch (operation) {
    case Operation::Create:
        return "create";
    case Operation::Show:
        return "show";
    case Operation::Hide:
        return "hide";
    }
    return "?";
}

} // namespace tarpen
