#pragma once

#include <QImage>
#include <map>
#include <string>

namespace platform::render {

// Images named by the views, read once from the application package. A name
// without an extension is looked up as a PNG file.
class ResourceImages {
 public:
  // A null image when the package has none of that name.
  const QImage& image(const std::string& name);

 private:
  std::map<std::string, QImage> images_;
};

}  // namespace platform::render
