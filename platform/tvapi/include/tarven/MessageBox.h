// Tarven's message boxes. Flags and answers follow the usual message-box
// codes; 57 and 58 are Tarven's own yes/no questions.
#pragma once

#include <tarven/Resources.h>
#include <tvapi/Library.h>

#include <string>

enum MessageBoxAnswer {
  tvIdOk = 1,
  tvIdCancel = 2,
  tvIdAbort = 3,
  tvIdRetry = 4,
  tvIdIgnore = 5,
  tvIdYes = 6,
  tvIdNo = 7,
};

struct ScreenPosition {
  int x;
  int y;
};

// Shows the text with the caption and answers the button pressed.
int SysMessageBox(const wchar_t* text, const wchar_t* caption, unsigned flags, unsigned helpId = 0,
                  tvapi::WindowHandle parent = nullptr, const ScreenPosition* position = nullptr);
int SysMessageBox(const std::wstring& text, const std::wstring& caption, unsigned flags,
                  unsigned helpId = 0, tvapi::WindowHandle parent = nullptr,
                  const ScreenPosition* position = nullptr);
// A passing note in a balloon; it asks nothing.
void SysMessageBalloon(const std::wstring& text);
// The same with the text of a string resource and Tarven's title as caption.
int SysMessageBoxIdRes(unsigned id, ResourceModuleHandle module, unsigned flags,
                       tvapi::WindowHandle parent = nullptr);
