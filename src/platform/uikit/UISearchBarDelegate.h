#pragma once

#include <string>

class UISearchBar;

// Optional methods; the defaults do nothing.
class UISearchBarDelegate {
 public:
  virtual ~UISearchBarDelegate() = default;
  // Every change a person makes: a key, a delete, the clear button.
  virtual void searchBarTextDidChange(UISearchBar&, const std::string&) {}
  // The keyboard's search key.
  virtual void searchBarSearchButtonClicked(UISearchBar&) {}
};
