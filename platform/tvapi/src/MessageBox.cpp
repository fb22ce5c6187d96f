// Message boxes: nobody sees them; each is logged with its answer, which is
// the next scripted one or else the box's default button.
#include "HostState.h"
#include "Text.h"

#include <tarven/MessageBox.h>
#include <tvhost/Host.h>

#include <string>

namespace {

// The buttons of each button code; Tarven's questions 57 and 58 (codes 9
// and 10 in the low bits) ask yes or no.
int defaultAnswer(unsigned flags) {
  static const int kButtons[][3] = {
      {tvIdOk, 0, 0},                     // 0 OK
      {tvIdOk, tvIdCancel, 0},            // 1 OK, Cancel
      {tvIdAbort, tvIdRetry, tvIdIgnore}, // 2 Abort, Retry, Ignore
      {tvIdYes, tvIdNo, tvIdCancel},      // 3 Yes, No, Cancel
      {tvIdYes, tvIdNo, 0},               // 4 Yes, No
      {tvIdRetry, tvIdCancel, 0},         // 5 Retry, Cancel
      {tvIdCancel, 10, 11},               // 6 Cancel, Try again, Continue
      {tvIdOk, 0, 0},                     // 7
      {tvIdOk, 0, 0},                     // 8
      {tvIdYes, tvIdNo, 0},               // 9
      {tvIdYes, tvIdNo, 0},               // 10
  };
  const unsigned code = flags & 0xF;
  const unsigned button = (flags >> 8) & 0xF;
  if (code >= sizeof kButtons / sizeof kButtons[0])
    return tvIdOk;
  const int* buttons = kButtons[code];
  return button < 3 && buttons[button] ? buttons[button] : buttons[0];
}

int show(const std::string& what, unsigned flags) {
  tvhost::state::noteMessageBox();
  if ((flags & 0xF0) == 0x10)
    tvhost::state::noteErrorBox();
  const int answer = tvhost::state::nextMessageBoxAnswer().value_or(defaultAnswer(flags));
  tvhost::LogEvent("messagebox " + what + " flags=" + std::to_string(flags) +
                   " answer=" + std::to_string(answer));
  return answer;
}

}  // namespace

int SysMessageBox(const wchar_t* text, const wchar_t* caption, unsigned flags, unsigned,
                  tvapi::WindowHandle, const ScreenPosition*) {
  // A text that is only its id shows the resource's key beside it.
  return show("text=" + tvhost::text::quote(tvhost::state::withResourceKey(text ? text : L"")) +
                  " caption=" + tvhost::text::quote(caption ? caption : L""),
              flags);
}

int SysMessageBox(const std::wstring& text, const std::wstring& caption, unsigned flags,
                  unsigned helpId, tvapi::WindowHandle parent, const ScreenPosition* position) {
  return SysMessageBox(text.c_str(), caption.c_str(), flags, helpId, parent, position);
}

int SysMessageBoxIdRes(unsigned id, ResourceModuleHandle module, unsigned flags,
                       tvapi::WindowHandle) {
  return show("id=" + std::to_string(id) + " module=" + tvhost::text::quote(module.GetName()),
              flags);
}

void SysMessageBalloon(const std::wstring& text) {
  tvhost::LogEvent("balloon text=" + tvhost::text::quote(text));
}
