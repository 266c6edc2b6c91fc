// Keeps the library buildable until its first sources arrive.
namespace clinora { int platform_rt_linked = 1; }
