/*
 * Drives an X display's pointer through XTEST over one XCB connection, which the object owns for
 * its lifetime and closes with xcb_disconnect. connected() reports whether that connection opened
 * without error.
 */
#include "FakePointer.h"

#include <xcb/xcb.h>
#include <xcb/xtest.h>

FakePointer::FakePointer(const std::string& display)
    : connection_(xcb_connect(display.c_str(), nullptr), &xcb_disconnect) {}

bool FakePointer::connected() const {
  return xcb_connection_has_error(connection_.get()) == 0;
}

void FakePointer::clickAt(int x, int y) {
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_.get())).data->root;
  xcb_test_fake_input(connection_.get(), XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root,
                      static_cast<int16_t>(x), static_cast<int16_t>(y), 0);
  xcb_test_fake_input(connection_.get(), XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  xcb_test_fake_input(connection_.get(), XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                      0);
  // The fake-input requests are only buffered until this flush sends them to the server.
  xcb_flush(connection_.get());
}
