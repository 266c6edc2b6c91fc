#pragma once
// Event numbers, level codes, the per-thread request and response codes and
// thread numbers to which events can be posted.

namespace clinora::ui {

namespace event {
// Field events: they name the control they happened to.
constexpr int Accepted = 0x01;      // a control's value was taken (entry left changed, button pressed)
constexpr int NewSelection = 0x02;  // the highlight of a list, drop list, spin or sheet moved
constexpr int Selected = 0x03;      // a control received the focus
constexpr int AlertKey =
    0x04;  // an alerted key was pressed (field: the focused control; 0: the window's surface clicked)
constexpr int Rejected = 0x05;  // a value did not fit the control's picture
// A list scrolled past the rows it shows (wheel or scroll bar at an end); the
// event's key code holds how many rows.
constexpr int ScrollUp = 0x06;
constexpr int ScrollDown = 0x07;
// The scroll thumb of a list read page by page dragged above (below) where it was.
constexpr int ThumbUp = 0x08;
constexpr int ThumbDown = 0x09;
// Window events.
constexpr int OpenWindow = 0x201;
constexpr int CloseWindow = 0x202;  // the user or the code asked to close
constexpr int CloseDown = 0x203;    // the program is ending
constexpr int Timer = 0x204;
constexpr int Moved = 0x205;
constexpr int GainFocus = 0x206;
constexpr int LoseFocus = 0x207;
// Events of the program's own, posted by code or by another thread.
constexpr int User = 0x400;
// A list's heading clicked (HeaderClick + column from 1) and a row dropped on
// a list (key code: the list it was dragged from). They come from the view's
// HeaderClick and Drop inputs, or are posted by code.
constexpr int HeaderClick = User + 0x3000;
constexpr int Drop = User + 0x3800;
constexpr int headerClick(int column) { return HeaderClick + column; }
// A list's heading dragged to another place (ColumnMoved + the column it was,
// from 1; key code: the column it was dropped on). Only lists whose columns
// may move send it.
constexpr int ColumnMoved = User + 0x3C00;
constexpr int columnMoved(int from) { return ColumnMoved + from; }
constexpr bool isColumnMoved(int e) { return e > ColumnMoved && e < ColumnMoved + 0x400; }

constexpr bool isFieldEvent(int e) { return e > 0 && e < 0x200; }
}  // namespace event

// Level codes returned by the window manager's operations.
namespace level {
constexpr int Benign = 0;  // success, or nothing more to do
constexpr int User = 1;
constexpr int Program = 2;
constexpr int Fatal = 3;  // failure: the loop ends
constexpr int Cancel = 4;
constexpr int Notify = 5;  // handled: skip the rest of the event
}  // namespace level

// Request and response codes, one pair per thread. A caller sets the request
// before it runs a form or list; the window takes it and clears both.
constexpr int InsertRecord = 1;
constexpr int ChangeRecord = 2;
constexpr int DeleteRecord = 3;
constexpr int SelectRecord = 4;
constexpr int ViewRecord = 6;
constexpr int RequestCompleted = 1;
constexpr int RequestCancelled = 2;

extern thread_local int GlobalRequest;
extern thread_local int GlobalResponse;

// The calling thread's number: 1 for the first thread that asks, then 2, 3...
// A program takes the number of its frame's thread for posting to it.
int threadNumber();

// Posts an event to the window on top of a thread (any thread may call).
// Returns false when that thread has no window open.
bool postEvent(int thread, int eventCode, int control = 0);

}  // namespace clinora::ui
