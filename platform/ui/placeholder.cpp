// Keeps the library buildable until its first sources arrive.
namespace clinora { int platform_ui_linked = 1; }
