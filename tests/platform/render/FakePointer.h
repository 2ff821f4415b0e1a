#pragma once

#include <memory>
#include <string>

struct xcb_connection_t;

// A pointer that an X server takes for a person's mouse (the XTEST
// extension): its clicks travel the whole way, through the server and the
// window system's plugin, to the window.
class FakePointer {
 public:
  explicit FakePointer(const std::string& display);
  FakePointer(const FakePointer&) = delete;
  FakePointer& operator=(const FakePointer&) = delete;

  bool connected() const;
  // Moves to the screen position (pixels) and clicks the left button there.
  void clickAt(int x, int y);

 private:
  std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> connection_;
};
