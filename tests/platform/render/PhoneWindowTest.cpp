/*
 * Drives a PhoneWindow that shows a city-chooser screen by sending Qt events straight to it, then
 * checks the screen's state, the display list it paints and its repaint counts. SetUp makes each
 * main-queue drain refresh the window, so changes made by queued tasks reach the picture, and then
 * waits for a first painted frame; TearDown removes that hook. The session is declared before the
 * screen and the window, so it is built first and destroyed last.
 */
#include "platform/render/PhoneWindow.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QInputMethodQueryEvent>

#include "ChooserScreen.h"
#include "QtWait.h"
#include "platform/foundation/MainQueue.h"
#include "platform/render/DesktopSession.h"

using platform::render::PhoneWindow;

namespace {

// Searches only DrawText commands, for an exact match of the string.
bool listHasText(const platform::DisplayList& list, const std::string& text) {
  for (const auto& command : list.commands()) {
    if (const auto* draw = std::get_if<platform::DrawText>(&command); draw && draw->text == text) {
      return true;
    }
  }
  return false;
}

class PhoneWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Hooked before the first refresh, so any task the pump runs afterwards also refreshes the
    // window.
    session.pump().setAfterDrain([this] { window.refresh(); });
    window.refresh();
    window.show();
    ASSERT_TRUE(processQtEventsUntil([this] { return window.framesPainted() > 0; }));
  }
  void TearDown() override { session.pump().setAfterDrain(nullptr); }

  void send(QEvent& event) { QCoreApplication::sendEvent(&window, &event); }
  void mouse(QEvent::Type type, CGPoint at, Qt::MouseButtons buttons) {
    const QPointF point(at.x, at.y);
    // The left button is named as the cause for press, move and release alike; only the set of
    // held buttons differs.
    QMouseEvent event(type, point, window.mapToGlobal(point), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    send(event);
  }
  void click(CGPoint at) {
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
  }
  void inputMethod(const QString& preedit, const QString& commit) {
    QInputMethodEvent event(preedit, {});
    event.setCommitString(commit);
    send(event);
  }
  std::vector<std::string> shownCities() const {
    std::vector<std::string> names;
    for (const auto& section : screen.chooser->dataSource()) {
      for (const auto& city : section) {
        // A city without a name is listed as an empty string.
        names.push_back(city->name().value_or(""));
      }
    }
    return names;
  }
  // Paints are asynchronous: the count grows once Qt's loop has run.
  bool repaintedAfter(std::size_t frames) {
    return processQtEventsUntil([&] { return window.framesPainted() > frames; });
  }

  platform::render::DesktopSession session;
  ChooserScreen screen;
  PhoneWindow window{session.fonts()};
};

TEST_F(PhoneWindowTest, IsThePhoneSizeAndPaintsTheKeyWindow) {
  EXPECT_EQ(window.size(), QSize(375, 667));
  EXPECT_TRUE(listHasText(window.displayList(), "城市定位"));
  EXPECT_TRUE(listHasText(window.displayList(), "阿坝"));
}

TEST_F(PhoneWindowTest, ClickOnARowHandsTheCityBackAndGoesBack) {
  const auto frames = window.framesPainted();
  click(screen.centreOfRow(1, 1));
  // The click both records the city on the screen and pops the chooser, so the chooser's header
  // text is gone from the display list even before the repaint is awaited.
  EXPECT_EQ(screen.chosen, std::vector<std::string>{"北京"});
  EXPECT_NE(screen.navigation->topViewController(), screen.chooser);
  EXPECT_FALSE(listHasText(window.displayList(), "城市定位"));
  EXPECT_TRUE(repaintedAfter(frames));
}

TEST_F(PhoneWindowTest, DragScrollsTheTableWithoutChoosing) {
  const CGPoint start = screen.centreOfRow(1, 0);
  mouse(QEvent::MouseButtonPress, start, Qt::LeftButton);
  mouse(QEvent::MouseMove, CGPoint{start.x, start.y - 50}, Qt::LeftButton);
  mouse(QEvent::MouseMove, CGPoint{start.x, start.y - 120}, Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, CGPoint{start.x, start.y - 120}, Qt::NoButton);
  // The offset follows the whole 120-point drag from the press, not only the part after the first
  // move.
  EXPECT_DOUBLE_EQ(screen.chooser->myTabeleView()->contentOffset().y, 120);
  EXPECT_TRUE(screen.chosen.empty());
}

