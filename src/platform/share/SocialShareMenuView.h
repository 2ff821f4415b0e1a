#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/uikit/UIButton.h"
#include "platform/uikit/UIView.h"

// The share kit's platform-selection panel: a dimmed cover over the window
// and, at its bottom, a sheet with one tile per platform and a cancel button.
// Built of plain views, so the window draws it and routes taps to it like any
// other. A tile closes the panel, then calls the selection callback with the
// panel and the platform's number; the cancel button or a tap on the dimmed
// part closes it without a call. The panel holds the callback until it goes.
class SocialShareMenuView : public UIView {
 public:
  using SelectionBlock = std::function<void(const std::shared_ptr<UIView>& shareSelectionView,
                                            std::int64_t platformType)>;

  static constexpr double kTileSize = 60;
  static constexpr long kColumns = 4;

  // `frame` is the window's bounds.
  static std::shared_ptr<SocialShareMenuView> make(CGRect frame,
                                                   const std::vector<std::int64_t>& platforms,
                                                   SelectionBlock block);

  explicit SocialShareMenuView(CGRect frame);
  const char* className() const override { return "SocialShareMenuView"; }

  const std::vector<std::int64_t>& platforms() const { return platforms_; }
  // The tile of a platform the panel offers, or none.
  std::shared_ptr<UIButton> tileForPlatform(std::int64_t platformType) const;
  const std::shared_ptr<UIButton>& cancelButton() const { return cancelButton_; }
  // A person's choice, as a tap on the tile does.
  void selectPlatform(std::int64_t platformType);
  void dismiss();

  void layoutSubviews() override;

 private:
  void build();
  double sheetHeight() const;

  std::vector<std::int64_t> platforms_;
  SelectionBlock block_;
  std::shared_ptr<UIButton> cover_;
  std::shared_ptr<UIView> sheet_;
  std::vector<std::shared_ptr<UIButton>> tiles_;
  std::shared_ptr<UIButton> cancelButton_;
};
