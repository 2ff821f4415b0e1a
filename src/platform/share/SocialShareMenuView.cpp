/*
 * Builds the share panel as plain views. A full-size dimmed cover button sits under a sheet pinned
 * to the window's bottom, which holds a title, a four-column grid of round tiles with their names,
 * and a cancel button. make sets the platforms and callback, then builds; layoutSubviews sizes the
 * sheet from the number of rows. Every button reaches the panel through a weak pointer, and each
 * closing path goes through dismiss, which drops the callback.
 */
#include "platform/share/SocialShareMenuView.h"

#include "platform/share/SocialPlatformType.h"
#include "platform/uikit/UILabel.h"

namespace {

// Heights in points of the title strip, one tile row, the cancel strip and a name label.
constexpr double kTitleHeight = 44;
constexpr double kRowHeight = 96;
constexpr double kCancelHeight = 50;
constexpr double kNameHeight = 18;

struct TileLook {
  const char* glyph;
  UIColor color;
};

// Unknown numbers still get a grey "?" tile rather than none.
TileLook lookOf(std::int64_t platformType) {
  const UIColor wechat(0.035, 0.733, 0.027, 1);
  const UIColor qq(0.071, 0.718, 0.961, 1);
  switch (platformType) {
    case SocialPlatformType_Sina:
      return {"微博", UIColor(0.902, 0.086, 0.176, 1)};
    case SocialPlatformType_WechatSession:
      return {"微信", wechat};
    case SocialPlatformType_WechatTimeLine:
      return {"朋友圈", wechat};
    case SocialPlatformType_WechatFavorite:
      return {"收藏", wechat};
    case SocialPlatformType_QQ:
      return {"QQ", qq};
    case SocialPlatformType_Qzone:
      return {"空间", UIColor(0.996, 0.808, 0, 1)};
    default:
      return {"?", UIColor::grayColor()};
  }
}

}  // namespace

SocialShareMenuView::SocialShareMenuView(CGRect frame) : UIView(frame) {}

std::shared_ptr<SocialShareMenuView> SocialShareMenuView::make(
    CGRect frame, const std::vector<std::int64_t>& platforms, SelectionBlock block) {
  auto panel = std::make_shared<SocialShareMenuView>(frame);
  panel->platforms_ = platforms;
  panel->block_ = std::move(block);
  // build calls shared_from_this, which needs the panel already held by a shared_ptr, so it runs
  // here and not in the constructor; it also reads platforms_, set just above.
  panel->build();
  return panel;
}