TEST_F(PhoneWindowTest, WheelTowardsThePersonScrollsDown) {
  const CGPoint over = screen.centreOfRow(0, 1);
  const QPointF at(over.x, over.y);
  QWheelEvent event(at, window.mapToGlobal(at), QPoint(), QPoint(0, -240), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  send(event);
  // -240 angle units are two 120-unit notches, and they raise the table's offset by two notches'
  // worth of points.
  EXPECT_DOUBLE_EQ(screen.chooser->myTabeleView()->contentOffset().y,
                   2 * platform::render::InputMapper::kPointsPerWheelNotch);
}

TEST_F(PhoneWindowTest, InputMethodTypesChineseIntoTheSearchField) {
  const auto field = screen.chooser->searchBar()->searchField();
  const CGRect frame = field->frameInWindow();
  click(CGPoint{CGRectGetMidX(frame), CGRectGetMidY(frame)});

  // Once the field is focused, the window must report input methods as enabled and give a cursor
  // rectangle equal to the field's frame in window coordinates.
  QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImCursorRectangle);
  send(query);
  EXPECT_TRUE(query.value(Qt::ImEnabled).toBool());
  EXPECT_EQ(query.value(Qt::ImCursorRectangle).toRectF(),
            QRectF(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height));

  // Preedit text stays in the field's marked text and reaches the search bar only when committed.
  inputMethod("bei", "");
  EXPECT_EQ(field->markedText(), "bei");
  EXPECT_EQ(screen.chooser->searchBar()->text(), "");
  inputMethod("", "北京");
  EXPECT_EQ(field->markedText(), "");
  EXPECT_EQ(screen.chooser->searchBar()->text(), "北京");
  // The search runs from the main queue, which Qt's loop drains.
  EXPECT_TRUE(processQtEventsUntil([&] { return shownCities().size() == 1; }));
  EXPECT_EQ(shownCities(), std::vector<std::string>{"北京"});
  // The old rows leave the display list only after a later drain has refreshed the window.
  EXPECT_TRUE(processQtEventsUntil([&] { return !listHasText(window.displayList(), "阿坝"); }));
}

TEST_F(PhoneWindowTest, KeysEditTheFocusedFieldOnly) {
  QKeyEvent before(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, "s");
  // With no field focused, a typed key changes nothing and input methods are reported as disabled.
  send(before);
  EXPECT_EQ(screen.chooser->searchBar()->text(), "");
  QInputMethodQueryEvent query(Qt::ImEnabled);
  send(query);
  EXPECT_FALSE(query.value(Qt::ImEnabled).toBool());

  const CGRect frame = screen.chooser->searchBar()->searchField()->frameInWindow();
  click(CGPoint{CGRectGetMidX(frame), CGRectGetMidY(frame)});
  for (const auto& [key, text] : {std::pair{Qt::Key_S, "s"}, {Qt::Key_H, "h"}}) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    send(event);
  }
  QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
  send(backspace);
  // Two typed letters followed by Backspace leave one letter.
  EXPECT_EQ(screen.chooser->searchBar()->text(), "s");
}

TEST_F(PhoneWindowTest, RepaintsWhenAQueuedTaskChangesTheScreen) {
  const auto frames = window.framesPainted();
  dispatch_async_main([this] { screen.chooser->localCityLabel()->setText("拉萨"); });
  // A label changed from a queued task is enough to cause a repaint, because the drain hook
  // refreshes the window.
  EXPECT_TRUE(repaintedAfter(frames));
  EXPECT_TRUE(listHasText(window.displayList(), "拉萨"));
}

TEST_F(PhoneWindowTest, NothingChangedNothingRepainted) {
  const auto changes = window.pictureChanges();
  const auto drains = session.pump().drainCount();
  dispatch_async_main([] {});
  // Waits for at least one more drain so the refresh hook has run; an empty task must not count as
  // a change to the picture.
  ASSERT_TRUE(processQtEventsUntil([&] { return session.pump().drainCount() > drains; }));
  EXPECT_EQ(window.pictureChanges(), changes);
}

}  // namespace
