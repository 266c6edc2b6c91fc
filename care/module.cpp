// Keeps the library buildable until its first procedures arrive.
namespace clinora { int caremod_linked = 1; }
