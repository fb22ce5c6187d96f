// The stand-in dispatcher: its container, event lists and merge lookup, the
// value types, and the recorders that tests read.
#include <cqe/CQEDispatcher.h>
#include <di/DIContainer.h>
#include <productData/ProductDataUpdater.h>
#include <productData/PropValue.h>
#include <productData/SimplePropVal.h>
#include <recording/RecordingProductData.h>
#include <recording/UpdateRecorder.h>

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Counter {
  virtual ~Counter() = default;
  virtual int Next() = 0;
};

// Next hands out the value before raising it, so a new counter gives 10, then 11. The tests tell a
// shared counter from a new one by this.
struct CountingFrom : Counter {
  int value = 10;
  int Next() override { return value++; }
};

struct Doubler {
  virtual ~Doubler() = default;
  virtual int Twice() = 0;
};

// Holds its counter by raw pointer and does not keep it alive: the counter must live at least as
// long as the doubler is used.
struct DoublerOf : Doubler {
  explicit DoublerOf(Counter* counter) : counter(counter) {}
  int Twice() override { return 2 * counter->Next(); }
  Counter* counter;
};

TEST(DIContainer, InstanceIsSharedAndFactoryMakesAnObjectPerResolve) {
  di::DIContainer container;
  container.RegisterInstance<Counter>(std::make_shared<CountingFrom>());
  container.RegisterFactory<Counter, CountingFrom>("fresh");
  container.RegisterFactory<Doubler, DoublerOf, Counter>();

  EXPECT_EQ(container.Resolve<Counter>().get(), container.Resolve<Counter>().get());
  // Both resolved objects live until the end of the comparison, so a difference in address means
  // two objects and not one address used twice.
  EXPECT_NE(container.Resolve<Counter>("fresh").get(), container.Resolve<Counter>("fresh").get());
  // Both doublers point at the one unnamed counter.
  EXPECT_EQ(container.Resolve<Doubler>()->Twice(), 20);
  // The first doubler took 10 and gave 20; this one takes 11. With a counter of its own it would
  // give 20 again.
  EXPECT_EQ(container.Resolve<Doubler>()->Twice(), 22);
  EXPECT_EQ(container.Registrations(),
            (std::vector<di::DIContainer::Key>{di::DIContainer::KeyOf<Counter>(),
                                               di::DIContainer::KeyOf<Counter>("fresh"),
                                               di::DIContainer::KeyOf<Doubler>()}));
}

// DoublerOf keeps only a raw pointer, so the container has to tie the counter it made to the
// doubler. Otherwise Twice would read a counter already destroyed.
TEST(DIContainer, ObjectKeepsTheDependenciesMadeForIt) {
  di::DIContainer container;
  container.RegisterFactory<Counter, CountingFrom>();
  container.RegisterFactory<Doubler, DoublerOf, Counter>();
  std::shared_ptr<Doubler> doubler = container.Resolve<Doubler>();
  // The counter was made for this doubler alone and is held by nothing else.
  EXPECT_EQ(doubler->Twice(), 20);
  EXPECT_EQ(doubler->Twice(), 22);
}

TEST(DIContainer, RefusesMissingAndRepeatedKeys) {
  di::DIContainer container;
  try {
    container.Resolve<Counter>("other");
    ADD_FAILURE() << "no exception";
  } catch (const std::out_of_range& error) {
    EXPECT_NE(std::string(error.what()).find("Counter named \"other\""), std::string::npos)
        << error.what();
  }
  EXPECT_FALSE(container.IsRegistered<Counter>("other"));
  container.RegisterFactory<Counter, CountingFrom>();
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // argument in two.
  EXPECT_THROW((container.RegisterFactory<Counter, CountingFrom>()), std::logic_error);
  EXPECT_THROW(container.RegisterInstance<Counter>(std::make_shared<CountingFrom>()),
               std::logic_error);
  EXPECT_EQ(container.Registrations().size(), 1u);
}

struct Ping {
  int number = 0;
};

// The log is held by reference and must outlive the calls of Handle. The number follows the name
// directly, so "first " and 1 make "first 1".
struct NotingHandler : cqe::ITarvenEventHandler<Ping> {
  NotingHandler(std::vector<std::string>& log, std::string name)
      : log(log), name(std::move(name)) {}
  void Handle(const Ping& ping) override { log.push_back(name + std::to_string(ping.number)); }
  std::vector<std::string>& log;
  std::string name;
};

