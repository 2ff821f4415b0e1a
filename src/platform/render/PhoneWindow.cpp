/*
 * Shows UIWindow::keyWindow() in a desktop window. refresh() records its display list, keeps the
 * list only when it differs, and asks Qt for a repaint; paintEvent then plays the stored list over
 * white. Each input handler passes the Qt event through the InputMapper, and deliver() sends the
 * results to the key window and refreshes. Each refresh also recomputes which view has text focus,
 * and input-method queries are answered from that cached TextFocus.
 */
#include "platform/render/PhoneWindow.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodQueryEvent>
#include <QPainter>

#include "platform/render/DisplayListPainter.h"
#include "platform/uikit/UIKeyInput.h"
#include "platform/uikit/UIWindow.h"

namespace platform::render {

PhoneWindow::PhoneWindow(std::shared_ptr<FontCache> fonts) : fonts_(std::move(fonts)) {
  const QSize size(kWidth, kHeight);
  resize(size);
  // Equal minimum and maximum sizes keep the window from being resized.
  setMinimumSize(size);
  setMaximumSize(size);
  // Records the first picture before the window is shown, so the first paint has content.
  refresh();
}

void PhoneWindow::refresh() {
  auto key = UIWindow::keyWindow();
  auto list = key ? key->recordDisplayList() : DisplayList();
  // Equal lists skip update(), which keeps pictureChanges_ a count of real changes; the input
  // method is still checked, because focus can move without changing the picture.
  if (list != list_) {
    list_ = std::move(list);
    ++pictureChanges_;
    update();
  }
  updateInputMethod();
}

void PhoneWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(QRectF(0, 0, width(), height()), Qt::white);
  DisplayListPainter(painter, *fonts_, images_).play(list_);
  painter.end();
  ++framesPainted_;
  // Runs after painter.end(), so the listener sees a finished frame.
  if (framePainted_) {
    framePainted_();
  }
}

bool PhoneWindow::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::InputMethodQuery: {
      auto* query = static_cast<QInputMethodQueryEvent*>(event);
      for (const auto q : {Qt::ImEnabled, Qt::ImCursorRectangle, Qt::ImInputItemClipRectangle,
                           Qt::ImHints, Qt::ImCursorPosition, Qt::ImAnchorPosition,
                           Qt::ImSurroundingText, Qt::ImCurrentSelection}) {
        if (query->queries() & q) {
          query->setValue(q, answerInputMethodQuery(q));
        }
      }
      query->accept();
      return true;
    }
    case QEvent::InputMethod:
      deliver(input_.inputMethod(*static_cast<QInputMethodEvent*>(event)));
      event->accept();
      return true;
    default:
      return QRasterWindow::event(event);
  }
}

void PhoneWindow::mousePressEvent(QMouseEvent* event) {
  deliver(input_.mouse(*event));
}

void PhoneWindow::mouseMoveEvent(QMouseEvent* event) {
  deliver(input_.mouse(*event));
}

void PhoneWindow::mouseReleaseEvent(QMouseEvent* event) {
  deliver(input_.mouse(*event));
}

void PhoneWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  // Qt sends press, release, double-click, release: the double-click stands
  // for the second press.
  deliver(input_.mouse(*event));
}

void PhoneWindow::wheelEvent(QWheelEvent* event) {
  deliver(input_.wheel(*event));
}

void PhoneWindow::keyPressEvent(QKeyEvent* event) {
  const auto events = input_.key(*event);
  // ignore() lets Qt pass on keys the mapper has no use for, instead of swallowing them.
  if (events.empty()) {
    event->ignore();
    return;
  }
  deliver(events);
}

void PhoneWindow::touchEvent(QTouchEvent* event) {
  deliver(input_.touch(*event));
  // Accepted so that Qt does not also turn the touch into mouse events, which would press a second
  // time.
  event->accept();
}

void PhoneWindow::deliver(const std::vector<UIEvent>& events) {
  if (events.empty()) {
    return;
  }
  // Held for the whole batch: a tap may replace the key window's content.
  if (auto key = UIWindow::keyWindow()) {
    for (const auto& event : events) {
      key->sendEvent(event);
    }
  }
  // Refreshes after the whole batch, so the picture and text focus reflect every event just sent.
  refresh();
}

QVariant PhoneWindow::answerInputMethodQuery(Qt::InputMethodQuery query) const {
  switch (query) {
    case Qt::ImEnabled:
      // False when no view takes text, which keeps the input method off.
      return textFocus_.takesText;
    case Qt::ImCursorRectangle:
    case Qt::ImInputItemClipRectangle: {
      const auto& r = textFocus_.rect;
      return QRectF(r.origin.x, r.origin.y, r.size.width, r.size.height);
    }
    case Qt::ImHints:
      return static_cast<int>(Qt::ImhNone);
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition:
      // Cursor and anchor are always 0 and the surrounding text is empty, so the input method
      // composes without context from the field.
      return 0;
    default:
      return QString();
  }
}

PhoneWindow::TextFocus PhoneWindow::currentTextFocus() {
  const auto window = UIWindow::keyWindow();
  const auto focus = window ? window->firstResponder() : nullptr;
  // Only a first responder that implements UIKeyInput counts; any other focus gives an empty
  // TextFocus with takesText false.
  if (!focus || dynamic_cast<UIKeyInput*>(focus.get()) == nullptr) {
    return {};
  }
  return TextFocus{focus.get(), true, focus->frameInWindow()};
}

void PhoneWindow::updateInputMethod() {
  const auto focus = currentTextFocus();
  // The rect is part of the comparison, so a field that moves also reports its new cursor
  // rectangle.
  if (focus == textFocus_) {
    return;
  }
  const bool fieldChanged = focus.view != textFocus_.view;
  textFocus_ = focus;
  // textFocus_ is kept current even without focus, so later queries are answered correctly; the
  // input method itself is only told while this window holds focus.
  if (QGuiApplication::focusObject() != this) {
    return;
  }
  auto* method = QGuiApplication::inputMethod();
  if (fieldChanged) {
    // A composition does not follow the focus to another field.
    method->reset();
  }
  method->update(Qt::ImEnabled | Qt::ImCursorRectangle | Qt::ImInputItemClipRectangle |
                 Qt::ImHints);
}

}  // namespace platform::render
