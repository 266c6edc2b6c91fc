// Keeps the library buildable until its first sources arrive.
namespace clinora { int platform_qtview_linked = 1; }
