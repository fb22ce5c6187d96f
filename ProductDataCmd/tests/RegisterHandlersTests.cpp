/*
 * Checks what one RegisterHandlers call leaves in a dispatcher, and how the merge rule it
 * registers compares keys. The first two tests build the dispatcher by hand, because they need a
 * chosen state before the call; the merge tests start from a RegisteredDispatcher. Calls on the
 * product data end up in a recorded list of texts, so their order is checked along with their
 * content. The export test runs nm on the built library instead.
 */
#include "support/CaseName.h"
#include "support/RegisteredDispatcher.h"

#include <cqe/CommandGroupEvent.h>
#include <cqe/ITarvenEventHandler.h>
#include <cqe/ITarvenEventMerge.h>
#include <productData/ProductDataCommands.h>

#include <gtest/gtest.h>

#include <any>
#include <cstdio>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace productDataCommands;
using di::DIContainer;
using productDataEvents::ChangeMetaEvent;

// Plays a handler that was there before the library's own. It notes into the same log as the
// product data, so one list shows which ran first.
class EarlierGroupHandler : public cqe::ITarvenEventHandler<cqe::CommandGroupEvent> {
 public:
  explicit EarlierGroupHandler(recording::RecordingProductData& log) : m_log(log) {}
  void Handle(const cqe::CommandGroupEvent& event) override {
    m_log.Note("earlier handler " + std::to_string(event.state));
  }

 private:
  recording::RecordingProductData& m_log;
};

TEST(RegisterHandlers, RegistersFactoriesAndAppendsTheGroupHandler) {
  cqe::CQEDispatcher dispatcher;
  auto data = std::make_shared<recording::RecordingProductData>();
  dispatcher.Container().RegisterInstance<IfMetaProductData>(data);
  auto earlier = std::make_shared<EarlierGroupHandler>(*data);
  dispatcher.EventHandlers<cqe::CommandGroupEvent>().push_back(earlier);

  productData::RegisterHandlers(dispatcher);
  // Registering must not call the product data, so nothing is logged yet.
  EXPECT_TRUE(data->Calls().empty());

  // The comparison is ordered: the test's own instance, the three command handlers, then the merge
  // rule. Reordering the registrations fails here.
  const std::vector<DIContainer::Key> expected = {
      DIContainer::KeyOf<IfMetaProductData>(),
      DIContainer::KeyOf<cqe::ITarvenCommandHandler<ChangeProperty>>(),
      DIContainer::KeyOf<cqe::ITarvenCommandHandler<UpdatePropertiesCommand>>(),
      DIContainer::KeyOf<cqe::ITarvenCommandHandler<ChangePropAttr>>(),
      DIContainer::KeyOf<cqe::ITarvenEventMerge<ChangeMetaEvent>>(),
  };
  EXPECT_EQ(dispatcher.Container().Registrations(), expected);

  const auto& handlers = dispatcher.EventHandlers<cqe::CommandGroupEvent>();
  ASSERT_EQ(handlers.size(), 2u);
  EXPECT_EQ(handlers[0], earlier);
  dispatcher.Publish(cqe::CommandGroupEvent{0});
  EXPECT_EQ(data->Calls(),
            (std::vector<std::string>{"earlier handler 0", "NotifyGroupState0(null, null)"}));
}

TEST(RegisterHandlers, TakesTheProductDataBeforeTheMergeRule) {
  cqe::CQEDispatcher dispatcher;
  // The container has no IfMetaProductData, so the call throws part way. What is left shows how
  // far it got: the command handlers are in, while the merge rule and the group handler are not.
  EXPECT_THROW(productData::RegisterHandlers(dispatcher), std::out_of_range);
  const di::DIContainer& container = dispatcher.Container();
  EXPECT_TRUE(container.IsRegistered<cqe::ITarvenCommandHandler<ChangeProperty>>());
  EXPECT_TRUE(container.IsRegistered<cqe::ITarvenCommandHandler<UpdatePropertiesCommand>>());
  EXPECT_TRUE(container.IsRegistered<cqe::ITarvenCommandHandler<ChangePropAttr>>());
  EXPECT_FALSE(container.IsRegistered<cqe::ITarvenEventMerge<ChangeMetaEvent>>());
  EXPECT_TRUE(dispatcher.EventHandlers<cqe::CommandGroupEvent>().empty());
}

