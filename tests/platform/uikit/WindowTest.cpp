/*
 * Tests how UIWindow routes input to a real view tree: taps, touch sequences, text composition,
 * keys, drags, and modal views that block everything else. The fixture pushes a Screen onto a
 * navigation controller that already holds a placeholder root, makes that controller the window's
 * root, makes the window key and lays it out. Each test therefore starts with Screen on top, its
 * view loaded and all frames placed. Screen and its RowSource write to the fixture's Log. Each
 * test checks that exact log along with focus, scroll offset or the display list, using small
 * helpers that build each kind of UIEvent.
 */
#include "platform/uikit/UIWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UIAlertController.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UISearchBar.h"
#include "platform/uikit/UITableView.h"
#include "platform/uikit/UITextField.h"

namespace {

using Log = std::vector<std::string>;

// Ten rows of 50 points; a row tap is logged.
struct RowSource : UITableViewDataSource, UITableViewDelegate {
  // Holds a reference, so the fixture's Log must outlive this source.
  explicit RowSource(Log& into) : log(into) {}
  long tableViewNumberOfRowsInSection(UITableView&, long) override { return 10; }
  std::shared_ptr<UITableViewCell> tableViewCellForRowAtIndexPath(UITableView& table,
                                                                  const NSIndexPath& p) override {
    // Reuses a queued cell when the table has one; otherwise it makes one with the same
    // identifier, so later calls can reuse it.
    auto cell = table.dequeueReusableCellWithIdentifier("row");
    if (!cell) {
      cell = std::make_shared<UITableViewCell>(UITableViewCellStyleDefault, "row");
    }
    // Set on every call, so a reused cell shows its new row and not the row it last showed.
    cell->textLabel()->setText("row " + std::to_string(p.row));
    return cell;
  }
  double tableViewHeightForRowAtIndexPath(UITableView&, const NSIndexPath&) override { return 50; }
  void tableViewDidSelectRowAtIndexPath(UITableView&, const NSIndexPath& p) override {
    // The row is zero-based, so a tap on the top row logs "row 0".
    log.push_back("row " + std::to_string(p.row));
  }
  Log& log;
};

// A screen of a navigation stack:
//   button "go" (20,100 100x44), under a hidden button "hidden" of the same place
//   label (20,150 100x20), which takes no touches, over nothing
//   text fields "name" (20,180 200x30) and "word" (20,220 200x30)
//   search bar (0,260 375x40)
//   table (0,300 375x200): rows of 50 points
struct Screen : UIViewController {
  explicit Screen(Log& into) : log(into) {}
  void viewDidLoad() override {
    auto root = view();
    // All frames are in root-view coordinates; the tap cases depend on them, for example go spans
    // x 20..120 and y 100..144.
    go->setFrame(CGRectMake(20, 100, 100, 44));
    go->setTitleForState("go", UIControlStateNormal);
    go->addAction([this](const std::shared_ptr<UIButton>&) { log.push_back("go"); });
    // hidden has go's frame and is added after it, so it lies on top; because it is hidden, taps
    // there reach go.
    hidden->setFrame(go->frame());
    hidden->addAction([this](const std::shared_ptr<UIButton>&) { log.push_back("hidden"); });
    hidden->setHidden(true);
    auto label = std::make_shared<UILabel>(CGRectMake(20, 150, 100, 20));
    label->setText("label");
    name->setFrame(CGRectMake(20, 180, 200, 30));
    word->setFrame(CGRectMake(20, 220, 200, 30));
    word->setSecureTextEntry(true);
    for (const auto& field : {name, word}) {
      // The callback holds the field weakly so the field does not own itself through its own
      // handler; it logs "text " plus the field's current text.
      field->setOnTextChange([this, weak = std::weak_ptr<UITextField>(field)] {
        log.push_back("text " + weak.lock()->text());
      });
    }
    search->setFrame(CGRectMake(0, 260, 375, 40));
    // The screen keeps rows as a member and gives it to the table as both data source and
    // delegate.
    table->setDataSource(rows);
    table->setDelegate(rows);
    for (const std::shared_ptr<UIView>& v :
         std::vector<std::shared_ptr<UIView>>{go, hidden, label, name, word, search, table}) {
      // The order of adding sets the stacking order; later views lie above earlier ones.
      root->addSubview(v);
    }
  }

