#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uikit/UISearchBar.h"
#include "platform/uikit/UITextField.h"
#include "platform/uikit/UIWindow.h"

namespace {

struct RecordingSearchDelegate : UISearchBarDelegate {
  void searchBarTextDidChange(UISearchBar&, const std::string& text) override {
    changes.push_back(text);
  }
  void searchBarSearchButtonClicked(UISearchBar& bar) override {
    ++searches;
    bar.resignFirstResponder();
  }
  std::vector<std::string> changes;
  int searches = 0;
};

struct SearchCase {
  const char* name;
  std::string start;
  std::function<void(UISearchBar&)> keys;
  std::vector<std::string> changes;
  std::string text;
};

void checkSearchCase(const SearchCase& c) {
  SCOPED_TRACE(c.name);
  auto bar = std::make_shared<UISearchBar>();
  auto delegate = std::make_shared<RecordingSearchDelegate>();
  bar->setDelegate(delegate);
  bar->setText(c.start);
  c.keys(*bar);
  EXPECT_EQ(delegate->changes, c.changes);
  EXPECT_EQ(bar->text(), c.text);
}

TEST(UISearchBarTest, TheDelegateHearsEveryChangeAPersonMakes) {
  const SearchCase cases[] = {
      {"typing, one change per key",
       "",
       [](UISearchBar& b) { b.typeText("bei"); },
       {"b", "be", "bei"},
       "bei"},
      {"an input method commits a whole word",
       "",
       [](UISearchBar& b) { b.insertText("北京"); },
       {"北京"},
       "北京"},
      {"delete removes a whole character",
       "北京",
       [](UISearchBar& b) { b.deleteBackward(); },
       {"北"},
       "北"},
      {"delete in an empty bar changes nothing",
       "",
       [](UISearchBar& b) { b.deleteBackward(); },
       {},
       ""},
      {"the clear button", "abc", [](UISearchBar& b) { b.clearText(); }, {""}, ""},
      {"clearing an empty bar changes nothing", "", [](UISearchBar& b) { b.clearText(); }, {}, ""},
      {"bytes that are not UTF-8 are refused",
       "a",
       [](UISearchBar& b) { b.insertText(std::string("\xE5\x8C", 2)); },
       {},
       "a"},
      {"blanks are kept", "", [](UISearchBar& b) { b.typeText(" a "); }, {" ", " a", " a "}, " a "},
  };
  for (const auto& c : cases) {
    checkSearchCase(c);
  }
}

TEST(UISearchBarTest, SettingTheTextInCodeTellsNobodyAndTheSearchKeyTellsTheDelegate) {
  auto bar = std::make_shared<UISearchBar>();
  auto delegate = std::make_shared<RecordingSearchDelegate>();
  bar->setDelegate(delegate);
  bar->setText("x");
  bar->typeText("y");
  ASSERT_TRUE(bar->isFirstResponder()) << "typing focuses the bar";
  bar->pressReturnKey();
  EXPECT_EQ(delegate->changes, (std::vector<std::string>{"xy"}));
  EXPECT_EQ(delegate->searches, 1);
  EXPECT_FALSE(bar->isFirstResponder());
}

TEST(UISearchBarTest, ATapFocusesTheBarAndATapOnTheClearButtonEmptiesIt) {
  auto window = std::make_shared<UIWindow>(CGRectMake(0, 0, 375, 667));
  auto bar = std::make_shared<UISearchBar>(CGRectMake(0, 64, 375, 40));
  auto delegate = std::make_shared<RecordingSearchDelegate>();
  bar->setDelegate(delegate);
  window->addSubview(bar);

  ASSERT_TRUE(window->tapAtPoint(CGPoint{100, 80}));
  EXPECT_TRUE(bar->isFirstResponder());
  window->typeText("ab");
  window->deleteBackward();
  window->tapAtPoint(CGPoint{370, 80});
  EXPECT_EQ(delegate->changes, (std::vector<std::string>{"a", "ab", "a", ""}));
  window->pressReturnKey();
  EXPECT_EQ(delegate->searches, 1);
}

TEST(UISearchBarTest, TheDelegateIsHeldWeakly) {
  auto bar = std::make_shared<UISearchBar>();
  auto delegate = std::make_shared<RecordingSearchDelegate>();
  bar->setDelegate(delegate);
  delegate.reset();
  EXPECT_EQ(bar->delegate(), nullptr);
  bar->typeText("a");  // nobody to tell; must not fail
  EXPECT_EQ(bar->text(), "a");
}

struct RecordingFieldDelegate : UITextFieldDelegate {
  bool textFieldShouldReturn(UITextField& field) override {
    ++returns;
    field.resignFirstResponder();
    return true;
  }
  void textFieldDidBeginEditing(UITextField&) override { ++begins; }
  void textFieldDidEndEditing(UITextField&) override { ++ends; }
  int returns = 0;
  int begins = 0;
  int ends = 0;
};

TEST(UITextFieldTest, TypingEditsAtTheEndAndReturnAsksTheDelegate) {
  auto field = std::make_shared<UITextField>();
  auto delegate = std::make_shared<RecordingFieldDelegate>();
  field->setDelegate(delegate);
  EXPECT_EQ(field->text(), "") << "an untouched field holds the empty text";

  field->typeText("上海x");
  field->deleteBackward();
  EXPECT_EQ(field->text(), "上海");
  EXPECT_EQ(delegate->begins, 1);
  field->pressReturnKey();
  EXPECT_EQ(delegate->returns, 1);
  EXPECT_EQ(delegate->ends, 1);
  EXPECT_FALSE(field->isFirstResponder());
  field->clearText();
  EXPECT_EQ(field->text(), "");
}

}  // namespace
