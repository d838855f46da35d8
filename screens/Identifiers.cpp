/*
 * Maps window and control identifiers to the fixed names set as object names and used in error
 * reports.
 */
#include "Identifiers.h"

#include <array>

namespace tarpen {

const char* nameOf(FormId id) {
    static constexpr std::array<const char*, FormCount> names{
        "Form0", "Form1", "Form2", "Form3",  "Form4",  "Form5", "Form6",
        "Form7", "Form8", "Form9", "Form10", "Form11", "Form12"};
    // Indexed by the enum's underlying value, so the array's order must follow FormId: Form5 is
    // index 5 and reads "Form5".
    return names[indexOf(id)];
}

const char* nameOf(ControlId id) {
    switch (id) {
    case ControlId::Command1:
        return "Command1";
    case ControlId::Command2:
        return "Command2";
    case ControlId::Command3:
        return "Command3";
    case ControlId::Command4:
        return "Command4";
    case ControlId::Label1:
        return "Label1";
    case ControlId::Label2:
        return "Label2";
    case ControlId::Image1:
        return "Image1";
    }
    return "?";
}

} // namespace tarpen