  Log& log;
  std::shared_ptr<UIButton> go = std::make_shared<UIButton>();
  std::shared_ptr<UIButton> hidden = std::make_shared<UIButton>();
  std::shared_ptr<UITextField> name = std::make_shared<UITextField>();
  std::shared_ptr<UITextField> word = std::make_shared<UITextField>();
  std::shared_ptr<UISearchBar> search = std::make_shared<UISearchBar>();
  std::shared_ptr<RowSource> rows = std::make_shared<RowSource>(log);
  std::shared_ptr<UITableView> table =
      std::make_shared<UITableView>(CGRectMake(0, 300, 375, 200), UITableViewStylePlain);
};

// Fills only the fields that matter for touch-like events; text and key are the same for their
// kinds.
UIEvent touch(UIEvent::Type type, CGPoint at) {
  UIEvent event;
  event.type = type;
  event.location = at;
  return event;
}

UIEvent text(UIEvent::Type type, std::string t) {
  UIEvent event;
  event.type = type;
  event.text = std::move(t);
  return event;
}

UIEvent key(UIEvent::Key k) {
  UIEvent event;
  event.type = UIEvent::Type::Key;
  event.key = k;
  return event;
}

class UIWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The screen goes above a placeholder controller, so the bar shows a back button and popping
    // leaves the placeholder on top.
    nav->pushViewControllerAnimated(screen, false);
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    // Lays out now so frames are placed before the first tap or hit test.
    window->layoutIfNeeded();
  }

  std::shared_ptr<UIAlertController> presentAlert() {
    auto alert = UIAlertController::alertControllerWithTitleMessagePreferredStyle(
        "提示", "m", UIAlertControllerStyleAlert);
    alert->addAction(UIAlertAction::actionWithTitleStyleHandler(
        "确定", UIAlertActionStyleDefault,
        [this](const std::shared_ptr<UIAlertAction>&) { log.push_back("ok"); }));
    // Presented from the screen; the layout call that follows places the alert before the tests
    // tap it.
    screen->presentViewControllerAnimatedCompletion(alert, true, nullptr);
    window->layoutIfNeeded();
    return alert;
  }

  Log log;
  std::shared_ptr<Screen> screen = std::make_shared<Screen>(log);
  std::shared_ptr<UINavigationController> nav =
      UINavigationController::initWithRootViewController(std::make_shared<UIViewController>());
  std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(CGRectMake(0, 0, 375, 667));
};

// Where to tap, the log expected after it, and what tapAtPoint should return.
struct TapCase {
  const char* what;
  CGPoint at;
  Log log;
  bool used;
};

