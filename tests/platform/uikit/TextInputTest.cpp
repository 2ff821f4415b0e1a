/*
 * Tests UISearchBar and UITextField. A search bar holds a UITextField as searchField, which owns
 * both the text and the focus. The bar's delegate hears each change made by typing, committing,
 * deleting or clearing, but not text set in code, and it hears the search key. checkSearchCase
 * runs key sequences on bars that are not in a window. The fixtures place a bar or a field in a
 * window to test focus, taps and the drawn clear button. The UITextField tests use a delegate and
 * an onTextChange callback that records every text change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uikit/DisplayList.h"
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
    // Resigning here is what leaves the bar unfocused after the search key in the test below.
    bar.resignFirstResponder();
  }
  std::vector<std::string> changes;
  int searches = 0;
};

// A search bar where the chooser has it, on a screen of a window.
class UISearchBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bar->setDelegate(delegate);
    window->addSubview(screen);
    screen->addSubview(bar);
    window->layoutIfNeeded();
  }

  std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(CGRectMake(0, 0, 375, 667));
  std::shared_ptr<UIView> screen = std::make_shared<UIView>();
  std::shared_ptr<UISearchBar> bar = std::make_shared<UISearchBar>(CGRectMake(0, 64, 375, 40));
  std::shared_ptr<RecordingSearchDelegate> delegate = std::make_shared<RecordingSearchDelegate>();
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
  // setText runs before the delegate can hear anything, so the recorded changes come only from the
  // keys.
  bar->setText(c.start);
  c.keys(*bar);
  EXPECT_EQ(delegate->changes, c.changes);
  EXPECT_EQ(bar->text(), c.text);
  EXPECT_EQ(bar->searchField()->text(), c.text) << "the text is the field's";
}

TEST(UISearchBarKeysTest, TheDelegateHearsEveryChangeAPersonMakes) {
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
      {"a composition is no change until it is committed",
       "",
       [](UISearchBar& b) {
         b.setMarkedText("bei");
         b.setMarkedText("北");
         // Marked text is not part of the text, so only the commit appears as a change.
         b.insertText("北");
       },
       {"北"},
       "北"},
      {"delete during a composition edits the composition",
       "a",
       [](UISearchBar& b) {
         b.setMarkedText("ji");
         // The delete takes the last letter off the composition "ji", so the committed "a" and the
         // change list stay as they were.
         b.deleteBackward();
       },
       {},
       "a"},
  };
  for (const auto& c : cases) {
    checkSearchCase(c);
  }
}

TEST_F(UISearchBarTest, TheFieldInsideIsATextFieldAndItsFocusIsTheBars) {
  const auto& field = bar->searchField();
  ASSERT_TRUE(field);
  EXPECT_EQ(field->superview(), bar);
  // The field is inset 8 points on each side and 6 top and bottom in the 375 by 40 bar: 375 − 16 =
  // 359 and 40 − 12 = 28.
  EXPECT_EQ(field->frame(), CGRectMake(8, 6, 359, 28));
  ASSERT_TRUE(bar->becomeFirstResponder());
  EXPECT_EQ(window->firstResponder(), field) << "the field takes the keys";
  EXPECT_TRUE(bar->isFirstResponder());
  bar->resignFirstResponder();
  EXPECT_FALSE(field->isFirstResponder());
}

TEST_F(UISearchBarTest, SettingTheTextInCodeTellsNobodyAndTheSearchKeyTellsTheDelegate) {
  bar->setText("x");
  bar->typeText("y");
  ASSERT_TRUE(bar->isFirstResponder()) << "typing focuses the bar";
  bar->pressReturnKey();
  // "x" came from setText and is not reported, so typing "y" gives the only change, "xy".
  EXPECT_EQ(delegate->changes, (std::vector<std::string>{"xy"}));
  EXPECT_EQ(delegate->searches, 1);
  EXPECT_FALSE(bar->isFirstResponder());
}

// The middle of what the field draws as its clear button, in the window.
std::optional<CGPoint> drawnClearButton(UIWindow& window) {
  const auto list = window.recordDisplayList();
  for (const auto& command : list.commands()) {
    const auto* fill = std::get_if<platform::FillRect>(&command);
    // A square fill whose corner radius is half its side is a circle; the first one in the list is
    // taken to be the clear button.
    if (fill && fill->rect.size.width == fill->rect.size.height &&
        fill->cornerRadius == fill->rect.size.width / 2) {
      return CGPoint{CGRectGetMidX(fill->rect), CGRectGetMidY(fill->rect)};
    }
  }
  return std::nullopt;
}

TEST_F(UISearchBarTest, ATapFocusesTheBarAndATapOnTheDrawnClearButtonEmptiesIt) {
  EXPECT_FALSE(drawnClearButton(*window)) << "no clear button while the bar is empty";
  // Window point (100, 80) lies inside the bar, which spans 64 to 104.
  ASSERT_TRUE(window->tapAtPoint(CGPoint{100, 80}));
  EXPECT_TRUE(bar->isFirstResponder());
  window->typeText("ab");
  window->deleteBackward();
  const auto button = drawnClearButton(*window);
  ASSERT_TRUE(button);
  // Just beside the button the tap only keeps the focus.
  ASSERT_TRUE(window->tapAtPoint(CGPoint{button->x - 12, button->y}));
  EXPECT_EQ(bar->text(), "a");
  ASSERT_TRUE(window->tapAtPoint(*button));
  // Typing gives "a" and "ab", the delete gives "a", the tap beside the button gives nothing, and
  // the button gives "".
  EXPECT_EQ(delegate->changes, (std::vector<std::string>{"a", "ab", "a", ""}));
  window->pressReturnKey();
  EXPECT_EQ(delegate->searches, 1);
}

TEST_F(UISearchBarTest, TheWindowsClearHelperTapsTheSameButton) {
  bar->typeText("abc");
  window->clearText();
  EXPECT_EQ(bar->text(), "");
  EXPECT_EQ(delegate->changes.back(), "");
}

TEST_F(UISearchBarTest, ATapOnTheBarBesideTheFieldFocusesTheField) {
  // x 3 and window y 66 are both outside the field, which starts 8 points in and at y 70, so the
  // bar passes the focus to its field.
  ASSERT_TRUE(window->tapAtPoint(CGPoint{3, 66}));
  EXPECT_TRUE(bar->searchField()->isFirstResponder());
}

TEST_F(UISearchBarTest, TheDelegateIsHeldWeakly) {
  delegate.reset();
  EXPECT_EQ(bar->delegate(), nullptr);
  // With the delegate gone the change is still applied; there is just nobody to tell.
  bar->typeText("a");  // nobody to tell; must not fail
  EXPECT_EQ(bar->text(), "a");
}

struct RecordingFieldDelegate : UITextFieldDelegate {
  bool textFieldShouldReturn(UITextField& field) override {
    ++returns;
    // Resigning here makes the field end editing, which the test counts as one end.
    field.resignFirstResponder();
    return true;
  }
  bool textFieldShouldClear(UITextField&) override { return allowClear; }
  void textFieldDidBeginEditing(UITextField&) override { ++begins; }
  void textFieldDidEndEditing(UITextField&) override { ++ends; }
  int returns = 0;
  int begins = 0;
  int ends = 0;
  bool allowClear = true;
};

class UITextFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    field->setDelegate(delegate);
    // The callback runs after each change, so it records the text as it is after every edit.
    field->setOnTextChange([this] { changes.push_back(field->text()); });
    window->addSubview(screen);
    screen->addSubview(field);
  }

  std::shared_ptr<UIWindow> window = std::make_shared<UIWindow>(CGRectMake(0, 0, 375, 667));
  std::shared_ptr<UIView> screen = std::make_shared<UIView>();
  std::shared_ptr<UITextField> field = std::make_shared<UITextField>(CGRectMake(20, 100, 200, 30));
  std::shared_ptr<RecordingFieldDelegate> delegate = std::make_shared<RecordingFieldDelegate>();
  std::vector<std::string> changes;
};

TEST_F(UITextFieldTest, TypingEditsAtTheEndAndReturnAsksTheDelegate) {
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
  // Typing adds one change per character, the delete removes "x", and the clear adds the empty
  // text, giving five changes.
  EXPECT_EQ(changes, (std::vector<std::string>{"上", "上海", "上海x", "上海", ""}));
}

TEST_F(UITextFieldTest, TheDelegateMayRefuseTheClearButton) {
  field->setText("keep");
  delegate->allowClear = false;
  // The delegate refuses the clear, so the text stays and no change is reported.
  field->clearText();
  EXPECT_EQ(field->text(), "keep");
  EXPECT_TRUE(changes.empty());
}

TEST_F(UITextFieldTest, ACompositionIsShownButNotPartOfTheTextAndEndsWithTheFocus) {
  ASSERT_TRUE(field->becomeFirstResponder());
  field->setMarkedText("shang");
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(field->markedText(), "shang");
  EXPECT_TRUE(changes.empty());
  field->resignFirstResponder();
  // Losing the focus drops the composition without committing it, so no change is reported.
  EXPECT_EQ(field->markedText(), "") << "abandoned with the focus";
  EXPECT_TRUE(changes.empty());
}

TEST_F(UITextFieldTest, TheClearButtonShowsAsItsModeSaysAndNeverForAnEmptyField) {
  struct Case {
    UITextFieldViewMode mode;
    bool focused;
    bool withText;
    bool shown;
  };
  const Case cases[] = {
      {UITextFieldViewModeNever, true, true, false},
      {UITextFieldViewModeAlways, false, true, true},
      {UITextFieldViewModeAlways, true, false, false},
      {UITextFieldViewModeWhileEditing, true, true, true},
      {UITextFieldViewModeWhileEditing, false, true, false},
      {UITextFieldViewModeUnlessEditing, false, true, true},
      {UITextFieldViewModeUnlessEditing, true, true, false},
  };
  // One field serves every case, so each pass sets the mode, the text and the focus again before
  // checking.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "mode " << c.mode << " focused " << c.focused << " text " << c.withText);
    field->setClearButtonMode(c.mode);
    field->setText(c.withText ? "abc" : "");
    if (c.focused) {
      field->becomeFirstResponder();
    } else {
      field->resignFirstResponder();
    }
    EXPECT_EQ(field->clearButtonRect().has_value(), c.shown);
    // The text makes room for the button.
    const double textEnd = CGRectGetMaxX(field->textRect());
    if (c.shown) {
      EXPECT_LE(textEnd, CGRectGetMinX(*field->clearButtonRect()));
    } else {
      // With no button the text rect reaches the right edge of the 200-wide field.
      EXPECT_EQ(textEnd, 200);
    }
  }
}

}  // namespace
