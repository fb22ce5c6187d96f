/*
 * Keeps one process-wide state of what the host has reported and how it is to answer: a log of
 * lines, queues of scripted answers and file choices, the presenter, two box counters and the last
 * error text. Other parts log and count into it, and scripted entries are taken from the front
 * until the queue runs out. Reset runs the registered hooks before it clears anything, so the
 * hooks still see the old state and the lines they log go with it. No lock guards the state, so
 * calls must not overlap between threads.
 */
#include "HostState.h"

#include "Record.h"
#include "Text.h"

#include <tvhost/Host.h>

#include <deque>
#include <utility>

namespace tvhost {
namespace {

struct State {
  std::vector<std::string> events;
  std::deque<int> answers;
  std::deque<std::vector<std::wstring>> choices;
  dialogs::IDialogsPresenterPtr presenter;
  int errorBoxes = 0;
  int boxes = 0;
  std::wstring lastError;
  // Not cleared by Reset: a part registers once and is called at every later reset.
  std::vector<state::ResetHook> hooks;
};

// Lives as long as the process: plug-ins may log from their own exit-time
// destructors.
State& host() {
  static State* s = new State;
  return *s;
}

}  // namespace

const std::vector<std::string>& Events() { return host().events; }

// The exchange leaves an empty log behind, so a line is taken once only.
std::vector<std::string> TakeEvents() { return std::exchange(host().events, {}); }

void LogEvent(std::string line) { host().events.push_back(std::move(line)); }

void Unimplemented(std::string_view name) { LogEvent("UNIMPLEMENTED " + std::string(name)); }

// Replaces what is left of an earlier script instead of adding to it.
void ScriptMessageBoxAnswers(std::vector<int> answers) {
  host().answers.assign(answers.begin(), answers.end());
}

void ScriptFileChoices(std::vector<std::vector<std::wstring>> choices) {
  host().choices.assign(choices.begin(), choices.end());
}

int ErrorMessageBoxCount() { return host().errorBoxes; }
int MessageBoxCount() { return host().boxes; }

void SetDialogsPresenter(dialogs::IDialogsPresenterPtr presenter) {
  host().presenter = std::move(presenter);
}

void Reset() {
  State& s = host();
  // By index: a hook may register another (a part first used while the
  // documents close), which runs from the next reset on.
  const std::size_t hooks = s.hooks.size();
  for (std::size_t i = 0; i < hooks; ++i)
    s.hooks[i]();
  s.answers.clear();
  s.choices.clear();
  s.presenter.reset();
  s.errorBoxes = 0;
  s.boxes = 0;
  s.lastError.clear();
  s.events.clear();
}

std::string Quote(std::wstring_view text) { return text::quote(text); }

std::optional<std::wstring> Unquote(std::string_view line, std::size_t& pos) { return text::unquote(line, pos); }

// Gives `absent` for a null object, one that is no Record, a property it lacks and a value that is
// no number.
double RecordNumber(const tvapi::IAPIObjectPtr& object, std::string_view property, double absent) {
  auto* record = object ? dynamic_cast<model::Record*>(object.get()) : nullptr;
  if (!record)
    return absent;
  const model::Value* value = record->get(property);
  if (!value)
    return absent;
  if (const auto* whole = std::get_if<int64_t>(value))
    return double(*whole);
  if (const auto* real = std::get_if<double>(value))
    return *real;
  return absent;
}

std::string Real(double value) { return text::real(value); }

namespace state {

std::optional<int> nextMessageBoxAnswer() {
  auto& answers = host().answers;
  if (answers.empty())
    return std::nullopt;
  const int answer = answers.front();
  answers.pop_front();
  return answer;
}

std::optional<std::vector<std::wstring>> nextFileChoice() {
  auto& choices = host().choices;
  if (choices.empty())
    return std::nullopt;
  // Moved out before the pop, which destroys the front element.
  auto choice = std::move(choices.front());
  choices.pop_front();
  return choice;
}

dialogs::IDialogsPresenterPtr presenter() { return host().presenter; }

void noteErrorBox() { ++host().errorBoxes; }
void noteMessageBox() { ++host().boxes; }

void setLastError(std::wstring text) { host().lastError = std::move(text); }
const std::wstring& lastError() { return host().lastError; }

void addResetHook(ResetHook hook) { host().hooks.push_back(hook); }

}  // namespace state
}  // namespace tvhost
