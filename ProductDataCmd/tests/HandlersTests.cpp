// What each handler asks of the product data, call by call, and the change
// events it raises.
#include "support/CaseName.h"
#include "support/RegisteredDispatcher.h"

#include <cqe/CommandGroupEvent.h>
#include <productData/ProductDataCommands.h>
#include <recording/UpdateRecorder.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace {

using namespace productDataCommands;
using proddatatest::ChangedKeys;
using proddatatest::RegisteredDispatcher;

using Input = std::variant<ChangeProperty, ChangePropAttr, cqe::CommandGroupEvent>;

// Commands run through the dispatcher; an event is published to its list.
cqe::CommandContext RunInput(cqe::CQEDispatcher& dispatcher, const Input& input) {
  // std::visit needs one return type for all alternatives. Publishing an event yields no context,
  // so that branch returns a fresh one, in which the changed keys are expected to be empty.
  return std::visit(
      [&](const auto& item) {
        using T = std::decay_t<decltype(item)>;
        // The test is made at compile time, so each type is compiled only with the call meant for
        // it.
        if constexpr (std::is_same_v<T, cqe::CommandGroupEvent>) {
          dispatcher.Publish(item);
          return cqe::CommandContext();
        } else {
          return dispatcher.Execute(item);
        }
      },
      input);
}

// The second key is always "B", which lets the expected calls show whether a handler used the pair
// of keys and in which order. The last field, true, marks the command as carrying a value.
ChangeProperty Set(const std::wstring& name, PropValue value, const std::string& key = "A") {
  return ChangeProperty{key, "B", name, std::move(value), true};
}

// With hasValue false the handler takes the reset branch and does not look at the empty PropValue.
ChangeProperty Reset(const std::wstring& name) {
  return ChangeProperty{"A", "B", name, PropValue(), false};
}

PropValue Value(SimplePropVal simple) { return PropValue(std::move(simple)); }

// The expression travels as an attribute of the value, the place where the handler looks for it.
PropValue WithExpression(SimplePropVal simple, SimplePropVal expression) {
  return PropValue(std::move(simple), {{L"expression", std::move(expression)}});
}

// An answer prepared for one GetAttribute query. Queries without one get a value that converts to
// false, as the case "fromSource without a value stays" relies on.
struct AttributeAnswer {
  std::string objectKey;
  std::wstring property;
  std::wstring attribute;
  SimplePropVal answer;
};

// The flag is the only field the handler reads; the others are filler that must not affect the
// outcome.
FormatEntry Entry(bool flag) { return FormatEntry{"page", "A4", "portrait", flag, 7}; }

// One row gives the input, what the product data answers, and the two results to compare: the
// calls made and the keys reported as changed.
struct HandlerCase {
  const char* label;
  Input input;
  std::vector<AttributeAnswer> attributes;
  // Of object "A".
  std::vector<FormatEntry> formatEntries;
  // Calls in the order made, with their arguments as text. The whole list is compared, so an
  // extra, missing or swapped call fails the case.
  std::vector<std::string> calls;
  // Object keys of the raised change events; empty for attribute changes and group events.
  std::vector<std::string> changed;
};

// GoogleTest finds this by argument-dependent lookup and shows the label for a failing case
// instead of the bytes of the struct.
void PrintTo(const HandlerCase& c, std::ostream* os) { *os << c.label; }

