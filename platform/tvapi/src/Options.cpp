// Options in memory; every assignment is logged.
#include "HostState.h"

#include <tarven/OpenSave.h>
#include <tarven/Options.h>
#include <tvhost/Host.h>

#include <string>

namespace {

struct Options {
  FileOpt file;
  EnvDrawOpt draw;
  unsigned appConfig = 0;
  int menuCommand = 0;
};

void restoreOptions();

// The first call registers the reset hook and builds the record, both once, because a static's
// initialiser runs once. The record is not deleted here, so the references GetFileOpt() and
// GetEnvDrawOpt() hand out stay valid across a reset.
Options& options() {
  static Options* all = [] {
    tvhost::state::addResetHook(&restoreOptions);
    return new Options;
  }();
  return *all;
}

// Values go back in place through Restore(), which bypasses the assignment operators, so a reset
// adds no option lines to the log. A field added to Options needs its line here, or it keeps its
// value across a reset.
void restoreOptions() {
  options().file.autosave.Restore();
  options().file.backup.Restore();
  options().draw.undoStepCount.Restore();
  options().appConfig = 0;
  options().menuCommand = 0;
}

void logOption(const char* name, int value) {
  tvhost::LogEvent(std::string("option ") + name + "=" + std::to_string(value));
}

}  // namespace

ItBOOLCfg& ItBOOLCfg::operator=(int value) {
  // Every nonzero number becomes true, so 5 and 1 are stored alike.
  value_ = value != 0;
  changed_ = true;
  logOption(name_, *this);
  return *this;
}

void ItBOOLCfg::Restore() {
  value_ = initial_;
  changed_ = false;
}

ItIntCfg& ItIntCfg::operator=(int value) {
  value_ = value;
  changed_ = true;
  logOption(name_, value_);
  return *this;
}

void ItIntCfg::Restore() {
  value_ = initial_;
  changed_ = false;
}

ItDoubleCfg& ItDoubleCfg::operator=(double value) {
  value_ = value;
  changed_ = true;
  tvhost::LogEvent(std::string("option ") + name_ + "=" + tvhost::Real(value_));
  return *this;
}

void ItDoubleCfg::Restore() {
  value_ = initial_;
  changed_ = false;
}

FileOpt& GetFileOpt() { return options().file; }

unsigned VI::GetAppConfig() { return options().appConfig; }

int opensave::GetMenuCommand() { return options().menuCommand; }

void tvhost::SetAppConfig(unsigned config) { options().appConfig = config; }

void tvhost::SetMenuCommand(int command) { options().menuCommand = command; }

EnvDrawOpt& GetEnvDrawOpt() { return options().draw; }

namespace autosave {
void StartAutosave(uint32_t interval) {
  tvhost::LogEvent("autosave start interval=" + std::to_string(interval));
}
}  // namespace autosave
