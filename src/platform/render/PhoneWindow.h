#pragma once

#include <QRasterWindow>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/FontCache.h"
#include "platform/render/InputMapper.h"
#include "platform/render/ResourceImages.h"
#include "platform/uikit/DisplayList.h"

namespace platform::render {

// The desktop window that stands for the phone's screen: 375 x 667 points
// (Qt scales them on high-density screens). It paints the key UIWindow's
// display list and hands a person's input to it as UIEvents. It re-records
// the list after every input and whenever refresh() is called (after each
// drain of the main queue), and repaints only when the picture changed.
class PhoneWindow : public QRasterWindow {
 public:
  static constexpr int kWidth = 375;
  static constexpr int kHeight = 667;

  explicit PhoneWindow(std::shared_ptr<FontCache> fonts);

  // Records the key window again; schedules a repaint when the list differs.
  void refresh();
  const DisplayList& displayList() const { return list_; }
  // How often refresh() found a new picture and asked for a repaint.
  std::size_t pictureChanges() const { return pictureChanges_; }

  void setFramePainted(std::function<void()> listener) { framePainted_ = std::move(listener); }
  std::size_t framesPainted() const { return framesPainted_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void touchEvent(QTouchEvent* event) override;

 private:
  // What the desktop's input method needs to know of the focused field.
  struct TextFocus {
    const void* view = nullptr;  // identity only, never used to reach the view
    bool takesText = false;
    CGRect rect;
    bool operator==(const TextFocus&) const = default;
  };

  void deliver(const std::vector<UIEvent>& events);
  QVariant answerInputMethodQuery(Qt::InputMethodQuery query) const;
  void updateInputMethod();
  static TextFocus currentTextFocus();

  std::shared_ptr<FontCache> fonts_;
  ResourceImages images_;
  InputMapper input_;
  DisplayList list_;
  TextFocus textFocus_;
  std::function<void()> framePainted_;
  std::size_t framesPainted_ = 0;
  std::size_t pictureChanges_ = 0;
};

}  // namespace platform::render
