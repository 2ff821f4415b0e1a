/*
 * Table-driven test of the mapper that turns Qt mouse, wheel, touch, key and input-method events
 * into view events. Each row lists inputs as closures that feed Qt events to one mapper and return
 * what it emitted. The test flattens these into readable strings and compares them with the row's
 * expected strings. Every row must also leave the mapper not pressed, and each test holds a
 * DesktopSession while the mapper runs.
 */
#include "platform/render/InputMapper.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/DesktopSession.h"

using platform::render::InputMapper;

namespace {

using Input = std::function<std::vector<UIEvent>(InputMapper&)>;

// Renders an event as a short string so the table can state its expectations as text; keys print
// as their enum's integer value, which is why the key constants below are built in that same form.
std::string describe(const UIEvent& e) {
  std::ostringstream out;
  switch (e.type) {
    case UIEvent::Type::TouchDown:
      out << "down " << e.location.x << "," << e.location.y;
      break;
    case UIEvent::Type::TouchUp:
      out << "up " << e.location.x << "," << e.location.y;
      break;
    case UIEvent::Type::TouchCancel:
      out << "cancel";
      break;
    case UIEvent::Type::Scroll:
      out << "scroll " << e.location.x << "," << e.location.y << " by " << e.delta.x << ","
          << e.delta.y;
      break;
    case UIEvent::Type::Text:
      out << "text " << e.text;
      break;
    case UIEvent::Type::PreeditText:
      out << "preedit '" << e.text << "'";
      break;
    case UIEvent::Type::Key:
      out << "key " << static_cast<int>(e.key);
      break;
  }
  return out.str();
}

Input mouse(QEvent::Type type, double x, double y, Qt::MouseButton button,
            Qt::MouseButtons buttons) {
  // Local and global positions are both set to the same point.
  return [=](InputMapper& mapper) {
    const QPointF at(x, y);
    return mapper.mouse(QMouseEvent(type, at, at, button, buttons, Qt::NoModifier));
  };
}
Input press(double x, double y) {
  return mouse(QEvent::MouseButtonPress, x, y, Qt::LeftButton, Qt::LeftButton);
}
Input doubleClick(double x, double y) {
  return mouse(QEvent::MouseButtonDblClick, x, y, Qt::LeftButton, Qt::LeftButton);
}
// A drag is a move where no button changes while the left one is held; a hover is the same move
// with nothing held.
Input drag(double x, double y) {
  return mouse(QEvent::MouseMove, x, y, Qt::NoButton, Qt::LeftButton);
}
Input hover(double x, double y) {
  return mouse(QEvent::MouseMove, x, y, Qt::NoButton, Qt::NoButton);
}
Input release(double x, double y) {
  return mouse(QEvent::MouseButtonRelease, x, y, Qt::LeftButton, Qt::NoButton);
}
Input rightClick(double x, double y) {
  return [=](InputMapper& mapper) {
    // Both events go to the same mapper and their outputs are joined, so the row sees one list for
    // the press and the release.
    auto events = mouse(QEvent::MouseButtonPress, x, y, Qt::RightButton, Qt::RightButton)(mapper);
    const auto more =
        mouse(QEvent::MouseButtonRelease, x, y, Qt::RightButton, Qt::NoButton)(mapper);
    events.insert(events.end(), more.begin(), more.end());
    return events;
  };
}

Input wheel(QPoint pixelDelta, QPoint angleDelta) {
  return [=](InputMapper& mapper) {
    // Every wheel row scrolls at this fixed point, which the expected strings repeat as 20,300.
    const QPointF at(20, 300);
    return mapper.wheel(QWheelEvent(at, at, pixelDelta, angleDelta, Qt::NoButton, Qt::NoModifier,
                                    Qt::NoScrollPhase, false));
  };
}

Input touch(QEvent::Type type, QEventPoint::State state, double x, double y) {
  return [=](InputMapper& mapper) {
    const QPointF at(x, y);
    QList<QEventPoint> points;
    // A cancel carries no touch points, so the position given for it is never used.
    if (type != QEvent::TouchCancel) {
      points.append(QEventPoint(0, state, at, at));
    }
    return mapper.touch(QTouchEvent(type, nullptr, Qt::NoModifier, points));
  };
}

// The defaults make a plain press with no text, as editing keys that carry no character need.
Input key(int code, const QString& text = {}, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
          QEvent::Type type = QEvent::KeyPress) {
  return [=](InputMapper& mapper) { return mapper.key(QKeyEvent(type, code, modifiers, text)); };
}

Input inputMethod(const QString& preedit, const QString& commit) {
  return [=](InputMapper& mapper) {
    // The preedit has no attributes and the commit string is set separately, so one event can both
    // commit text and leave a new preedit.
    QInputMethodEvent event(preedit, {});
    event.setCommitString(commit);
    return mapper.inputMethod(event);
  };
}

// One table row: a name that labels the test, the inputs fed in order, and the described events
// expected across all of them.
struct MappingCase {
  const char* name;
  std::vector<Input> inputs;
  std::vector<std::string> expected;
};

const std::string kBackspace = "key " + std::to_string(static_cast<int>(UIEvent::Key::Backspace));
const std::string kReturn = "key " + std::to_string(static_cast<int>(UIEvent::Key::Return));
const std::string kEscape = "key " + std::to_string(static_cast<int>(UIEvent::Key::Escape));
const std::string kTab = "key " + std::to_string(static_cast<int>(UIEvent::Key::Tab));

// Worked expectations: 120 angle units become 40 points, so -240 gives -80, and a pixel delta,
// when present, is used instead of the angle. A drag emits a cancel for the pending touch and then
// scrolls by the change since the last position (300 to 280 gives 0,-20; 100,280 to 90,250 gives
// -10,-30), while a wobble of 5,6 still ends as a tap. Return and Enter both map to the return
// key. Control-held letters, a bare Shift and key releases emit nothing, and a commit is followed
// by an empty preedit.
const MappingCase kMappingCases[] = {
    {"Click", {press(10, 20), release(10, 20)}, {"down 10,20", "up 10,20"}},
    {"ClickThatWobblesWithinTheSlop",
     {press(10, 20), drag(14, 25), release(15, 26)},
     {"down 10,20", "up 15,26"}},
    {"DragScrollsFromWhereThePressBegan",
     {press(100, 300), drag(100, 280), drag(90, 250), release(90, 250)},
     {"down 100,300", "cancel", "scroll 100,280 by 0,-20", "scroll 90,250 by -10,-30"}},
    {"RightButtonIsIgnored", {rightClick(10, 20)}, {}},
    {"HoverIsIgnored", {hover(10, 20), hover(50, 90)}, {}},
    {"ReleaseWithoutPressIsIgnored", {release(10, 20)}, {}},
    {"DoubleClickIsTwoTaps",
     {press(5, 6), release(5, 6), doubleClick(5, 6), release(5, 6)},
     {"down 5,6", "up 5,6", "down 5,6", "up 5,6"}},
    {"WheelAwayMovesContentDown", {wheel({}, {0, 120})}, {"scroll 20,300 by 0,40"}},
    {"WheelTowardsMovesContentUp", {wheel({}, {0, -240})}, {"scroll 20,300 by 0,-80"}},
    {"TouchpadPixelsWin", {wheel({0, -7}, {0, -120})}, {"scroll 20,300 by 0,-7"}},
    {"WheelWithoutMovement", {wheel({}, {})}, {}},
    {"TouchTap",
     {touch(QEvent::TouchBegin, QEventPoint::Pressed, 50, 60),
      touch(QEvent::TouchEnd, QEventPoint::Released, 51, 61)},
     {"down 50,60", "up 51,61"}},
    {"TouchDrag",
     {touch(QEvent::TouchBegin, QEventPoint::Pressed, 50, 400),
      touch(QEvent::TouchUpdate, QEventPoint::Updated, 50, 300),
      touch(QEvent::TouchEnd, QEventPoint::Released, 50, 300)},
     {"down 50,400", "cancel", "scroll 50,300 by 0,-100"}},
    {"TouchCancelled",
     {touch(QEvent::TouchBegin, QEventPoint::Pressed, 50, 60),
      touch(QEvent::TouchCancel, QEventPoint::Released, 0, 0), release(50, 60)},
     {"down 50,60", "cancel"}},
    {"EditingKeys",
     {key(Qt::Key_Backspace), key(Qt::Key_Return, "\r"), key(Qt::Key_Enter, "\r"),
      key(Qt::Key_Escape), key(Qt::Key_Tab, "\t")},
     {kBackspace, kReturn, kReturn, kEscape, kTab}},
    {"TypedCharacters",
     {key(Qt::Key_A, "a"), key(Qt::Key_B, "B", Qt::ShiftModifier), key(Qt::Key_unknown, "北")},
     {"text a", "text B", "text 北"}},
    {"ShortcutsModifiersAndReleasesTypeNothing",
     {key(Qt::Key_A, "\x01", Qt::ControlModifier), key(Qt::Key_C, "c", Qt::ControlModifier),
      key(Qt::Key_Shift), key(Qt::Key_A, "a", Qt::NoModifier, QEvent::KeyRelease)},
     {}},
    {"InputMethodComposes", {inputMethod("bei", "")}, {"preedit 'bei'"}},
    {"InputMethodCommitsWhole", {inputMethod("", "北京")}, {"text 北京", "preedit ''"}},
    {"InputMethodCommitsAndGoesOn",
     {inputMethod("", "北"), inputMethod("j", "")},
     {"text 北", "preedit ''", "preedit 'j'"}},
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const MappingCase& row, std::ostream* out) {
  *out << row.name;
}

class InputMapperTest : public ::testing::TestWithParam<MappingCase> {
 protected:
  platform::render::DesktopSession session;
};

TEST_P(InputMapperTest, MapsQtInputToViewEvents) {
  InputMapper mapper;
  std::vector<std::string> got;
  for (const auto& input : GetParam().inputs) {
    for (const auto& event : input(mapper)) {
      got.push_back(describe(event));
    }
  }
  EXPECT_EQ(got, GetParam().expected);
  // Every row must end with no press pending, including rows whose touch was cancelled or turned
  // into a scroll.
  EXPECT_FALSE(mapper.isPressed());
}

// The row name becomes the test name's suffix, so names must be unique and valid test identifiers.
INSTANTIATE_TEST_SUITE_P(Table, InputMapperTest, ::testing::ValuesIn(kMappingCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
