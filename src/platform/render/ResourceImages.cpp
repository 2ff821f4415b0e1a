/*
 * Loads bundle images by name and keeps each one in a map, failed loads included, so repeated
 * lookups return the same QImage without reading again.
 */
#include "platform/render/ResourceImages.h"

#include "platform/foundation/NSBundle.h"

namespace platform::render {
namespace {

QImage load(const std::string& name) {
  const auto dot = name.rfind('.');
  // dot > 0 means a name whose only dot comes first, such as ".hidden", counts as having no type
  // and is looked up as png.
  const bool hasType = dot != std::string::npos && dot > 0;
  const auto path = NSBundle::mainBundle()->pathForResourceOfType(
      hasType ? name.substr(0, dot) : name, hasType ? name.substr(dot + 1) : "png");
  if (!path) {
    return {};
  }
  return QImage(QString::fromStdString(*path));
}

}  // namespace

const QImage& ResourceImages::image(const std::string& name) {
  auto found = images_.find(name);
  if (found == images_.end()) {
    found = images_.emplace(name, load(name)).first;
  }
  return found->second;
}

}  // namespace platform::render
