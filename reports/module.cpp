// Keeps the library buildable until its first procedures arrive.
namespace clinora { int printmod_linked = 1; }
