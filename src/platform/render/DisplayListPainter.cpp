/*
 * Plays display list commands on a QPainter, visiting each command with the overload for its type.
 * Clip and opacity pushes save the painter's state and count depth; pops restore it only while
 * depth is above zero, and play closes whatever the list left open. Colours are clamped into 0-1,
 * and commands that would draw nothing are skipped.
 */
#include "platform/render/DisplayListPainter.h"

#include <QPainterPath>
#include <algorithm>

namespace platform::render {
namespace {

QRectF toQt(const CGRect& rect) {
  return QRectF(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
}

QColor toQt(const UIColor& color) {
  // Components outside 0-1 are clamped, so red 1.2 becomes 1.0 before it reaches fromRgbF.
  const auto unit = [](double v) { return std::clamp(v, 0.0, 1.0); };
  return QColor::fromRgbF(
      static_cast<float>(unit(color.red())), static_cast<float>(unit(color.green())),
      static_cast<float>(unit(color.blue())), static_cast<float>(unit(color.alpha())));
}

int horizontalFlag(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::Center:
      return Qt::AlignHCenter;
    case TextAlignment::Right:
      return Qt::AlignRight;
    case TextAlignment::Left:
      // Left, and any value not listed, ends in AlignLeft.
      break;
  }
  return Qt::AlignLeft;
}

}  // namespace

void DisplayListPainter::play(const DisplayList& list) {
  for (const auto& command : list.commands()) {
    std::visit(*this, command);
  }
  // A list that leaves a clip or an opacity open must not leak it into
  // whatever the painter draws next.
  while (depth_ > 0) {
    pop();
  }
}

void DisplayListPainter::operator()(const FillRect& command) {
  if (command.color.alpha() <= 0) {
    return;
  }
  const auto rect = toQt(command.rect);
  // A square corner goes through fillRect, which needs no antialiasing or save/restore.
  if (command.cornerRadius <= 0) {
    painter_.fillRect(rect, toQt(command.color));
    return;
  }
  // Saved and restored so the antialiasing, pen and brush set here do not carry into later
  // commands.
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing);
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(toQt(command.color));
  painter_.drawRoundedRect(rect, command.cornerRadius, command.cornerRadius);
  painter_.restore();
}

void DisplayListPainter::operator()(const StrokeLine& command) {
  if (command.color.alpha() <= 0 || command.width <= 0) {
    return;
  }
  painter_.setPen(QPen(toQt(command.color), command.width, Qt::SolidLine, Qt::FlatCap));
  painter_.drawLine(QPointF(command.from.x, command.from.y), QPointF(command.to.x, command.to.y));
}

void DisplayListPainter::operator()(const DrawText& command) {
  if (command.text.empty() || command.color.alpha() <= 0) {
    return;
  }
  const auto& font = fonts_.font(command.font);
  const auto& metrics = fonts_.metrics(command.font);
  auto rect = toQt(command.rect);
  auto text = QString::fromStdString(command.text);
  int flags = horizontalFlag(command.alignment) | Qt::AlignVCenter;
  if (command.numberOfLines == 1) {
    // One line ends in an ellipsis where it does not fit, as on the phone.
    text = metrics.elidedText(text.simplified(), Qt::ElideRight, rect.width());
    flags |= Qt::TextSingleLine | Qt::TextDontClip;
  } else {
    flags |= Qt::TextWordWrap;
    // Zero or fewer lines wrap with no line limit.
    if (command.numberOfLines > 1) {
      const double most = metrics.lineSpacing() * static_cast<double>(command.numberOfLines);
      if (rect.height() > most) {
        // Shrinks the rect to the height of numberOfLines lines, kept centred: with line spacing
        // 20, 2 lines and a rect 100 tall, most is 40 and 30 comes off each end.
        rect.adjust(0, (rect.height() - most) / 2, 0, -(rect.height() - most) / 2);
      }
    }
  }
  painter_.setFont(font);
  painter_.setPen(toQt(command.color));
  painter_.drawText(rect, flags, text);
}

void DisplayListPainter::operator()(const DrawImage& command) {
  const auto& image = images_.image(command.name);
  if (image.isNull()) {
    return;
  }
  painter_.save();
  painter_.setRenderHint(QPainter::SmoothPixmapTransform);
  painter_.drawImage(toQt(command.rect), image);
  painter_.restore();
}

void DisplayListPainter::operator()(const PushClip& command) {
  push();
  painter_.setClipRect(toQt(command.rect), Qt::IntersectClip);
}

void DisplayListPainter::operator()(const PopClip&) {
  pop();
}

void DisplayListPainter::operator()(const PushOpacity& command) {
  push();
  // Opacity multiplies into the current value, so nested 0.5 and 0.5 give 0.25, and the matching
  // pop restores the outer value.
  painter_.setOpacity(painter_.opacity() * std::clamp(command.alpha, 0.0, 1.0));
}

void DisplayListPainter::operator()(const PopOpacity&) {
  pop();
}

void DisplayListPainter::push() {
  painter_.save();
  ++depth_;
}

void DisplayListPainter::pop() {
  // An unmatched pop would undo state the caller set up before play().
  if (depth_ == 0) {
    return;
  }
  painter_.restore();
  --depth_;
}

}  // namespace platform::render
