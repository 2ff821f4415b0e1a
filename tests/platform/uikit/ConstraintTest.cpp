/*
 * Tests for constraints made with ConstraintMaker. Constraints are only resolved in a layout pass.
 * The tests cover edges, sizes and centres, order between siblings, replacement by
 * remakeConstraints, cycles, and constraints to destroyed views. The fixture puts `top` and
 * `below` under a 375×667 root with fixed frames, and `band` holding `caption` between them. Each
 * test constrains some of them and checks frames after root->layoutIfNeeded().
 */
#include <gtest/gtest.h>

#include "platform/uikit/ConstraintMaker.h"
#include "platform/uikit/UILabel.h"
#include "platform/uikit/UIView.h"

namespace {

using platform::ConstraintMaker;

class ConstraintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root->addSubview(top);
    root->addSubview(band);
    band->addSubview(caption);
    root->addSubview(below);
  }

  std::shared_ptr<UIView> root = std::make_shared<UIView>(CGRectMake(0, 0, 375, 667));
  std::shared_ptr<UIView> top = std::make_shared<UIView>(CGRectMake(0, 64, 375, 40));
  std::shared_ptr<UIView> band = std::make_shared<UIView>();
  std::shared_ptr<UILabel> caption = std::make_shared<UILabel>();
  std::shared_ptr<UIView> below = std::make_shared<UIView>(CGRectMake(0, 104, 375, 563));
};

TEST_F(ConstraintTest, EdgesSizesAndCentresAreResolvedInTheNextLayoutPass) {
  band->remakeConstraints([&](ConstraintMaker& make) {
    make.top().equalTo(top->bottomAnchor());
    make.width().equalTo(root);
    make.height().equalTo(33);
  });
  caption->setText("城市定位");
  caption->setFont(UIFont::systemFontOfSize(12));
  caption->remakeConstraints([&](ConstraintMaker& make) {
    make.centerY().equalTo(band);
    make.width().equalTo(root);
    make.left().equalTo(9);
  });
  below->remakeConstraints([&](ConstraintMaker& make) {
    make.top().equalTo(band->bottomAnchor());
    make.width().equalTo(root);
    make.bottom().equalTo(root).offset(-49);
  });
  // remakeConstraints alone changes no frame; `below` keeps the frame given at construction until
  // the pass.
  EXPECT_EQ(below->frame(), CGRectMake(0, 104, 375, 563)) << "the frame holds until the pass";

  root->layoutIfNeeded();
  EXPECT_EQ(top->frame(), CGRectMake(0, 64, 375, 40)) << "no constraints: the frame stays";
  // top = top's bottom 64 + 40 = 104, width = root's 375, height 33.
  EXPECT_EQ(band->frame(), CGRectMake(0, 104, 375, 33));
  // The caption is centred inside band, in band's coordinates: (33 − 14.5) / 2 = 9.25.
  EXPECT_EQ(caption->frame(), CGRectMake(9, 9.25, 375, 14.5)) << "height of one 12 pt line";
  // top = band's bottom 104 + 33 = 137, bottom = root's 667 − 49 = 618, so height = 618 − 137 =
  // 481. Width is unconstrained apart from the root's 375, and x stays 0.
  EXPECT_EQ(below->frame(), CGRectMake(0, 137, 375, 481));
}

TEST_F(ConstraintTest, ConstraintsReferringToLaterSiblingsArePlacedInDependencyOrder) {
  // `top` depends on `below`, which comes after it among the children.
  top->remakeConstraints([&](ConstraintMaker& make) {
    make.bottom().equalTo(below->topAnchor());
    make.height().equalTo(10);
  });
  below->remakeConstraints([&](ConstraintMaker& make) {
    make.top().equalTo(200);
    make.height().equalTo(50);
  });
  root->layoutIfNeeded();
  EXPECT_EQ(below->frame(), CGRectMake(0, 200, 375, 50));
  // top is placed after below even though it is added first: bottom = below's top 200, height 10,
  // so y = 190.
  EXPECT_EQ(top->frame(), CGRectMake(0, 190, 375, 10));
}

TEST_F(ConstraintTest, RemakeReplacesEveryEarlierConstraint) {
  band->remakeConstraints([](ConstraintMaker& make) {
    make.top().equalTo(5);
    make.height().equalTo(20);
  });
  band->remakeConstraints([](ConstraintMaker& make) { make.left().equalTo(7); });
  band->setFrame(CGRectMake(0, 300, 40, 40));
  root->layoutIfNeeded();
  // Only the left edge survives the second remake. x becomes 7, while y and the size from setFrame
  // are left alone.
  EXPECT_EQ(band->frame(), CGRectMake(7, 300, 40, 40));
  EXPECT_EQ(band->constraints().size(), 1u);
}

TEST_F(ConstraintTest, ACycleLeavesTheViewsWhereTheyWere) {
  top->remakeConstraints([&](ConstraintMaker& make) { make.top().equalTo(below->bottomAnchor()); });
  below->remakeConstraints([&](ConstraintMaker& make) { make.top().equalTo(top->bottomAnchor()); });
  root->layoutIfNeeded();
  // Whichever is placed first sees the other where its frame put it.
  EXPECT_EQ(below->frame().origin.y, 104);
  // 667 is below's unchanged frame bottom, 104 + 563. Top was placed against it, while below
  // stayed at 104.
  EXPECT_EQ(top->frame().origin.y, 667);
}

TEST_F(ConstraintTest, AConstraintToAViewThatIsGoneIsIgnored) {
  auto gone = std::make_shared<UIView>(CGRectMake(0, 500, 10, 10));
  root->addSubview(gone);
  band->remakeConstraints([&](ConstraintMaker& make) { make.top().equalTo(gone->bottomAnchor()); });
  gone->removeFromSuperview();
  gone.reset();
  // The anchor's view is destroyed before the pass, so that constraint is skipped and the frame
  // set here stays as it is.
  band->setFrame(CGRectMake(0, 1, 2, 3));
  root->layoutIfNeeded();
  EXPECT_EQ(band->frame(), CGRectMake(0, 1, 2, 3));
}

}  // namespace
