// Keeps the library buildable until its first sources arrive.
namespace clinora { int platform_report_linked = 1; }
