// What an application library registers when Tarven loads it, kept so that
// the host can call it; each registration logged
// "library register=run-command|command-state|title-id|converter".
#pragma once

#include <tvapi/Library.h>
#include <tvhost/Host.h>

namespace tvhost {

class RecordingLibraryActions final : public tvapi::ITarvenLibraryActions {
 public:
  void RegisterRunCommand(RunCommand callback) override {
    LogEvent("library register=run-command");
    runCommand = std::move(callback);
  }
  void RegisterCommandState(CommandState callback) override {
    LogEvent("library register=command-state");
    commandState = std::move(callback);
  }
  void RegisterTitleId(TitleId callback) override {
    LogEvent("library register=title-id");
    titleId = std::move(callback);
  }
  void RegisterConverter(ConverterFactory callback) override {
    LogEvent("library register=converter");
    converter = std::move(callback);
  }

  RunCommand runCommand;
  CommandState commandState;
  TitleId titleId;
  ConverterFactory converter;
};

}  // namespace tvhost
