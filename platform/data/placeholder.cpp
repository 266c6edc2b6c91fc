// Keeps the library buildable until its first sources arrive.
namespace clinora { int platform_data_linked = 1; }