// Adds a handler behind itself while it runs.
struct GrowingHandler : cqe::ITarvenEventHandler<Ping> {
  GrowingHandler(cqe::CQEDispatcher& dispatcher, std::vector<std::string>& log)
      : dispatcher(dispatcher), log(log) {}
  void Handle(const Ping&) override {
    log.push_back("growing");
    // This changes the very list being published to, so Publish must not depend on the list
    // staying as it was when the round began.
    dispatcher.EventHandlers<Ping>().push_back(std::make_shared<NotingHandler>(log, "added "));
  }
  cqe::CQEDispatcher& dispatcher;
  std::vector<std::string>& log;
};

TEST(CQEDispatcher, PublishesInListOrderToTheHandlersOfTheRound) {
  cqe::CQEDispatcher dispatcher;
  std::vector<std::string> log;
  dispatcher.EventHandlers<Ping>().push_back(std::make_shared<NotingHandler>(log, "first "));
  dispatcher.EventHandlers<Ping>().push_back(std::make_shared<GrowingHandler>(dispatcher, log));
  dispatcher.Publish(Ping{1});
  // No "added 1" here: the handler appended during the round is in the list, as the size of 3
  // shows, but is not called in that round.
  EXPECT_EQ(log, (std::vector<std::string>{"first 1", "growing"}));
  EXPECT_EQ(dispatcher.EventHandlers<Ping>().size(), 3u);
  EXPECT_TRUE(dispatcher.EventHandlers<int>().empty());
}

struct PingCommand {
  int number = 0;
};

struct RaisingHandler : cqe::ITarvenCommandHandler<PingCommand> {
  void Handle(const PingCommand& command, cqe::CommandContext& context) override {
    context.RaiseEvent(Ping{command.number});
    // An explicit std::string, since the test reads it back with any_cast, which matches the exact
    // stored type and would throw for a const char*.
    context.RaiseEvent(std::string("done"));
  }
};

// Compares remainders: 1 and 5 both leave 1 and merge, 1 and 2 do not. A negative odd number
// leaves -1, so -1 and 1 would not merge.
struct EvenMerge : cqe::ITarvenEventMerge<Ping> {
  bool CanMerge(const Ping& earlier, const Ping& later) override {
    return earlier.number % 2 == later.number % 2;
  }
};

TEST(CQEDispatcher, ExecutesThroughTheContainerAndFindsMergeRules) {
  cqe::CQEDispatcher dispatcher;
  // A command without a handler is an error, while an event without a merge rule is an ordinary
  // case answered with null.
  EXPECT_THROW(dispatcher.Execute(PingCommand{3}), std::out_of_range);
  EXPECT_EQ(dispatcher.FindEventMerge<Ping>(), nullptr);

  dispatcher.Container().RegisterFactory<cqe::ITarvenCommandHandler<PingCommand>, RaisingHandler>();
  dispatcher.Container().RegisterFactory<cqe::ITarvenEventMerge<Ping>, EvenMerge>();
  const cqe::CommandContext context = dispatcher.Execute(PingCommand{3});
  ASSERT_EQ(context.RaisedEvents().size(), 2u);
  EXPECT_EQ(std::any_cast<Ping>(context.RaisedEvents()[0]).number, 3);
  EXPECT_EQ(std::any_cast<std::string>(context.RaisedEvents()[1]), "done");
  auto merge = dispatcher.FindEventMerge<Ping>();
  ASSERT_NE(merge, nullptr);
  EXPECT_TRUE(merge->CanMerge(Ping{1}, Ping{5}));
  EXPECT_FALSE(merge->CanMerge(Ping{1}, Ping{2}));
}

struct ValueCase {
  const char* label;
  SimplePropVal value;
  bool empty;
  bool truth;
  std::wstring text;
  std::string logged;
};

// GoogleTest finds this by argument-dependent lookup and prints the label for a failing case;
// without it the struct would be shown as raw bytes.
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.label; }

// Only the value made without an argument counts as empty: empty text converts to the same L"" but
// is logged as a pair of quotes. Numbers are true unless zero; of the texts here just "true" and
// "1" are true. Text beyond ASCII is logged as UTF-8.
const ValueCase kValues[] = {
    {"nothing", SimplePropVal(), true, false, L"", "<empty>"},
    {"true", SimplePropVal(true), false, true, L"true", "true"},
    {"false", SimplePropVal(false), false, false, L"false", "false"},
    {"zero", SimplePropVal(0), false, false, L"0", "0"},
    {"negative", SimplePropVal(-3), false, true, L"-3", "-3"},
    {"real", SimplePropVal(0.25), false, true, L"0.25", "0.25"},
    {"real zero", SimplePropVal(0.0), false, false, L"0", "0"},
    {"empty text", SimplePropVal(L""), false, false, L"", "\"\""},
    {"text true", SimplePropVal(L"true"), false, true, L"true", "\"true\""},
    {"text one", SimplePropVal(L"1"), false, true, L"1", "\"1\""},
    {"text yes", SimplePropVal(L"yes"), false, false, L"yes", "\"yes\""},
    {"text above ascii", SimplePropVal(L"\x00E9\x20AC"), false, false, L"\x00E9\x20AC",
     "\"\xC3\xA9\xE2\x82\xAC\""},
};

