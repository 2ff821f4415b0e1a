// A window in which a person can try the city chooser: a small start screen
// with the chooser pushed on top of it, as the app's home screen does.
#include <memory>
#include <string>

#include "city/ChooseCityViewController.h"
#include "platform/foundation/NSLog.h"
#include "platform/render/RunApplication.h"
#include "platform/uikit/UIButton.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UINavigationController.h"
#include "platform/uikit/UIWindow.h"

namespace {

// Shows the last city chosen and opens a new chooser for every choice.
class ChooserDemoViewController : public UIViewController {
 public:
  const char* className() const override { return "ChooserDemoViewController"; }

  void viewDidLoad() override {
    setTitle("城市选择");
    view()->setBackgroundColor(UIColor::whiteColor());
    cityLabel_->setText("尚未选择城市");
    view()->addSubview(cityLabel_);
    button_->setTitleForState("选择城市", UIControlStateNormal);
    button_->addTargetActionForControlEvents(
        std::static_pointer_cast<ChooserDemoViewController>(shared_from_this()),
        &ChooserDemoViewController::openChooser, UIControlEventTouchUpInside);
    view()->addSubview(button_);
  }

  void openChooser() {
    auto chooser = std::make_shared<ChooseCityViewController>();
    chooser->setSelectCity([self = std::static_pointer_cast<ChooserDemoViewController>(
                                shared_from_this())](const std::shared_ptr<const ChooseCityModel>& city) {
      const std::string name = city->name().value_or("");
      NSLog("Chosen city: " + name);
      self->cityLabel_->setText("已选择：" + name);
    });
    navigationController()->pushViewControllerAnimated(chooser, true);
  }

 private:
  std::shared_ptr<UILabel> cityLabel_ = std::make_shared<UILabel>(CGRectMake(20, 100, 335, 30));
  std::shared_ptr<UIButton> button_ = std::make_shared<UIButton>(CGRectMake(20, 150, 335, 44));
};

}  // namespace

int main(int argc, char** argv) {
  std::shared_ptr<UIWindow> window;
  return platform::render::runApplication(argc, argv, [&window] {
    auto home = std::make_shared<ChooserDemoViewController>();
    auto navigation = UINavigationController::initWithRootViewController(home);
    window = std::make_shared<UIWindow>();
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    home->openChooser();
  });
}