// The material rows show the two names at work: the value is stored under "material", but the flag
// is read and cleared under "material.name", so a true flag on "material" itself changes nothing.
// For count the value goes to the pair ("B", "A"), while its fromSource flag is still looked up on
// object "A" alone. A format assignment needs one flagged entry to avoid ResetFormat; a format
// reset calls it even when an entry is flagged.
const HandlerCase kCases[] = {
    {"material clears fromSource of material name",
     Set(L"material", Value(SimplePropVal(L"steel"))),
     {{"A", L"material.name", L"fromSource", SimplePropVal(true)}},
     {},
     {R"(SetExpression("A", "material", "expression", <empty>))",
      R"(SetValue("A", "material", "steel"))",
      R"(GetAttribute("A", "material.name", "fromSource"))",
      R"(SetAttribute("A", "material.name", "fromSource", false))"},
     {"A"}},
    {"material keeps a false fromSource",
     Set(L"material", Value(SimplePropVal(L"steel"))),
     {{"A", L"material.name", L"fromSource", SimplePropVal(false)}},
     {},
     {R"(SetExpression("A", "material", "expression", <empty>))",
      R"(SetValue("A", "material", "steel"))",
      R"(GetAttribute("A", "material.name", "fromSource"))"},
     {"A"}},
    {"material looks not at its own fromSource",
     Set(L"material", Value(SimplePropVal(L"steel"))),
     {{"A", L"material", L"fromSource", SimplePropVal(true)}},
     {},
     {R"(SetExpression("A", "material", "expression", <empty>))",
      R"(SetValue("A", "material", "steel"))",
      R"(GetAttribute("A", "material.name", "fromSource"))"},
     {"A"}},
    {"fromSource that converts to true is cleared",
     Set(L"width", Value(SimplePropVal(5))),
     {{"A", L"width", L"fromSource", SimplePropVal(1)}},
     {},
     {R"(SetExpression("A", "width", "expression", <empty>))",
      R"(SetValue("A", "width", 5))",
      R"(GetAttribute("A", "width", "fromSource"))",
      R"(SetAttribute("A", "width", "fromSource", false))"},
     {"A"}},
    {"fromSource without a value stays",
     Set(L"width", Value(SimplePropVal(5))),
     {},
     {},
     {R"(SetExpression("A", "width", "expression", <empty>))",
      R"(SetValue("A", "width", 5))",
      R"(GetAttribute("A", "width", "fromSource"))"},
     {"A"}},
    {"expression with text is set",
     Set(L"width", WithExpression(SimplePropVal(5), SimplePropVal(L"=h*2"))),
     {},
     {},
     {R"(SetExpression("A", "width", "expression", "=h*2"))",
      R"(SetValue("A", "width", 5 {expression="=h*2"}))",
      R"(GetAttribute("A", "width", "fromSource"))"},
     {"A"}},
    {"expression of empty text is cleared",
     Set(L"width", WithExpression(SimplePropVal(5), SimplePropVal(L""))),
     {},
     {},
     {R"(SetExpression("A", "width", "expression", <empty>))",
      R"(SetValue("A", "width", 5 {expression=""}))",
      R"(GetAttribute("A", "width", "fromSource"))"},
     {"A"}},
    {"expression of a number is set",
     Set(L"width", WithExpression(SimplePropVal(5), SimplePropVal(7))),
     {},
     {},
     {R"(SetExpression("A", "width", "expression", 7))",
      R"(SetValue("A", "width", 5 {expression=7}))",
      R"(GetAttribute("A", "width", "fromSource"))"},
     {"A"}},
    {"count is set for the pair of keys",
     Set(L"count", WithExpression(SimplePropVal(3), SimplePropVal(L"n+1"))),
     {},
     {},
     {R"(SetKeyedExpression("B", "A", "count", "expression", "n+1"))",
      R"(SetKeyedValue("B", "A", "count", 3))",
      R"(GetAttribute("A", "count", "fromSource"))"},
     {"A"}},
    {"count without expression clears the pair's",
     Set(L"count", Value(SimplePropVal(3))),
     {{"A", L"count", L"fromSource", SimplePropVal(true)}},
     {},
     {R"(SetKeyedExpression("B", "A", "count", "expression", <empty>))",
      R"(SetKeyedValue("B", "A", "count", 3))",
      R"(GetAttribute("A", "count", "fromSource"))",
      R"(SetAttribute("A", "count", "fromSource", false))"},
     {"A"}},
    {"count reset is reset and set empty for the pair",
     Reset(L"count"),
     {},
     {},
     {R"(ResetKeyedValue("B", "A", "count"))", R"(SetKeyedValue("B", "A", "count", ""))"},
     {"A"}},
    {"material reset resets material name",
     Reset(L"material"),
     {},
     {},
     {R"(ResetValue("A", "material.name"))"},
     {"A"}},
    {"plain reset", Reset(L"width"), {}, {}, {R"(ResetValue("A", "width"))"}, {"A"}},
    {"names are compared exactly",
     Reset(L"Material"),
     {},
     {},
     {R"(ResetValue("A", "Material"))"},
     {"A"}},
    {"format with a flagged entry keeps the format",
     Set(L"format", Value(SimplePropVal(L"A4"))),
     {},
     {Entry(false), Entry(true), Entry(false)},
     {R"(SetExpression("A", "format", "expression", <empty>))",
      R"(SetValue("A", "format", "A4"))",
      R"(GetAttribute("A", "format", "fromSource"))",
      R"(GetFormatEntries("A"))"},
     {"A"}},
    {"format without a flagged entry resets the format",
     Set(L"format", Value(SimplePropVal(L"A4"))),
     {},
     {Entry(false), Entry(false)},
     {R"(SetExpression("A", "format", "expression", <empty>))",
      R"(SetValue("A", "format", "A4"))",
      R"(GetAttribute("A", "format", "fromSource"))",
      R"(GetFormatEntries("A"))",
      R"(ResetFormat("A", ""))"},
     {"A"}},
    {"format without entries resets the format",
     Set(L"format", Value(SimplePropVal(L"A4"))),
     {},
     {},
     {R"(SetExpression("A", "format", "expression", <empty>))",
      R"(SetValue("A", "format", "A4"))",
      R"(GetAttribute("A", "format", "fromSource"))",
      R"(GetFormatEntries("A"))",
      R"(ResetFormat("A", ""))"},
     {"A"}},
    {"format reset always resets the format",
     Reset(L"format"),
     {},
     {Entry(true)},
     {R"(ResetValue("A", "format"))", R"(ResetFormat("A", ""))"},
     {"A"}},
    {"change event carries the command's object key",
     Set(L"width", Value(SimplePropVal(1)), "K-17"),
     {},
     {},
     {R"(SetExpression("K-17", "width", "expression", <empty>))",
      R"(SetValue("K-17", "width", 1))",
      R"(GetAttribute("K-17", "width", "fromSource"))"},
     {"K-17"}},
    {"attribute change raises nothing",
     ChangePropAttr{"A", L"width", L"fromSource", SimplePropVal(true)},
     {},
     {},
     {R"(SetAttribute("A", "width", "fromSource", true))"},
     {}},
    {"expression attribute change is an attribute change",
     ChangePropAttr{"A", L"width", L"expression", SimplePropVal(L"=x")},
     {},
     {},
     {R"(SetAttribute("A", "width", "expression", "=x"))"},
     {}},
    {"group state 0", cqe::CommandGroupEvent{0}, {}, {}, {"NotifyGroupState0(null, null)"}, {}},
    {"group state 1", cqe::CommandGroupEvent{1}, {}, {}, {"NotifyGroupStateOther(null, null)"}, {}},
    {"group state -1", cqe::CommandGroupEvent{-1}, {}, {}, {"NotifyGroupStateOther(null, null)"},
     {}},
    {"group lowest state",
     cqe::CommandGroupEvent{std::numeric_limits<std::int32_t>::min()},
     {},
     {},
     {"NotifyGroupStateOther(null, null)"},
     {}},
};