class SimplePropValForms : public ::testing::TestWithParam<ValueCase> {};

TEST_P(SimplePropValForms, ConvertAndLog) {
  const ValueCase& c = GetParam();
  EXPECT_EQ(c.value.IsEmpty(), c.empty);
  EXPECT_EQ(c.value.to_bool(), c.truth);
  EXPECT_EQ(c.value.to_wstring(), c.text);
  EXPECT_EQ(recording::Describe(c.value), c.logged);
}

INSTANTIATE_TEST_SUITE_P(Values, SimplePropValForms, ::testing::ValuesIn(kValues));

TEST(RecordingProductData, LogsCallsAnswersAsToldAndFailsOnRequest) {
  recording::RecordingProductData data;
  data.AnswerAttribute("A", L"w", L"fromSource", SimplePropVal(true));
  data.AnswerFormatEntries("A", {FormatEntry{"x", "y", "z", true, 3}});
  data.FailOn("ResetFormat", "refused");

  EXPECT_EQ(data.GetAttribute("A", L"w", L"fromSource"), SimplePropVal(true));
  EXPECT_TRUE(data.GetAttribute("A", L"w", L"unit").IsEmpty());
  EXPECT_EQ(data.GetFormatEntries("A").size(), 1u);
  EXPECT_TRUE(data.GetFormatEntries("B").empty());
  // The attributes are passed with unit first, but the expected log line has them sorted by name,
  // expression first.
  data.SetValue("A", L"w", PropValue(SimplePropVal(2), {{L"unit", SimplePropVal(L"mm")},
                                                        {L"expression", SimplePropVal()}}));
  // Pointers are logged as "pointer" or "null", since an address would differ from run to run.
  int local = 0;
  data.NotifyGroupStateOther(&local, nullptr);
  // The failing call is still logged: it is the last entry below.
  EXPECT_THROW(data.ResetFormat("A", "t"), std::runtime_error);

  EXPECT_EQ(data.Calls(), (std::vector<std::string>{
                              R"(GetAttribute("A", "w", "fromSource"))",
                              R"(GetAttribute("A", "w", "unit"))",
                              R"(GetFormatEntries("A"))",
                              R"(GetFormatEntries("B"))",
                              R"(SetValue("A", "w", 2 {expression=<empty>, unit="mm"}))",
                              "NotifyGroupStateOther(pointer, null)",
                              R"(ResetFormat("A", "t"))",
                          }));
}

TEST(UpdateRecorder, TakesTheUpdatesWhileItLives) {
  const PropertyTree tree{PropertyTreeNode{L"root", PropValue(), {}}};
  EXPECT_THROW(product_data_updater::UpdateProperties(nullptr, UniqueMetaObjectKey{"A", ""},
                                                      tree.GetBaseTree(), PropertiesCopySettings()),
               std::logic_error);
  {
    recording::UpdateRecorder recorder;
    // One recorder at a time. The refused second one must leave the first in place, or the update
    // below would not reach it.
    EXPECT_THROW(recording::UpdateRecorder(), std::logic_error);
    recording::RecordingProductData data;
    product_data_updater::UpdateProperties(&data, UniqueMetaObjectKey{"A", "B"}, tree.GetBaseTree(),
                                           PropertiesCopySettings{false, true});
    ASSERT_EQ(recorder.Calls().size(), 1u);
    EXPECT_EQ(recorder.Calls()[0].productData, &data);
    EXPECT_EQ(recorder.Calls()[0].key, (UniqueMetaObjectKey{"A", "B"}));
    EXPECT_EQ(recorder.Calls()[0].tree, tree.GetBaseTree());
    EXPECT_EQ(recorder.Calls()[0].settings, (PropertiesCopySettings{false, true}));
  }
  // The end of the block freed the recorder's place, so another can be made, and it starts without
  // the earlier call.
  recording::UpdateRecorder next;
  EXPECT_TRUE(next.Calls().empty());
}

}  // namespace
