/*
 * Tests the storyboard path from a named registry to a live screen. makeBoard registers a factory
 * for "userinfoVC" and makes that scene the initial one. The factory builds an InfoScreen and
 * gives it a view builder, which wires a weak label outlet and a button action. The first test
 * reaches the board through the name "Main", which ScopedStoryboardRegistration provides, and
 * checks that the outlets are set before viewDidLoad runs. The second test checks that an unknown
 * scene or an unknown storyboard name gives null.
 */
#include <gtest/gtest.h>

#include "ScopedStoryboardRegistration.h"
#include "platform/foundation/NSLog.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIStoryboard.h"
#include "platform/uikit/UIViewController.h"

namespace {

// A scene with a weak outlet and an action, as a storyboard connects them.
struct InfoScreen : UIViewController {
  // The test's label text is only right if the view builder has already set nameLabel when this
  // runs; otherwise lock() yields null and the text stays unset.
  void viewDidLoad() override {
    UIViewController::viewDidLoad();
    if (auto label = nameLabel.lock()) {
      label->setText("filled in viewDidLoad");
    }
  }
  // The sender is kept weakly, so recording the tap does not extend the button's life.
  void login(const std::shared_ptr<UIButton>& sender) { lastSender = sender; }

  // Only the root view's subview list owns the label, so removing it from its superview makes this
  // outlet expire.
  std::weak_ptr<UILabel> nameLabel;
  std::weak_ptr<UIButton> lastSender;
};

std::shared_ptr<UIStoryboard> makeBoard() {
  auto board = std::make_shared<UIStoryboard>();
  board->registerScene("userinfoVC", [] {
    auto screen = std::make_shared<InfoScreen>();
    screen->setViewBuilder([](UIViewController& controller, UIView& root) {
      // The cast is valid because this builder is only installed on an InfoScreen made by the
      // factory above.
      auto& self = static_cast<InfoScreen&>(controller);
      auto label = std::make_shared<UILabel>(CGRectMake(20, 100, 335, 30));
      root.addSubview(label);
      self.nameLabel = label;
      auto button = std::make_shared<UIButton>(CGRectMake(20, 200, 335, 44));
      // shared_from_this needs the screen to be owned by a shared_ptr already, which the
      // make_shared in the factory provides before the builder can run.
      button->addTargetActionForControlEvents(
          std::static_pointer_cast<InfoScreen>(self.shared_from_this()), &InfoScreen::login,
          UIControlEventTouchUpInside);
      // The label is added first and the button second; the test relies on that order when it
      // takes subviews().at(1) and front().
      root.addSubview(button);
    });
    return screen;
  });
  board->setInitialSceneIdentifier("userinfoVC");
  return board;
}

TEST(UIStoryboardTest, EveryInstantiationMakesANewScreenWithItsOutletsConnectedBeforeViewDidLoad) {
  auto board = makeBoard();
  ScopedStoryboardRegistration registration("Main", board);
  auto screen = std::dynamic_pointer_cast<InfoScreen>(
      UIStoryboard::storyboardWithName("Main")->instantiateViewControllerWithIdentifier(
          "userinfoVC"));
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->storyboard(), board);
  // Every instantiation calls the factory again, so the initial scene is a different object from
  // the one already made.
  EXPECT_NE(board->instantiateInitialViewController(), screen);

  // Asking for the view loads it, which runs the builder and then viewDidLoad.
  auto root = screen->view();
  EXPECT_EQ(screen->nameLabel.lock()->text(), "filled in viewDidLoad");
  auto button = std::dynamic_pointer_cast<UIButton>(root->subviews().at(1));
  button->tap();
  EXPECT_EQ(screen->lastSender.lock(), button);

  root->subviews().front()->removeFromSuperview();
  EXPECT_TRUE(screen->nameLabel.expired()) << "outlets are weak; the view tree owns the views";
}

TEST(UIStoryboardTest, AnUnknownSceneGivesNoneAndALogLine) {
  platform::ScopedLogCapture log;
  // The board has no scene "weatherVC", so it returns null and writes exactly one log line.
  EXPECT_EQ(makeBoard()->instantiateViewControllerWithIdentifier("weatherVC"), nullptr);
  EXPECT_EQ(log.messages().size(), 1u);
  EXPECT_EQ(UIStoryboard::storyboardWithName("Nowhere"), nullptr);
}

}  // namespace
