// The control model: lookup by name, list entries and the selection rules,
// text box selection, and the form registry.
#include <gtest/gtest.h>

#include "toolkit_fixture.h"

namespace {

using tk_test::Headless;

// The form is returned unloaded, so a test can attach handlers before passing it to Load. The two
// CmdArr buttons share one name and are told apart only by their index, 0 and 1.
std::unique_ptr<tk::Form> ListForm(const std::string& name = "TestForm") {
  auto form = std::make_unique<tk::Form>(name);
  auto& list = form->Add<tk::ListBox>("LstItems");
  list.Move(1, 1, 20, 6);  // four visible rows
  form->Add<tk::CommandButton>("CmdArr", 0);
  form->Add<tk::CommandButton>("CmdArr", 1);
  return form;
}

TEST(Lookup, FindsByNameWithoutCaseAndByElementIndex) {
  Headless h;
  tk::Form& form = tk::Load(ListForm("MainPal"));
  EXPECT_EQ(tk::FindForm("MAINPAL"), &form);
  // Comparing addresses shows that both lookups reach the same control, not merely an equal one.
  EXPECT_EQ(&tk::ControlOf<tk::ListBox>("mainpal", "LSTITEMS"), form.Find("LstItems"));
  auto& second = form.Get<tk::CommandButton>("cmdarr", 1);
  EXPECT_EQ(second.index(), 1);
  EXPECT_NE(&second, &form.Get<tk::CommandButton>("CmdArr", 0));
  // An array element is not found without its index, nor a control of another kind.
  EXPECT_EQ(form.Find("CmdArr"), nullptr);
  EXPECT_THROW(form.Get<tk::Label>("LstItems"), std::logic_error);
  EXPECT_THROW(tk::ControlOf<tk::ListBox>("Other", "LstItems"), std::logic_error);
}

TEST(Registry, LoadRunsLoadEventAndUnloadForgetsTheForm) {
  Headless h;
  auto form = ListForm();
  int loads = 0;
  // The handler keeps a raw pointer because the unique_ptr is moved into Load below. Moving it
  // leaves the Form at the same address, so f is still valid when the event runs inside Load.
  form->on_load = [&loads, f = form.get()] {
    ++loads;
    f->Get<tk::ListBox>("LstItems").AddItem("filled at load");
  };
  tk::Form& loaded = tk::Load(std::move(form));
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(loaded.loaded());
  EXPECT_EQ(loaded.Get<tk::ListBox>("LstItems").ListCount(), 1);
  EXPECT_THROW(tk::Load(ListForm()), std::logic_error);  // the same name twice
  tk::Unload(loaded);
  EXPECT_EQ(tk::FindForm("TestForm"), nullptr);
  tk::Load(ListForm());  // and the name is free again
  EXPECT_NE(tk::FindForm("testform"), nullptr);
}

TEST(Registry, ResetForgetsFormsSchemeAndDesktop) {
  Headless h;
  tk::Load(ListForm());
  // Slots 0 and 7 are changed first, so the 15 and 176 expected below can only come from the
  // reset.
  tk::SetScheme(0, 3);
  tk::SetScheme(7, 0);
  tk::ResetToolkit();
  EXPECT_EQ(tk::FindForm("TestForm"), nullptr);
  EXPECT_EQ(tk::Scheme(0), 15);
  EXPECT_EQ(tk::Scheme(7), 176);
  EXPECT_EQ(tk::Scheme(3), 1);
  EXPECT_EQ(tk::Scheme(4), 0);
  EXPECT_EQ(tk::Scheme(13), 7);
  EXPECT_EQ(tk::Scheme(14), 0);
  EXPECT_EQ(tk::Scheme(15), 1);
  EXPECT_THROW(tk::Scheme(18), std::out_of_range);
}

class ListRules : public ::testing::Test {
 protected:
  ListRules() : form(tk::Load(ListForm())), list(form.Get<tk::ListBox>("LstItems")) {
    for (const char* s : {"A", "B", "C", "D", "E", "F"}) list.AddItem(s);
    // Attached after the list is filled, so clicks holds only what a test itself causes.
    list.on_click = [this] { clicks.push_back(list.ListIndex()); };
  }
  // Members are initialized in this order: Headless must exist before Load runs, and form must be
  // bound before list is looked up through it.
  Headless h;
  tk::Form& form;
  tk::ListBox& list;
  std::vector<int> clicks;
};

TEST_F(ListRules, ChangingTheIndexRunsClickBeforeReturningAndTheSameIndexRunsNothing) {
  list.SetListIndex(2);
  ASSERT_EQ(clicks, std::vector<int>{2});  // ran inside the assignment
  list.SetListIndex(2);
  // Going from 2 to -1 clears the selection and counts as a change, so click runs once; the
  // repeated -1 runs nothing.
  list.SetListIndex(-1);
  list.SetListIndex(-1);
  EXPECT_EQ(clicks, (std::vector<int>{2, -1}));
  EXPECT_THROW(list.SetListIndex(6), std::out_of_range);
}

TEST_F(ListRules, ClickHandlerSettingTheSelectionAgainDoesNotLoop) {
  list.on_click = [this] {
    clicks.push_back(list.ListIndex());
    // Setting 4 records 4, then the nested assignment runs this handler again and records 1. There
    // the condition is false, so the nesting ends after two calls.
    if (list.ListIndex() == 4) list.SetListIndex(1);
  };
  list.SetListIndex(4);
  EXPECT_EQ(clicks, (std::vector<int>{4, 1}));
  EXPECT_EQ(list.ListIndex(), 1);
}

TEST_F(ListRules, EntriesMoveAroundTheSelection) {
  list.SetListIndex(3);  // "D"
  // Inserting above the selection shifts "D" from 3 to 4 and the index follows it; removing entry
  // 0 brings both back to 3.
  list.AddItem("new", 0);
  EXPECT_EQ(list.ListIndex(), 4);
  EXPECT_EQ(list.List(4), "D");
  list.RemoveItem(0);
  EXPECT_EQ(list.ListIndex(), 3);
  clicks.clear();
  list.RemoveItem(3);  // the selected entry: no selection, no event
  EXPECT_EQ(list.ListIndex(), -1);
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(list.ListCount(), 5);
  list.SetList(0, "a");
  EXPECT_EQ(list.List(0), "a");
  EXPECT_THROW(list.AddItem("x", 7), std::out_of_range);
  EXPECT_THROW(list.RemoveItem(5), std::out_of_range);
}

TEST_F(ListRules, TopIndexFollowsTheSelection) {
  list.SetListIndex(5);  // four rows visible: rows show 2..5
  EXPECT_EQ(list.TopIndex(), 2);
  list.SetListIndex(0);
  EXPECT_EQ(list.TopIndex(), 0);
  list.SetTopIndex(10);  // clamped to the last full page
  EXPECT_EQ(list.TopIndex(), 2);
}

TEST(SortedList, InsertsLettersWithoutRegardToCaseThenByBytes) {
  Headless h;
  tk::Form& form = tk::Load(ListForm());
  auto& list = form.Get<tk::ListBox>("LstItems");
  list.sorted = true;
  // Letters that differ only in case fall back to byte order, "A" (65) before "a" (97). The byte
  // 0xb0 is 176 and sorts last; compared as a signed char it would be negative and come first.
  for (const char* s : {"b", "B", "a", "\xb0z", "A", "b"}) list.AddItem(s);
  const std::vector<std::string> expected = {"A", "a", "B", "b", "b", "\xb0z"};
  ASSERT_EQ(list.ListCount(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(list.List(i), expected[static_cast<std::size_t>(i)]) << i;
}

TEST(TextBoxModel, SelectionIsClampedAndSetTextCollapsesToTheEnd) {
  Headless h;
  auto form = std::make_unique<tk::Form>("F");
  auto& box = form->Add<tk::TextBox>("TxtName");
  box.SetText("PALETTE");
  EXPECT_EQ(box.sel_start(), 7);
  EXPECT_EQ(box.sel_length(), 0);
  box.SetSelStart(2);
  // Only 7 - 2 = 5 characters follow the start, so 99 is cut to 5.
  box.SetSelLength(99);
  EXPECT_EQ(box.sel_length(), 5);
  EXPECT_EQ(box.SelText(), "LETTE");
  box.SetSelStart(-4);
  EXPECT_EQ(box.sel_start(), 0);
}

}  // namespace