class Handlers : public ::testing::TestWithParam<HandlerCase> {};

// Runs each row through a dispatcher set up by the real registration, so a handler that is not
// registered would show up here too.
TEST_P(Handlers, CallTheProductDataAndRaiseChanges) {
  const HandlerCase& c = GetParam();
  RegisteredDispatcher registered;
  // The answers have to be in place before the input runs, since the handler queries them while it
  // works.
  for (const AttributeAnswer& a : c.attributes)
    registered.productData->AnswerAttribute(a.objectKey, a.property, a.attribute, a.answer);
  // Entries are set even when the row has none, which covers the handler's check on an empty list.
  registered.productData->AnswerFormatEntries("A", c.formatEntries);

  const cqe::CommandContext context = RunInput(registered.dispatcher, c.input);

  EXPECT_EQ(registered.productData->Calls(), c.calls);
  EXPECT_EQ(ChangedKeys(context), c.changed);
}

// The label becomes part of the test's name. GoogleTest demands unique names of letters, digits
// and underscores, so a new row needs a label that stays distinct after conversion.
INSTANTIATE_TEST_SUITE_P(Cases, Handlers, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return proddatatest::CaseName(info.param.label); });

// The handler must pass on the product data pointer, the key pair, the base tree and default
// settings without altering them.
TEST(UpdatePropertiesHandler, HandsTheBaseTreeToTheUpdater) {
  RegisteredDispatcher registered;
  // The recorder has to exist before the command runs, as it collects the calls that reach the
  // updater.
  recording::UpdateRecorder updater;
  PropertyTree tree;
  tree.base.name = L"root";
  // The nodes include a value with an expression and a plain "material", names the property
  // handler would treat apart. Here they must arrive as they are.
  tree.base.children.push_back(
      PropertyTreeNode{L"width", WithExpression(SimplePropVal(4), SimplePropVal(L"=a")), {}});
  tree.base.children.push_back(PropertyTreeNode{L"material", Value(SimplePropVal(L"oak")), {}});

  const cqe::CommandContext context =
      registered.dispatcher.Execute(UpdatePropertiesCommand{UniqueMetaObjectKey{"A", "B"}, tree});

  // Asserted because the next line takes the first element.
  ASSERT_EQ(updater.Calls().size(), 1u);
  const recording::UpdateCall& call = updater.Calls()[0];
  EXPECT_EQ(call.productData, registered.productData.get());
  EXPECT_EQ(call.key, (UniqueMetaObjectKey{"A", "B"}));
  EXPECT_EQ(call.tree, tree.GetBaseTree());
  EXPECT_EQ(call.settings, PropertiesCopySettings());
  // The handler makes no call on the product data itself; whatever changes is left to the updater.
  EXPECT_TRUE(registered.productData->Calls().empty());
  // Of the key pair ("A", "B") only the object key goes into the event.
  EXPECT_EQ(ChangedKeys(context), std::vector<std::string>{"A"});
}

