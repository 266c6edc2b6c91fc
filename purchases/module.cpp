// Keeps the library buildable until its first procedures arrive.
namespace clinora { int buymod_linked = 1; }
