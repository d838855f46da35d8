// The thirteen windows of the quiz, exactly as the player sees them. Lengths are in twips from
// the top-left corner of the client area; colours are 0x00BBGGRR or a system colour.

#include "WindowDefinition.h"

#include <array>

namespace tarpen {

namespace {

using enum ControlId;
using enum ControlKind;

// These follow the 0x00BBGGRR layout named above, so red is the low byte: Red is 0x000000FF and
// Blue 0x00FF0000, the reverse of the order such colours are often written in.
constexpr StoredColour Cyan = 0x00FFFF00;
constexpr StoredColour Yellow = 0x0000FFFF;
constexpr StoredColour Orange = 0x000080FF;
constexpr StoredColour Green = 0x0000FF00;
constexpr StoredColour LightBlue = 0x00FF8080;
constexpr StoredColour Pink = 0x00FF80FF;
constexpr StoredColour Red = 0x000000FF;
constexpr StoredColour Blue = 0x00FF0000;
constexpr StoredColour Olive = 0x0000C0C0;
constexpr StoredColour Grey = 0x00808080;
constexpr StoredColour DarkTeal = 0x00404000;

// Passed as a label's back colour to leave it unset, which ControlDefinition reads as the
// button-face colour; only form2's question label uses it.
constexpr std::nullopt_t NoColour = std::nullopt;

// Labels take a plain point size, so their font's italic flag keeps its default of false; the back
// colour passes through unchanged.
constexpr ControlDefinition label(ControlId id, const char* text, TwipsRect rect,
                                  std::optional<StoredColour> back, double points, int tabIndex) {
    return {id, Label, text, rect, back, {points}, tabIndex};
}

// Buttons never carry a back colour of their own; the font comes whole, so a button can be italic,
// as the welcome window's button is.
constexpr ControlDefinition button(ControlId id, const char* text, TwipsRect rect,
                                   FontDefinition font, int tabIndex) {
    return {id, CommandButton, text, rect, std::nullopt, font, tabIndex};
}

// Every picture view gets the id Image1, empty text, no back colour, a zero font size and no tab
// stop. A window holds at most one picture, so control(Image1) finds it. Only the welcome cover is
// shown at natural size: its view, 3000 by 4845 twips, is 200 by 323 pixels, the picture's own
// size.
constexpr ControlDefinition picture(TwipsRect rect, PictureDefinition shown) {
    constexpr int NoTabIndex = -1;
    return {Image1, PictureView, "", rect, std::nullopt, {0}, NoTabIndex, shown};
}

// The width and height are the stored file's own pixels; the view's rect decides the shown size.
// form1's calendar, 300 by 245, is stretched into 3180 by 2475 twips, 212 by 165 pixels.
constexpr PictureDefinition stretchedBmp(const char* resource, int width, int height) {
    return {resource, PictureFormat::Bmp, {width, height}, PictureSizing::Stretched};
}

// pixelsFromPoints turns each into an em height: 8.25 points give 11 pixels, 9.75 give 13 and 12
// give 16, all whole pixels.
constexpr FontDefinition Pt8 = {8.25};
constexpr FontDefinition Pt9 = {9.75};
constexpr FontDefinition Pt9Italic = {9.75, true};
constexpr FontDefinition Pt12 = {12};

// clang-format off
constexpr std::array form0Controls{
    label(Label1, " Добро пожаловать в игру!!!", {720, 240, 4335, 495}, Orange, 13.5, 0),
    picture({1320, 1080, 3000, 4845},
            {":/pictures/form0-cover.jpg", PictureFormat::Jpeg, {200, 323}, PictureSizing::Natural}),
    button(Command1, "Начать игру!", {4440, 5880, 1335, 495}, Pt9Italic, 1),
};

// Each question window has its question label at tab index 0 and four answer buttons at 1 to 4;
// which answer leads where is not kept here but in the navigation table that WindowSet::click
// consults.
constexpr std::array form1Controls{
    label(Label1, "Сколько дней в високосном году?", {360, 120, 4455, 495}, Cyan, 12, 0),
    picture({840, 720, 3180, 2475}, stretchedBmp(":/pictures/form1-calendar.bmp", 300, 245)),
    button(Command1, "365", {480, 3600, 1575, 615}, Pt12, 1),
    button(Command2, "366", {2760, 3600, 1575, 615}, Pt12, 2),
    button(Command3, "300", {480, 4560, 1575, 615}, Pt12, 3),
    button(Command4, "369", {2760, 4560, 1575, 615}, Pt12, 4),
};

// pixelsFromTwips truncates, but these lengths divide by 15 exactly: the picture's 4320 by 3960
// twips are 288 by 264 pixels.
constexpr std::array form2Controls{
    label(Label1, "Что было у Винни-Пуха в голове?", {120, 120, 4335, 495}, NoColour, 9.75, 0),
    picture({120, 600, 4320, 3960}, stretchedBmp(":/pictures/form2-bear.bmp", 384, 400)),
    button(Command1, "Опилки", {120, 2880, 1575, 615}, Pt12, 1),
    button(Command2, "Мозги", {2160, 2880, 1575, 615}, Pt12, 2),
    button(Command3, "Ничего не было", {120, 3720, 1575, 615}, Pt12, 3),
    button(Command4, "Философские мысли", {2160, 3720, 1575, 615}, Pt12, 4),
};

// The view is square, 3735 twips or 249 pixels a side, while the file is 522 by 497, so stretching
// across and down independently changes its proportions slightly.
constexpr std::array form3Controls{
    label(Label1, "Кто съел Колобка?", {720, 120, 2775, 495}, Yellow, 12, 0),
    picture({360, 720, 3735, 3735}, stretchedBmp(":/pictures/form3-kolobok.bmp", 522, 497)),
    button(Command1, "Дед с бабкой", {360, 4560, 1455, 735}, Pt12, 1),
    button(Command2, "Волк", {2640, 4560, 1455, 735}, Pt12, 2),
    button(Command3, "Медведь", {360, 5520, 1455, 735}, Pt12, 3),
    button(Command4, "Лиса", {2640, 5520, 1455, 735}, Pt12, 4),
};

// The only question window with no picture view, so control(Image1) returns null for it.
constexpr std::array form4Controls{
    label(Label1, "Чему равен 1 байт?", {600, 120, 2775, 495}, LightBlue, 12, 0),
    button(Command1, "1 биту", {120, 1440, 1575, 615}, Pt12, 1),
    button(Command2, "24 битам", {2040, 1440, 1455, 615}, Pt12, 2),
    button(Command3, "8 битам", {120, 2400, 1575, 615}, Pt12, 3),
    button(Command4, "1 килобайту", {2040, 2400, 1455, 615}, Pt12, 4),
};

// The 450 by 450 picture is stretched into 1815 by 1455 twips, 121 by 97 pixels, so it shows wider
// than it is tall.
constexpr std::array form5Controls{
    label(Label1, "Как переводится английское слово CAT?", {120, 120, 4215, 615}, Pink, 12, 0),
    picture({1080, 840, 1815, 1455}, stretchedBmp(":/pictures/form5-question-mark.bmp", 450, 450)),
    button(Command1, "Кот", {360, 2520, 1455, 615}, Pt12, 1),
    button(Command2, "Собака", {2280, 2520, 1575, 615}, Pt12, 2),
    button(Command3, "Мышь", {360, 3360, 1455, 615}, Pt12, 3),
    button(Command4, "Корова", {2280, 3360, 1575, 615}, Pt12, 4),
};

constexpr std::array form6Controls{
    label(Label1, "Как зовут президента Сорватева?", {480, 240, 3015, 615}, Orange, 12, 0),
    picture({360, 840, 3675, 5025}, stretchedBmp(":/pictures/form6-portrait.bmp", 533, 800)),
    button(Command1, "Орлентий", {360, 4320, 1815, 615}, Pt12, 1),
    button(Command2, "Гелантий", {2400, 4320, 1575, 615}, Pt12, 2),
    button(Command3, "Тевард", {360, 5280, 1815, 615}, Pt12, 3),
    button(Command4, "Кронеслав", {2400, 5280, 1575, 615}, Pt12, 4),
};

// This label and form10's use 9.75 points and wide rects, 4815 twips or 321 pixels here, where
// most questions use 12 points.
constexpr std::array form7Controls{
    label(Label1, "Как в жизни зовут артиста,играющего ново-русскую бабку Цветочек?",
          {120, 120, 4815, 495}, Red, 9.75, 0),
    picture({600, 720, 3495, 3135}, stretchedBmp(":/pictures/form7-performer.bmp", 600, 432)),
    button(Command1, "Жорен Валбиш", {600, 4080, 1575, 615}, Pt12, 1),
    button(Command2, "Ормин Дасельцев", {2520, 4080, 1575, 615}, Pt12, 2),
    button(Command3, "Ладея Крамовиц", {600, 5160, 1575, 615}, Pt12, 3),
    button(Command4, "Тимарь Обленцев", {2520, 5160, 1575, 615}, Pt12, 4),
};

// The inner quotation marks are escaped C++ quotes; the text itself stays UTF-8, as
// ControlDefinition expects.
constexpr std::array form8Controls{
    label(Label1, "Кто исполняет песню \"Муси-Пуси\"?", {840, 120, 2775, 615}, Green, 12, 0),
    picture({1080, 840, 2175, 1695}, stretchedBmp(":/pictures/form8-notes.bmp", 381, 500)),
    button(Command1, "Эвла Сонт", {600, 2640, 1575, 615}, Pt12, 1),
    button(Command2, "Марвеска", {2400, 2640, 1575, 615}, Pt12, 2),
    button(Command3, "Зорнет", {600, 3720, 1575, 615}, Pt12, 3),
    button(Command4, "Кэлдрупе", {2400, 3720, 1575, 615}, Pt12, 4),
};

constexpr std::array form9Controls{
    label(Label1, "Наука о формах и способах мышления.", {480, 120, 3615, 735}, Blue, 12, 0),
    picture({840, 960, 2775, 1935}, stretchedBmp(":/pictures/form9-books.bmp", 640, 480)),
    button(Command1, "Пунктуация", {600, 3000, 1695, 615}, Pt12, 1),
    button(Command2, "Логика", {2520, 3000, 1695, 615}, Pt12, 2),
    button(Command3, "Геометрия", {600, 4200, 1695, 615}, Pt12, 3),
    button(Command4, "Психология", {2520, 4200, 1695, 615}, Pt12, 4),
};

// These buttons use 9.75 points, 13 pixels, instead of 12, and the left column is wider: 2055
// twips against 1935.
constexpr std::array form10Controls{
    label(Label1, "Как называется треугольник,у которого боковые стороны равны?",
          {120, 120, 4575, 495}, Olive, 9.75, 0),
    picture({720, 720, 3135, 2895}, stretchedBmp(":/pictures/form10-triangle.bmp", 339, 400)),
    button(Command1, "Равносторонний", {120, 3000, 2055, 615}, Pt9, 1),
    button(Command2, "Прямоугольный", {2520, 3000, 1935, 615}, Pt9, 2),
    button(Command3, "Равнобедренный", {120, 4200, 2055, 615}, Pt9, 3),
    button(Command4, "Правильный", {2520, 4200, 1935, 615}, Pt9, 4),
};

// Both end windows carry two labels, at tab indexes 0 and 1, and one button at 2; the first
// label's 24 points give a 32-pixel em.
constexpr std::array form11Controls{
    label(Label1, "Поздравляю!!!", {840, 120, 3135, 615}, Cyan, 24, 0),
    label(Label2, "Вы ответили верно на все вопросы!!!", {0, 960, 5415, 735}, Yellow, 13.5, 1),
    picture({600, 1680, 3855, 3015}, stretchedBmp(":/pictures/form11-balls.bmp", 800, 600)),
    button(Command1, "Начать заново", {3720, 5040, 1575, 495}, Pt8, 2),
};

// This button is 375 twips, 25 pixels, high, the lowest of any button in these tables.
constexpr std::array form12Controls{
    label(Label1, "Увы!!!!", {1440, 120, 1575, 615}, Grey, 24, 0),
    label(Label2, "Вы покидаете игру....", {240, 840, 4095, 615}, LightBlue, 18, 1),
    picture({600, 1560, 3495, 3255}, stretchedBmp(":/pictures/form12-dog.bmp", 800, 600)),
    button(Command1, "Начать заново", {2880, 5160, 1695, 375}, Pt8, 2),
};

// Listed in FormId order: definitionOf takes the entry at indexOf(id) without comparing its id, so
// moving an entry would give a window another's definition. Client sizes are in twips, 5790 by
// 6480 for the welcome window being 386 by 432 pixels; the question windows share MenuText as back
// colour while the two end windows have their own.
const std::array<WindowDefinition, FormCount> windows{{
    {FormId::Form0,  "Начало",         {5790, 6480}, MenuText, form0Controls},
    {FormId::Form1,  "Вопрос№1",       {5610, 5295}, MenuText, form1Controls},
    {FormId::Form2,  "Вопрос№2",       {4680, 4710}, MenuText, form2Controls},
    {FormId::Form3,  "Вопрос№3",       {5205, 7290}, MenuText, form3Controls},
    {FormId::Form4,  "Вопрос№4",       {4680, 3090}, MenuText, form4Controls},
    {FormId::Form5,  "Вопрос№5",       {4755, 4185}, MenuText, form5Controls},
    {FormId::Form6,  "Вопрос№6",       {4890, 6480}, MenuText, form6Controls},
    {FormId::Form7,  "Вопрос№7",       {5190, 6075}, MenuText, form7Controls},
    {FormId::Form8,  "Вопрос№8",       {4740, 4725}, MenuText, form8Controls},
    {FormId::Form9,  "Вопрос№9",       {4815, 5355}, MenuText, form9Controls},
    {FormId::Form10, "Вопрос№10",      {4965, 5175}, MenuText, form10Controls},
    {FormId::Form11, "Поздравляем!!!", {5475, 5520}, Orange,   form11Controls},
    {FormId::Form12, "Конец...",       {4680, 5550}, DarkTeal, form12Controls},
}};
// clang-format on

} // namespace

// A linear search that returns the first control with that id, or null when there is none; within
// each table here the ids are distinct, so the first match is the only one.
const ControlDefinition* WindowDefinition::control(ControlId id) const {
    for (const ControlDefinition& candidate : controls) {
        if (candidate.id == id)
            return &candidate;
    }
    return nullptr;
}

// A reference into the static table, valid for the whole run.
const WindowDefinition& definitionOf(FormId id) {
    return windows[indexOf(id)];
}

} // namespace tarpen
