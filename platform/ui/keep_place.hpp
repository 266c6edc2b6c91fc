#pragma once
// Controls whose room a view keeps while they are hidden, so that showing
// them moves nothing the user is about to click: the rows and tabs a form
// shows and hides as the user ticks its choices. A window names them; its
// view asks. Any thread.

namespace clinora::ui {

class Window;

// `control` of `window` keeps its room while hidden (a tab: its place in the bar).
void keepPlace(const Window& window, int control);
bool keepsPlace(int window, int control);

// The opposite, for a whole window: what hides gives its room back, the
// window shrinks to what stays and opens again at its content's size (the
// payment window, whose instrument rows come and go as amounts are typed).
void givePlace(const Window& window);
bool givesPlace(int window);

}  // namespace clinora::ui
