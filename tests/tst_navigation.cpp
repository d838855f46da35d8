/*
 * Checks the navigation table, which gives each command button of each window a route whose shape
 * is Advance, with a target window, or Fail. The tests match routes one to one with the buttons in
 * the window definitions and count the two shapes. They check the target of each advancing button
 * and follow the right answers from Form0 in the order of formAt. They also cover the lookups
 * routeFor, which finds a button's route, and buttonFor, which finds a window's button of a given
 * shape.
 */
#include "NavigationTable.h"
#include "WindowDefinition.h"

#include <QTest>
#include <set>

using namespace tarpen;

Q_DECLARE_METATYPE(tarpen::FormId)
Q_DECLARE_METATYPE(tarpen::ControlId)
Q_DECLARE_METATYPE(tarpen::HandlerShape)
Q_DECLARE_METATYPE(std::optional<tarpen::ControlId>)

class NavigationTest : public QObject {
    Q_OBJECT
private slots:
    void everyButtonHasExactlyOneRoute();
    void thirteenButtonsAdvanceAndThirtyFail();
    void advanceTargets_data();
    void advanceTargets();
    void rightAnswersLeadThroughTheQuestionsInOrder();
    void onlyButtonsHaveRoutes();
    void buttonOfAShape_data();
    void buttonOfAShape();
};

void NavigationTest::everyButtonHasExactlyOneRoute() {
    // One set gathers every CommandButton found in the definitions, the other every routed pair;
    // equal sets mean no button lacks a route and no route names a window's non-button.
    std::set<std::pair<FormId, ControlId>> buttons;
    for (std::size_t index = 0; index < FormCount; ++index) {
        const WindowDefinition& window = definitionOf(formAt(index));
        for (const ControlDefinition& control : window.controls) {
            if (control.kind == ControlKind::CommandButton)
                buttons.insert({window.id, control.id});
        }
    }
    std::set<std::pair<FormId, ControlId>> routed;
    for (const Route& route : navigationTable()) {
        // insert() reports false for a pair already present, so a second route for one button
        // fails here.
        QVERIFY2(routed.insert({route.window, route.button}).second, "a button routed twice");
    }
    // The 43 buttons match the 13 advancing and 30 failing routes counted in the next test.
    QCOMPARE(buttons.size(), std::size_t{43});
    QVERIFY(routed == buttons);
}

void NavigationTest::thirteenButtonsAdvanceAndThirtyFail() {
    int advances = 0;
    int fails = 0;
    for (const Route& route : navigationTable())
        (route.shape == HandlerShape::Advance ? advances : fails) += 1;
    QCOMPARE(advances, 13);
    QCOMPARE(fails, 30);
}

void NavigationTest::advanceTargets_data() {
    QTest::addColumn<FormId>("window");
    QTest::addColumn<ControlId>("button");
    QTest::addColumn<FormId>("target");
    using enum FormId;
    using enum ControlId;
    QTest::newRow("Form0 Command1 starts a game on Form1") << Form0 << Command1 << Form1;
    QTest::newRow("Form1 Command2, 366, advances to Form2") << Form1 << Command2 << Form2;
    QTest::newRow("Form2 Command1 advances to Form3") << Form2 << Command1 << Form3;
    QTest::newRow("Form3 Command4 advances to Form4") << Form3 << Command4 << Form4;
    QTest::newRow("Form4 Command3 advances to Form5") << Form4 << Command3 << Form5;
    QTest::newRow("Form5 Command1 advances to Form6") << Form5 << Command1 << Form6;
    QTest::newRow("Form6 Command1 advances to Form7") << Form6 << Command1 << Form7;
    QTest::newRow("Form7 Command4 advances to Form8") << Form7 << Command4 << Form8;
    QTest::newRow("Form8 Command1 advances to Form9") << Form8 << Command1 << Form9;
    QTest::newRow("Form9 Command2 advances to Form10") << Form9 << Command2 << Form10;
    QTest::newRow("Form10 Command3 wins, on Form11") << Form10 << Command3 << Form11;
    // The last two rows are the only advances that lead back rather than on, both to Form0.
    QTest::newRow("Form11 Command1 goes back to the welcome") << Form11 << Command1 << Form0;
    QTest::newRow("Form12 Command1 goes back to the welcome") << Form12 << Command1 << Form0;
}

void NavigationTest::advanceTargets() {
    QFETCH(FormId, window);
    QFETCH(ControlId, button);
    QFETCH(FormId, target);
    const std::optional<Route> route = routeFor(window, button);
    // An empty optional fails here, before the dereference on the next lines.
    QVERIFY(route.has_value());
    QCOMPARE(route->shape, HandlerShape::Advance);
    QCOMPARE(route->target, target);
}

// Each question window has one right answer, and following them from the welcome window meets
// every question once, in order, before the congratulations.
void NavigationTest::rightAnswersLeadThroughTheQuestionsInOrder() {
    // Eleven steps from Form0: step n must reach formAt(n), so the walk ends on formAt(11),
    // reached from Form10 in the table above; the way back from there is not followed.
    FormId current = FormId::Form0;
    for (std::size_t step = 1; step <= 11; ++step) {
        std::optional<FormId> next;
        for (const Route& route : navigationTable()) {
            if (route.window == current && route.shape == HandlerShape::Advance) {
                // A second Advance route on the same window would overwrite next, so it is
                // refused.
                QVERIFY2(!next, "two right answers on one window");
                next = route.target;
            }
        }
        QVERIFY(next.has_value());
        QCOMPARE(*next, formAt(step));
        current = *next;
    }
}

void NavigationTest::onlyButtonsHaveRoutes() {
    // Each lookup must return an empty optional; the pairs cover a label, a picture and a
    // ControlId with no route on that window.
    QVERIFY(!routeFor(FormId::Form0, ControlId::Label1));
    QVERIFY(!routeFor(FormId::Form1, ControlId::Image1));
    QVERIFY(!routeFor(FormId::Form11, ControlId::Command2));
}

void NavigationTest::buttonOfAShape_data() {
    QTest::addColumn<FormId>("window");
    QTest::addColumn<HandlerShape>("shape");
    QTest::addColumn<std::optional<ControlId>>("button");
    using enum FormId;
    using enum ControlId;
    using enum HandlerShape;
    QTest::newRow("the right answer of Form3 is its last button")
        << Form3 << Advance << std::optional{Command4};
    QTest::newRow("the first wrong answer of Form3") << Form3 << Fail << std::optional{Command1};
    // Form2's right answer is Command1, so the expected Command2 shows buttonFor finding the first
    // button of the shape asked for, not simply the first button.
    QTest::newRow("the first wrong answer of Form2 comes after the right one")
        << Form2 << Fail << std::optional{Command2};
    QTest::newRow("the way back from the game-over window")
        << Form12 << Advance << std::optional{Command1};
    // Form11 has no Fail route, so the lookup gives an empty optional rather than a button.
    QTest::newRow("nothing fails on the congratulations window")
        << Form11 << Fail << std::optional<ControlId>{};
}

void NavigationTest::buttonOfAShape() {
    QFETCH(FormId, window);
    QFETCH(HandlerShape, shape);
    QFETCH(std::optional<ControlId>, button);
    // Comparing optionals checks emptiness first, then the ControlId itself.
    QCOMPARE(buttonFor(window, shape), button);
}

QTEST_GUILESS_MAIN(NavigationTest)
#include "tst_navigation.moc"