TEST(RegisterHandlers, IsTheLibrarysOnlyExport) {
  // In the posix format each line starts with the symbol's name followed by a space, hence the cut
  // at the first space below. The single quotes keep paths with spaces whole in the shell.
  const std::string command =
      std::string("'") + QV_NM + "' -D --defined-only --format=posix '" + QV_PRODDATACMD_FILE + "'";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::vector<std::string> names;
  char line[4096];
  while (std::fgets(line, sizeof line, pipe)) {
    std::string text(line);
    names.push_back(text.substr(0, text.find(' ')));
  }
  // A failed nm stops the test here and shows the command, instead of a puzzling mismatch of
  // names.
  ASSERT_EQ(pclose(pipe), 0) << command;
  EXPECT_EQ(names, std::vector<std::string>{
                       "_ZN11productData16RegisterHandlersERN3cqe13CQEDispatcherE"});
}

struct MergeCase {
  const char* label;
  // Held as std::string so that a key can contain zero bytes; those cases pass the length, since a
  // bare literal would end at its first zero.
  std::string earlier;
  std::string later;
  bool merges;
};

void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.label; }

const MergeCase kMerges[] = {
    {"same key", "A", "A", true},
    {"longer later key", "A", "AB", false},
    {"shorter later key", "AB", "A", false},
    {"other letter case", "A", "a", false},
    {"both empty", "", "", true},
    {"one empty", "", "A", false},
    {"same bytes after a zero", std::string("A\0B", 3), std::string("A\0B", 3), true},
    {"other bytes after a zero", std::string("A\0B", 3), std::string("A\0C", 3), false},
    {"trailing zero", std::string("A\0", 2), "A", false},
    {"same bytes above ascii", "\xC3\xA9", "\xC3\xA9", true},
    {"other bytes above ascii", "\xC3\xA9", "\xC3\xA8", false},
};

class MetaChangeMerge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MetaChangeMerge, ComparesKeysByLengthAndBytes) {
  proddatatest::RegisteredDispatcher registered;
  auto merge = registered.dispatcher.FindEventMerge<ChangeMetaEvent>();
  ASSERT_NE(merge, nullptr);
  const MergeCase& c = GetParam();
  // A comparison that stopped at a zero byte would wrongly merge the two keys that differ only
  // after it.
  EXPECT_EQ(merge->CanMerge(ChangeMetaEvent{c.earlier}, ChangeMetaEvent{c.later}), c.merges);
  EXPECT_TRUE(registered.productData->Calls().empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, MetaChangeMerge, ::testing::ValuesIn(kMerges),
                         [](const auto& info) { return proddatatest::CaseName(info.param.label); });

// The events of two commands on one object become one, those of two objects
// stay apart.
TEST(MetaChangeMerge, MergesTheEventsOfTwoChangesOfOneObject) {
  proddatatest::RegisteredDispatcher registered;
  auto& dispatcher = registered.dispatcher;
  auto first = dispatcher.Execute(ChangeProperty{"A", "", L"width", PropValue(), false});
  auto second = dispatcher.Execute(ChangeProperty{"A", "", L"height", PropValue(), false});
  auto other = dispatcher.Execute(ChangeProperty{"AB", "", L"height", PropValue(), false});
  auto merge = dispatcher.FindEventMerge<ChangeMetaEvent>();
  auto event = [](const cqe::CommandContext& context) {
    return std::any_cast<ChangeMetaEvent>(context.RaisedEvents().at(0));
  };
  EXPECT_TRUE(merge->CanMerge(event(first), event(second)));
  // These two commands differ only in their first value, "A" against "AB", so the key alone keeps
  // the events apart.
  EXPECT_FALSE(merge->CanMerge(event(second), event(other)));
}

}  // namespace