// One row makes a single product-data method throw and lists the calls expected up to and
// including that one.
struct FailureCase {
  const char* label;
  Input input;
  // Name of the method that throws, spelled as it appears in the recorded calls.
  const char* failing;
  // Whether fromSource of width on object "A" is answered with true, which is what leads the
  // handler on to SetAttribute.
  bool fromSource;
  std::vector<std::string> calls;
};

// As for HandlerCase, a failing case is shown by its label.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.label; }

// The assignment rows move the failure one step further each time: expression, value, flag query,
// flag reset and format entries. Each list is thus the previous path cut off at a later point. In
// the row for the keyed reset, the empty text that normally follows for count must not be set.
const FailureCase kFailures[] = {
    {"expression setter", Set(L"width", Value(SimplePropVal(5))), "SetExpression", false,
     {R"(SetExpression("A", "width", "expression", <empty>))"}},
    {"value setter", Set(L"width", Value(SimplePropVal(5))), "SetValue", false,
     {R"(SetExpression("A", "width", "expression", <empty>))", R"(SetValue("A", "width", 5))"}},
    {"attribute query", Set(L"width", Value(SimplePropVal(5))), "GetAttribute", true,
     {R"(SetExpression("A", "width", "expression", <empty>))", R"(SetValue("A", "width", 5))",
      R"(GetAttribute("A", "width", "fromSource"))"}},
    {"attribute setter", Set(L"width", Value(SimplePropVal(5))), "SetAttribute", true,
     {R"(SetExpression("A", "width", "expression", <empty>))", R"(SetValue("A", "width", 5))",
      R"(GetAttribute("A", "width", "fromSource"))",
      R"(SetAttribute("A", "width", "fromSource", false))"}},
    {"format entries", Set(L"format", Value(SimplePropVal(L"A4"))), "GetFormatEntries", false,
     {R"(SetExpression("A", "format", "expression", <empty>))", R"(SetValue("A", "format", "A4"))",
      R"(GetAttribute("A", "format", "fromSource"))", R"(GetFormatEntries("A"))"}},
    {"keyed value reset", Reset(L"count"), "ResetKeyedValue", false,
     {R"(ResetKeyedValue("B", "A", "count"))"}},
    {"format reset", Reset(L"format"), "ResetFormat", false,
     {R"(ResetValue("A", "format"))", R"(ResetFormat("A", ""))"}},
    {"attribute change", ChangePropAttr{"A", L"width", L"unit", SimplePropVal(L"mm")},
     "SetAttribute", false, {R"(SetAttribute("A", "width", "unit", "mm"))"}},
    {"group notification", cqe::CommandGroupEvent{0}, "NotifyGroupState0", false,
     {"NotifyGroupState0(null, null)"}},
};

class HandlerFailures : public ::testing::TestWithParam<FailureCase> {};

// Nothing is caught, checked or retried: the product data's own exception
// reaches the dispatcher's caller, and nothing runs after the failing call.
TEST_P(HandlerFailures, PassTheProductDataFailureOn) {
  const FailureCase& c = GetParam();
  RegisteredDispatcher registered;
  // The failing call is recorded before it throws, so it stands last in each expected list.
  registered.productData->FailOn(c.failing, "product data refused");
  // The "attribute setter" row needs the true flag to reach SetAttribute at all. In the "attribute
  // query" row the query throws first, so SetAttribute must not follow.
  if (c.fromSource)
    registered.productData->AnswerAttribute("A", L"width", L"fromSource", SimplePropVal(true));

  try {
    RunInput(registered.dispatcher, c.input);
    // Needed beside the comparison of calls: where the failing call is the last one anyway, as in
    // "attribute change", a swallowed exception would leave the same list.
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& error) {
    // The message shows that this is the product data's own exception and not one put in its place
    // on the way.
    EXPECT_STREQ(error.what(), "product data refused");
  }
  // Checked after the catch, so it also holds the handler to making no further calls once the
  // exception has passed through.
  EXPECT_EQ(registered.productData->Calls(), c.calls);
}

// The labels are converted to test names in the same way as for the cases above and must stay
// distinct within this table.
INSTANTIATE_TEST_SUITE_P(Operations, HandlerFailures, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return proddatatest::CaseName(info.param.label); });

// An exception from the updater reaches the caller of Execute unchanged, here with an empty second
// key and an empty tree.
TEST(UpdatePropertiesHandler, PassesTheUpdaterFailureOn) {
  RegisteredDispatcher registered;
  recording::UpdateRecorder updater;
  updater.FailWith("update refused");
  try {
    registered.dispatcher.Execute(
        UpdatePropertiesCommand{UniqueMetaObjectKey{"A", ""}, PropertyTree()});
    // Without this line a handler that swallowed the exception would pass, since the number of
    // updater calls would still be one.
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "update refused");
  }
  // The refused call was counted and not tried again.
  EXPECT_EQ(updater.Calls().size(), 1u);
}

}  // namespace