TEST_F(UIWindowTest, ATapActsOnTheViewTheLayoutPlacesThere) {
  // The table starts at y=300 with 50-point rows: y=325 is in row 0 (300..350), y=475 in row 3
  // (450..500), and y=600 is past its bottom at 500. x=120 is go's right edge (20+100), which is
  // outside it.
  const TapCase cases[] = {
      {"the visible button under a hidden one", {70, 120}, {"go"}, true},
      {"a label takes no touches and nothing lies under it", {50, 160}, {}, false},
      {"the first row", {100, 325}, {"row 0"}, true},
      {"the fourth row", {100, 475}, {"row 3"}, true},
      {"below the table", {100, 600}, {}, false},
      {"the edge of the button belongs to the next view", {120, 120}, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    // tapAtPoint reports whether any view acted on the tap.
    EXPECT_EQ(window->tapAtPoint(c.at), c.used);
    EXPECT_EQ(log, c.log);
  }
}

TEST_F(UIWindowTest, ATapFocusesTheFieldUnderItAndTheBackButtonPops) {
  // (50,235) is inside word, which spans y 220..250.
  ASSERT_TRUE(window->tapAtPoint(CGPoint{50, 235}));
  EXPECT_EQ(window->firstResponder(), screen->word);
  // (30,42) lies on the navigation bar's back button in this layout; tapping it pops the screen.
  ASSERT_TRUE(window->tapAtPoint(CGPoint{30, 42}));
  EXPECT_NE(nav->topViewController(), screen);
  EXPECT_EQ(window->firstResponder(), nullptr) << "the screen's field left with it";
}

struct PressCase {
  const char* what;
  CGPoint down;
  std::vector<UIEvent> then;
  Log log;
};

TEST_F(UIWindowTest, ATapIsAFingerComingUpOnTheViewItWentDownOn) {
  // (110,140) is still inside go, so it fires; (130,110) is past x=120. An up in row 1 (y
  // 350..400) after a down in row 0 selects nothing. A cancel ends the press, so the later up does
  // nothing, and a scroll after the down turns it into a drag.
  const PressCase cases[] = {
      {"up on the same button", {30, 110}, {touch(UIEvent::Type::TouchUp, {110, 140})}, {"go"}},
      {"up beside the button", {30, 110}, {touch(UIEvent::Type::TouchUp, {130, 110})}, {}},
      {"down on one row, up on the next",
       {100, 325},
       {touch(UIEvent::Type::TouchUp, {100, 375})},
       {}},
      {"abandoned",
       {30, 110},
       {touch(UIEvent::Type::TouchCancel, {30, 110}), touch(UIEvent::Type::TouchUp, {30, 110})},
       {}},
      {"a drag scrolls instead",
       {100, 325},
       {[] {
          UIEvent e = touch(UIEvent::Type::Scroll, {100, 325});
          e.delta = CGPoint{0, -10};
          return e;
        }(),
        touch(UIEvent::Type::TouchUp, {100, 325})},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    // Each case starts with a down at c.down and then sends its events in order.
    window->sendEvent(touch(UIEvent::Type::TouchDown, c.down));
    for (const auto& event : c.then) {
      window->sendEvent(event);
    }
    EXPECT_EQ(log, c.log);
    // However the press ends, go is not left highlighted.
    EXPECT_FALSE(screen->go->isHighlighted());
  }
}

// The title colour of the button "go" in the window's display list.
std::optional<UIColor> titleColourOfGo(UIWindow& window) {
  // Records the window as it now draws and takes the colour of the first text command whose text
  // is "go".
  const auto list = window.recordDisplayList();
  for (const auto& command : list.commands()) {
    if (const auto* t = std::get_if<platform::DrawText>(&command); t && t->text == "go") {
      return t->color;
    }
  }
  return std::nullopt;
}

TEST_F(UIWindowTest, AButtonLooksPressedWhileHeldAndNotAfter) {
  const auto normal = titleColourOfGo(*window);
  ASSERT_TRUE(normal);
  window->sendEvent(touch(UIEvent::Type::TouchDown, {30, 110}));
  EXPECT_TRUE(screen->go->isHighlighted());
  const auto held = titleColourOfGo(*window);
  ASSERT_TRUE(held);
  // While held, the title is drawn with lower alpha than normal.
  EXPECT_LT(held->alpha(), normal->alpha());
  window->sendEvent(touch(UIEvent::Type::TouchUp, {30, 110}));
  // After release the colour equals the normal one exactly, not merely close to it.
  EXPECT_EQ(titleColourOfGo(*window), normal);
}

TEST_F(UIWindowTest, ABarButtonLooksPressedWhileHeld) {
  screen->navigationItem()->setRightBarButtonItem(std::make_shared<UIBarButtonItem>(
      "切换城市", UIBarButtonItemStyleDone,
      [this](const std::shared_ptr<UIBarButtonItem>&) { log.push_back("bar"); }));
  // The bar button is added after SetUp's layout, so it gets a frame only after another layout
  // pass.
  window->layoutIfNeeded();
  const auto& right = nav->navigationBar()->rightButton();
  const CGRect r = right->frameInWindow();
  // Presses at the middle of the button's frame in window coordinates.
  const CGPoint middle{CGRectGetMidX(r), CGRectGetMidY(r)};
  window->sendEvent(touch(UIEvent::Type::TouchDown, middle));
  EXPECT_TRUE(right->isHighlighted());
  window->sendEvent(touch(UIEvent::Type::TouchUp, middle));
  EXPECT_FALSE(right->isHighlighted());
  EXPECT_EQ(log, (Log{"bar"}));
}

TEST_F(UIWindowTest, ACompositionIsShownInTheFieldButDeliveredOnlyWhenCommitted) {
  // (50,195) focuses name, which spans y 180..210.
  window->tapAtPoint(CGPoint{50, 195});
  // Composing text goes to markedText; text stays empty and no change is reported.
  ASSERT_TRUE(window->sendEvent(text(UIEvent::Type::PreeditText, "bei")));
  EXPECT_EQ(screen->name->text(), "");
  EXPECT_EQ(screen->name->markedText(), "bei");
  EXPECT_TRUE(log.empty()) << "no change while composing";
  const std::string painted = window->recordDisplayList().dump();
  // The marked text is still drawn, and shows up in the display list dump as a quoted string.
  EXPECT_NE(painted.find("\"bei\""), std::string::npos) << painted;

  // The commit arrives as a Text event, and an empty preedit then clears the marked text.
  ASSERT_TRUE(window->sendEvent(text(UIEvent::Type::Text, "北京")));
  window->sendEvent(text(UIEvent::Type::PreeditText, ""));
  EXPECT_EQ(screen->name->text(), "北京");
  EXPECT_EQ(screen->name->markedText(), "");
  EXPECT_EQ(log, (Log{"text 北京"})) << "one change for the whole commit";
}

TEST_F(UIWindowTest, KeysGoToTheFocusedFieldAndTabMovesTheFocusOn) {
  // With no first responder, text is not handled and sendEvent returns false.
  EXPECT_FALSE(window->sendEvent(text(UIEvent::Type::Text, "x"))) << "nobody has the focus";
  // Tab with nothing focused goes to the first field, name.
  ASSERT_TRUE(window->sendEvent(key(UIEvent::Key::Tab)));
  EXPECT_EQ(window->firstResponder(), screen->name);
  // typeText reports each character ("text a", "text ab") and deleteBackward reports the result
  // ("text a"), whereas insertText below reports "pw" as one change.
  window->typeText("ab");
  window->deleteBackward();
  ASSERT_TRUE(window->sendEvent(key(UIEvent::Key::Tab)));
  EXPECT_EQ(window->firstResponder(), screen->word);
  window->insertText("pw");
  window->sendEvent(key(UIEvent::Key::Tab));
  // The search bar's inner field comes after word in the tab order; the next Tab wraps back to
  // name.
  EXPECT_EQ(window->firstResponder(), screen->search->searchField());
  window->sendEvent(key(UIEvent::Key::Tab));
  EXPECT_EQ(window->firstResponder(), screen->name) << "round again";
  // Escape is not handled and leaves the focus where it was.
  EXPECT_FALSE(window->sendEvent(key(UIEvent::Key::Escape)));
  EXPECT_EQ(window->firstResponder(), screen->name);
  EXPECT_EQ(log, (Log{"text a", "text ab", "text a", "text pw"}));
}

TEST_F(UIWindowTest, ADragMovesTheContentWithTheFinger) {
  UIEvent drag = touch(UIEvent::Type::Scroll, {100, 400});
  drag.delta = CGPoint{0, -120};  // the finger moves up: later rows come into sight
  ASSERT_TRUE(window->sendEvent(drag));
  // The offset moves against the delta: -120 gives 120, then +20 gives 100; scrollAtPoint adds its
  // amount directly, so 100 + 50 = 150.
  EXPECT_EQ(screen->table->contentOffset().y, 120);
  drag.delta = CGPoint{0, 20};
  window->sendEvent(drag);
  EXPECT_EQ(screen->table->contentOffset().y, 100);
  EXPECT_TRUE(window->scrollAtPoint(CGPoint{100, 400}, 50));
  EXPECT_EQ(screen->table->contentOffset().y, 150);
  // (100,200) lies above the table, which starts at y=300.
  EXPECT_FALSE(window->scrollAtPoint(CGPoint{100, 200}, 50)) << "no table there";
}

TEST_F(UIWindowTest, APresentedAlertTakesEveryTouchAndKeyUntilItGoes) {
  window->tapAtPoint(CGPoint{50, 195});
  ASSERT_EQ(window->firstResponder(), screen->name);
  auto alert = presentAlert();
  // The alert's view becomes the window's modal view.
  EXPECT_EQ(window->modalView(), alert->view());

  // While the alert is up, taps, text, composition, keys and drags all return false and change
  // nothing below it.
  EXPECT_FALSE(window->tapAtPoint(CGPoint{70, 120})) << "the button beneath";
  EXPECT_FALSE(window->sendEvent(text(UIEvent::Type::Text, "x")));
  EXPECT_FALSE(window->sendEvent(text(UIEvent::Type::PreeditText, "x")));
  EXPECT_FALSE(window->sendEvent(key(UIEvent::Key::Backspace)));
  EXPECT_FALSE(window->sendEvent(key(UIEvent::Key::Return)));
  EXPECT_FALSE(window->sendEvent(key(UIEvent::Key::Tab))) << "no field in the alert";
  UIEvent drag = touch(UIEvent::Type::Scroll, {100, 400});
  drag.delta = CGPoint{0, -100};
  EXPECT_FALSE(window->sendEvent(drag));
  EXPECT_EQ(screen->table->contentOffset().y, 0);
  EXPECT_EQ(screen->name->text(), "");
  EXPECT_TRUE(log.empty());

  // Its own button still works, and then the screen takes input again.
  const CGRect box = alert->view()->subviews().front()->frameInWindow();
  ASSERT_TRUE(window->tapAtPoint(CGPoint{CGRectGetMidX(box), CGRectGetMaxY(box) - 10}));
  EXPECT_EQ(log, (Log{"ok"}));
  // Running the action dismisses the alert; name kept the focus throughout, so the next text goes
  // to it.
  EXPECT_EQ(window->modalView(), nullptr);
  window->insertText("x");
  EXPECT_EQ(screen->name->text(), "x");
}

TEST_F(UIWindowTest, APanelThatCoversOnlyPartOfTheWindowIsModalToo) {
  // The panel is added with no frame and given one only after layout, and modalView sees the new
  // frame at once.
  auto panel = std::make_shared<UIView>();
  window->addSubview(panel);
  window->layoutIfNeeded();
  // The panel covers only y 467..667, yet a tap at (70,120), well above it, is still blocked.
  panel->setFrame(CGRectMake(0, 467, 375, 200));
  EXPECT_EQ(window->modalView(), panel);
  EXPECT_FALSE(window->tapAtPoint(CGPoint{70, 120}));
  EXPECT_TRUE(log.empty());
  panel->setHidden(true);
  EXPECT_EQ(window->modalView(), nullptr) << "a hidden panel is not up";
  EXPECT_TRUE(window->tapAtPoint(CGPoint{70, 120}));
}

}  // namespace