void SocialShareMenuView::build() {
  // The buttons hold the panel weakly: it owns them.
  std::weak_ptr<SocialShareMenuView> weak =
      std::static_pointer_cast<SocialShareMenuView>(shared_from_this());
  // The cover spans the whole panel and lies under the sheet, so only taps outside the sheet reach
  // it and close the panel.
  cover_ = std::make_shared<UIButton>(bounds());
  cover_->setBackgroundColor(UIColor(0, 0, 0, 0.4));
  cover_->addAction([weak](const auto&) {
    if (auto panel = weak.lock()) {
      panel->dismiss();
    }
  });
  addSubview(cover_);

  // The sheet's frame, and the cancel button's, are set in layoutSubviews once the row count is
  // known.
  sheet_ = std::make_shared<UIView>();
  sheet_->setBackgroundColor(UIColor(0.961, 0.961, 0.961, 1));
  addSubview(sheet_);
  const double width = bounds().size.width;
  auto title = std::make_shared<UILabel>(CGRectMake(0, 0, width, kTitleHeight));
  title->setText("分享到");
  title->setFont(UIFont::systemFontOfSize(15));
  title->setTextColor(UIColor::darkGrayColor());
  title->setTextAlignment(NSTextAlignmentCenter);
  sheet_->addSubview(title);

  // Tiles go left to right, four to a row; e.g. with width 320 each column is 80, and tile 5 sits
  // in column 1 of row 1 at (90, 144), centred in its column and 4 below the row top.
  const double column = width / kColumns;
  for (std::size_t i = 0; i < platforms_.size(); ++i) {
    const auto number = platforms_[i];
    const auto look = lookOf(number);
    const double x = column * static_cast<double>(static_cast<long>(i) % kColumns);
    const double y =
        kTitleHeight + kRowHeight * static_cast<double>(static_cast<long>(i) / kColumns);
    auto tile = std::make_shared<UIButton>(
        CGRectMake(x + (column - kTileSize) / 2, y + 4, kTileSize, kTileSize));
    tile->setBackgroundColor(look.color);
    tile->setCornerRadius(kTileSize / 2);
    tile->setClipsToBounds(true);
    tile->setTitleForState(look.glyph, UIControlStateNormal);
    tile->setTitleColorForState(UIColor::whiteColor(), UIControlStateNormal);
    tile->setTitleFont(UIFont::boldSystemFontOfSize(14));
    // The number is captured by value, so each tile reports its own platform.
    tile->addAction([weak, number](const auto&) {
      if (auto panel = weak.lock()) {
        panel->selectPlatform(number);
      }
    });
    // The name sits 4 below the tile: 4 + 60 + 4 + 18 = 86 of the row's 96.
    auto name =
        std::make_shared<UILabel>(CGRectMake(x, y + 4 + kTileSize + 4, column, kNameHeight));
    name->setText(platform::socialPlatformName(number));
    name->setFont(UIFont::systemFontOfSize(12));
    name->setTextColor(UIColor::darkGrayColor());
    name->setTextAlignment(NSTextAlignmentCenter);
    sheet_->addSubview(tile);
    sheet_->addSubview(name);
    // tiles_ keeps the order of platforms_, which tileForPlatform relies on to pair them by index.
    tiles_.push_back(tile);
  }

  cancelButton_ = std::make_shared<UIButton>();
  cancelButton_->setBackgroundColor(UIColor::whiteColor());
  cancelButton_->setTitleForState("取消", UIControlStateNormal);
  cancelButton_->setTitleColorForState(UIColor::darkGrayColor(), UIControlStateNormal);
  cancelButton_->addAction([weak](const auto&) {
    if (auto panel = weak.lock()) {
      panel->dismiss();
    }
  });
  sheet_->addSubview(cancelButton_);
  // Places the sheet and cancel button now, as their frames were left unset above.
  layoutSubviews();
}

double SocialShareMenuView::sheetHeight() const {
  // Rows round up; e.g. 6 platforms make 2 rows and a height of 44 + 192 + 50 = 286, and none
  // makes 0 rows and 94.
  const auto rows = (static_cast<long>(platforms_.size()) + kColumns - 1) / kColumns;
  return kTitleHeight + kRowHeight * static_cast<double>(rows) + kCancelHeight;
}

void SocialShareMenuView::layoutSubviews() {
  const CGRect area = bounds();
  cover_->setFrame(area);
  const double height = sheetHeight();
  // The sheet's top is the panel's height less the sheet's, so it rests on the bottom edge.
  sheet_->setFrame(CGRectMake(0, area.size.height - height, area.size.width, height));
  cancelButton_->setFrame(CGRectMake(0, height - kCancelHeight, area.size.width, kCancelHeight));
}

std::shared_ptr<UIButton> SocialShareMenuView::tileForPlatform(std::int64_t platformType) const {
  for (std::size_t i = 0; i < platforms_.size(); ++i) {
    // With a platform listed twice, the first tile is answered.
    if (platforms_[i] == platformType) {
      return tiles_[i];
    }
  }
  return nullptr;
}

void SocialShareMenuView::selectPlatform(std::int64_t platformType) {
  // A platform not offered, or a panel already taken off the window, does nothing, so a closed
  // panel never calls back.
  if (!tileForPlatform(platformType) || !superview()) {
    return;
  }
  // Holds the panel for the call, in case the window held the last reference that dismiss
  // releases.
  const auto self = shared_from_this();
  // Copied because dismiss clears block_; the callback runs after the panel has closed.
  const auto block = block_;
  dismiss();
  if (block) {
    block(self, platformType);
  }
}

void SocialShareMenuView::dismiss() {
  // Cleared first so a closed panel can make no later call and lets go of what the callback
  // captured.
  block_ = nullptr;
  removeFromSuperview();
}
