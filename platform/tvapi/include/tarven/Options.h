// Tarven's options. Assigning one stores the value and marks it changed.
#pragma once

#include <cstdint>

class ItBOOLCfg {
 public:
  ItBOOLCfg(const char* name, bool value) : name_(name), value_(value), initial_(value) {}
  ItBOOLCfg(const ItBOOLCfg&) = delete;
  ItBOOLCfg& operator=(const ItBOOLCfg&) = delete;

  operator int() const { return value_ ? 1 : 0; }
  // Any value but 0 stores 1.
  ItBOOLCfg& operator=(int value);
  bool IsChanged() const { return changed_; }
  const char* GetName() const { return name_; }
  // Back to the value Tarven starts with, unchanged.
  void Restore();

 private:
  const char* name_;
  bool value_;
  bool initial_;
  bool changed_ = false;
};

class ItIntCfg {
 public:
  ItIntCfg(const char* name, int value) : name_(name), value_(value), initial_(value) {}
  ItIntCfg(const ItIntCfg&) = delete;
  ItIntCfg& operator=(const ItIntCfg&) = delete;

  operator int() const { return value_; }
  ItIntCfg& operator=(int value);
  bool IsChanged() const { return changed_; }
  const char* GetName() const { return name_; }
  void Restore();

 private:
  const char* name_;
  int value_;
  int initial_;
  bool changed_ = false;
};

class ItDoubleCfg {
 public:
  ItDoubleCfg(const char* name, double value) : name_(name), value_(value), initial_(value) {}
  ItDoubleCfg(const ItDoubleCfg&) = delete;
  ItDoubleCfg& operator=(const ItDoubleCfg&) = delete;

  operator double() const { return value_; }
  ItDoubleCfg& operator=(double value);
  bool IsChanged() const { return changed_; }
  const char* GetName() const { return name_; }
  void Restore();

 private:
  const char* name_;
  double value_;
  double initial_;
  bool changed_ = false;
};

// File options.
struct FileOpt {
  ItBOOLCfg autosave{"autosave", true};
  ItBOOLCfg backup{"backup", true};
};
FileOpt& GetFileOpt();

// Drawing options of the environment.
struct EnvDrawOpt {
  ItIntCfg undoStepCount{"undoStepCount", 100};
};
EnvDrawOpt& GetEnvDrawOpt();

namespace VI {
// Tarven's application configuration bits (0x200: runs without dialogs).
unsigned GetAppConfig();
}  // namespace VI

namespace autosave {
// Restarts the autosave timer; 0xFFFFFFFF puts it off.
void StartAutosave(uint32_t interval);
}  // namespace autosave
