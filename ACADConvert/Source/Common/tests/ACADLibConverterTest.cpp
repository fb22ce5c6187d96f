/*
 * Checks how the one shared ACADLibConverter counts references to itself and to the converter it
 * wraps, and that it passes calls on. Each test hands a CountingConverter to GetConverter() and
 * follows the wrapper's count, the converter's count and the log side by side. The wrapper is
 * shared by the process and keeps its first converter, so each test has to release it to the end,
 * or the next one would get the old wrapper.
 */
#include "ACADApp/ACADLibConverter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A converter that counts its references (in the test's variable, which
// outlives it), deletes itself at 0 as the plug-ins' converters do, and
// records what it was asked.
class CountingConverter final : public IACADConverter {
 public:
  CountingConverter(std::vector<std::string>& log, uint32_t& count) : count_(count), log_(log) {}
  uint32_t AddRef() override { return ++count_; }
  uint32_t Release() override {
    // Kept in a local because the members are gone after the delete.
    const uint32_t left = --count_;
    if (left == 0) {
      log_.push_back("converter deleted");
      delete this;
    }
    return left;
  }
  tvapi::IAPIObjectPtr GetConverterParameters(int command) override {
    log_.push_back("parameters " + std::to_string(command));
    return nullptr;
  }
  bool CanUnloadLibrary() override { return true; }
  std::wstring GetFilter(int docType, bool saveAs, int& command) override {
    // Mixes both arguments into the result, so that a test sees that each arrived: 3 with saveAs
    // gives 13.
    command = docType + (saveAs ? 10 : 0);
    return L"filter";
  }
  int Convert(const std::wstring& in, const std::wstring& out, int command, bool show) override {
    // Logs the lengths of the paths, not their text: "in.dwg" and "out" give "convert 6 3".
    log_.push_back("convert " + std::to_string(in.size()) + " " + std::to_string(out.size()) + " " +
                   std::to_string(command) + " " + std::to_string(show));
    return 5;
  }
  bool VisualEditConvertParam(tvapi::WindowHandle, int command) override { return command == 2; }
  void* GetLegacyConverterParameters(int) override { return &count_; }

 private:
  uint32_t& count_;
  std::vector<std::string>& log_;
};

// The first GetConverter() takes a reference on the converter but leaves the wrapper's own count
// at 0; the host's AddRef() then raises both. The last Release() gives back both references on the
// converter, from 2 to 0, which deletes it and the current wrapper with it.
TEST(ACADLibConverter, CountsThroughATypicalLife) {
  std::vector<std::string> log;
  uint32_t converterCount = 0;
  auto* converter = new CountingConverter(log, converterCount);
  converter->AddRef();  // the plug-in's owning pointer
  ACADLibConverter* wrapper = ACADLibConverter::GetConverter(*converter);
  EXPECT_EQ(wrapper->UseCount(), 0u);
  EXPECT_EQ(converterCount, 2u);
  converter->Release();
  EXPECT_EQ(converterCount, 1u);
  EXPECT_EQ(wrapper->AddRef(), 1u);
  EXPECT_EQ(converterCount, 2u);
  EXPECT_EQ(wrapper->Release(), 0u);
  EXPECT_EQ(ACADLibConverter::Current(), nullptr);
  EXPECT_EQ(log, std::vector<std::string>{"converter deleted"});
}

TEST(ACADLibConverter, ReleaseAtCountZeroKeepsTheConverter) {
  std::vector<std::string> log;
  uint32_t converterCount = 0;
  auto* converter = new CountingConverter(log, converterCount);
  converter->AddRef();
  ACADLibConverter* wrapper = ACADLibConverter::GetConverter(*converter);
  converter->Release();
  // Get, release, release, get: the extra releases free nothing.
  EXPECT_EQ(wrapper->Release(), 0u);
  EXPECT_EQ(wrapper->Release(), 0u);
  EXPECT_EQ(converterCount, 1u);
  // Unlike the first, a later GetConverter() counts as an AddRef(): the wrapper goes from 0 to 1
  // and the converter from 1 to 2.
  EXPECT_EQ(ACADLibConverter::GetConverter(*converter), wrapper);
  EXPECT_EQ(wrapper->UseCount(), 1u);
  EXPECT_EQ(converterCount, 2u);
  EXPECT_TRUE(log.empty());
  wrapper->Release();
  EXPECT_EQ(log, std::vector<std::string>{"converter deleted"});
}

// `first` gets no reference of its own, so the wrapper alone keeps it alive. The second
// GetConverter() adds to the first converter's count, 1 to 2, and leaves the second's at the
// test's own 1.
TEST(ACADLibConverter, OneWrapperKeepsWrappingTheFirstConverter) {
  std::vector<std::string> log;
  uint32_t firstCount = 0;
  auto* first = new CountingConverter(log, firstCount);
  uint32_t secondCount = 0;
  auto* second = new CountingConverter(log, secondCount);
  second->AddRef();
  ACADLibConverter* wrapper = ACADLibConverter::GetConverter(*first);
  EXPECT_EQ(ACADLibConverter::GetConverter(*second), wrapper);
  EXPECT_EQ(secondCount, 1u);
  EXPECT_EQ(firstCount, 2u);
  tvapi::IAPIObjectPtr none = wrapper->GetConverterParameters(4);
  int command = 0;
  EXPECT_EQ(wrapper->GetFilter(3, true, command), L"filter");
  EXPECT_EQ(command, 13);
  EXPECT_EQ(wrapper->Convert(L"in.dwg", L"out", 7, true), 5);
  EXPECT_TRUE(wrapper->VisualEditConvertParam(nullptr, 2));
  EXPECT_TRUE(wrapper->CanUnloadLibrary());
  EXPECT_NE(wrapper->GetCOMConverterParameters(1), nullptr);
  // Only these two calls write to the log; the others are checked by what they return.
  EXPECT_EQ(log, (std::vector<std::string>{"parameters 4", "convert 6 3 7 1"}));
  wrapper->Release();
  EXPECT_EQ(ACADLibConverter::Current(), nullptr);
  EXPECT_EQ(log.back(), "converter deleted");
  // The wrapper never took a reference on this one, so the test's own is the last.
  second->Release();
}

TEST(ACADLibConverter, AnswersOnlyTheLibraryIdsWithoutCounting) {
  std::vector<std::string> log;
  uint32_t converterCount = 0;
  auto* converter = new CountingConverter(log, converterCount);
  ACADLibConverter* wrapper = ACADLibConverter::GetConverter(*converter);
  wrapper->AddRef();
  const tvapi::IAPIObjectIID asked[] = {tvapi::IID_ILibraryConverter, tvapi::IID_ILibraryObject,
                                        tvapi::IID_IAPIObject,
                                        {"cc8810ac-5978-4ae5-a608-ee2fa23e2372"}};
  // The base interface's own id is refused although the wrapper derives from it.
  const bool answered[] = {true, true, false, false};
  for (std::size_t i = 0; i < 4; ++i) {
    tvapi::IAPIObject* answer = wrapper->QueryInterface(asked[i]);
    EXPECT_EQ(answer != nullptr, answered[i]) << asked[i].c_str();
    if (answer) {
      EXPECT_EQ(answer, static_cast<tvapi::IAPIObject*>(wrapper));
    }
  }
  // Two answers were given and the count is still 1, so a caller that keeps an answer has to add
  // its own reference.
  EXPECT_EQ(wrapper->UseCount(), 1u);
  EXPECT_EQ(converterCount, 2u);
  wrapper->Release();
}

}  // namespace
