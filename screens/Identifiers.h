#pragma once

#include <cstddef>

namespace tarpen {

// The thirteen windows, in playing order but for the two end windows.
enum class FormId {
    Form0, // welcome, and the window the program starts with
    Form1,
    Form2,
    Form3,
    Form4,
    Form5,
    Form6,
    Form7,
    Form8,
    Form9,
    Form10,
    Form11, // congratulations
    Form12, // game over
};

inline constexpr std::size_t FormCount = 13;

enum class ControlId { Command1, Command2, Command3, Command4, Label1, Label2, Image1 };

inline constexpr std::size_t indexOf(FormId id) {
    return static_cast<std::size_t>(id);
}

inline constexpr FormId formAt(std::size_t index) {
    return static_cast<FormId>(index);
}

// "Form3", "Command2": the names the error message and the accessibility tree use.
const char* nameOf(FormId id);
const char* nameOf(ControlId id);

} // namespace tarpen
